// Four rings in a square: the "all" filter.
import { PALETTE } from '../../theme/palette';
import { GlyphSvg } from './GlyphSvg';

export const RING_INKS = [PALETTE.purple.ink, PALETTE.green.ink, PALETTE.orange.ink, PALETTE.red.ink] as const;

export function ringsGeometry(size: number): { ring: number; stroke: number; gap: number } {
  const gap = 0.08 * size;
  return { ring: (size - gap) / 2, stroke: Math.max(1.5, 0.085 * size), gap };
}

export interface FourRingsProps {
  size?: number;
  accessibilityLabel?: string;
  selectedColor?: string;
  colorful?: boolean;
  color?: string;
}

function Rings({ size, inks, offset = 0 }: { size: number; inks: readonly string[]; offset?: number }) {
  const { ring, stroke, gap } = ringsGeometry(size);
  const rr = (ring - stroke) / 2;
  return (
    <>
      {[0, 1, 2, 3].map((i) => (
        <circle key={i} cx={offset + (i % 2) * (ring + gap) + ring / 2} cy={offset + Math.floor(i / 2) * (ring + gap) + ring / 2}
          r={rr} fill="none" stroke={inks[i]} strokeWidth={stroke} />
      ))}
    </>
  );
}

export function FourRingsIcon({ size = 24, accessibilityLabel, selectedColor, colorful, color = '#111111' }: FourRingsProps) {
  if (selectedColor) {
    const inner = 0.7 * size;
    return (
      <GlyphSvg width={size} height={size} label={accessibilityLabel}>
        <rect width={size} height={size} rx={0.24 * size} fill={selectedColor} />
        <Rings size={inner} inks={['#FFFFFF', '#FFFFFF', '#FFFFFF', '#FFFFFF']} offset={(size - inner) / 2} />
      </GlyphSvg>
    );
  }
  return (
    <GlyphSvg width={size} height={size} label={accessibilityLabel}>
      <Rings size={size} inks={colorful ? RING_INKS : [color, color, color, color]} />
    </GlyphSvg>
  );
}
