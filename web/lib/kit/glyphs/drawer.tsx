// The drawer glyph: three stacked drawer fronts, each with a handle slot.
import type { ReactNode } from 'react';
import { View } from 'react-native';
import { GlyphSvg, roundedRectPath, type GlyphProps } from './GlyphSvg';

export const DRAWER_WIDE = 1.15;
export const drawerWidth = (size: number): number => Math.round(size * DRAWER_WIDE);

// On a 512-high grid the fronts are 136, 124 and 136 high.
const GRID_W = 512 * DRAWER_WIDE;
const STROKE = 34;
const FRONTS: readonly { y0: number; y1: number; top: number; bottom: number }[] = [
  { y0: 36, y1: 172, top: 64, bottom: 10 },
  { y0: 194, y1: 318, top: 10, bottom: 10 },
  { y0: 340, y1: 476, top: 10, bottom: 64 },
];

export function drawerFronts(): { frame: string; handle: string }[] {
  const x0 = 24 + STROKE / 2;
  const x1 = GRID_W - 24 - STROKE / 2;
  const mid = GRID_W / 2;
  return FRONTS.map((f) => {
    const cy = (f.y0 + f.y1) / 2;
    return {
      frame: roundedRectPath(x0, f.y0 + STROKE / 2, x1, f.y1 - STROKE / 2, f.top, f.bottom),
      handle: roundedRectPath(mid - 78, cy - 16, mid + 78, cy + 16, 16, 16),
    };
  });
}

export function CabinetKindIcon({ size = 24, color = '#111111', accessibilityLabel }: GlyphProps) {
  return (
    <GlyphSvg width={drawerWidth(size)} height={size} viewBox={`0 0 ${GRID_W} 512`} label={accessibilityLabel}>
      {drawerFronts().map((f, i) => (
        <g key={i}>
          <path d={f.frame} fill="none" stroke={color} strokeWidth={STROKE} />
          <path d={f.handle} fill={color} />
        </g>
      ))}
    </GlyphSvg>
  );
}

/** The drawer glyph in a box 4 px larger, with children laid over it. */
export function CabinetBadgeIcon({ size = 24, color, accessibilityLabel, children }: GlyphProps & { children?: ReactNode }) {
  return (
    <View style={{ width: drawerWidth(size) + 4, height: size + 4, alignItems: 'center', justifyContent: 'center' }}>
      <CabinetKindIcon size={size} color={color} accessibilityLabel={accessibilityLabel} />
      {children}
    </View>
  );
}
