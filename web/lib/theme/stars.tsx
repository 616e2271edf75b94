// The favourite star in the user's colour.
import { View } from 'react-native';
import { useMarkSize } from '../wide/menu';
import { useStarColor } from './marks';

const STAR_PATH = 'M12 2.5l2.9 6.1 6.6.8-4.9 4.6 1.3 6.6L12 17.3l-5.9 3.3 1.3-6.6-4.9-4.6 6.6-.8z';

export const RAINBOW = ['#E53935', '#FB8C00', '#FDD835', '#43A047', '#1E88E5', '#8E24AA'] as const;

function StarSvg({ size, fill, bands }: { size: number; fill?: string; bands?: readonly string[] }) {
  const id = bands ? 'tl-rainbow-' + size : undefined;
  return (
    <svg width={size} height={size} viewBox="0 0 24 24" aria-hidden="true" style={{ display: 'block' }}>
      {bands && (
        <defs>
          <linearGradient id={id} x1="0" y1="0" x2="0" y2="1">
            {bands.flatMap((c, i) => [
              <stop key={i + 'a'} offset={i / bands.length} stopColor={c} />,
              <stop key={i + 'b'} offset={(i + 1) / bands.length} stopColor={c} />,
            ])}
          </linearGradient>
        </defs>
      )}
      <path d={STAR_PATH} fill={bands ? `url(#${id})` : fill} />
    </svg>
  );
}

export function FavStar({ size, accessibilityLabel, card: _card }: { size: number; accessibilityLabel?: string; card?: string | null }) {
  const colour = useStarColor();
  return (
    <View aria-label={accessibilityLabel} role={accessibilityLabel ? 'img' : undefined}>
      <StarSvg size={size} fill={colour} />
    </View>
  );
}

/** A star cut into six horizontal bands. */
export function RainbowStar({ size }: { size: number }) {
  return <StarSvg size={size} bands={RAINBOW} />;
}

/** The star's size and its overlap with the card's leading edge. */
export function cornerStarGeometry(markSize: number, scale = 1): { size: number; overlap: number } {
  const size = Math.round(markSize * scale);
  return { size, overlap: Math.min(size / 2, 12) };
}

export function CornerStar({ rtl, label, scale = 1, card }: { rtl?: boolean; label?: string; scale?: number; card?: string | null }) {
  const mark = useMarkSize();
  const { size, overlap } = cornerStarGeometry(mark, scale);
  return (
    <View
      title={label}
      style={{
        position: 'absolute',
        top: '50%',
        marginTop: -size / 2,
        [rtl ? 'right' : 'left']: overlap - size,
      }}
    >
      <FavStar size={size} accessibilityLabel={label} card={card} />
    </View>
  );
}
