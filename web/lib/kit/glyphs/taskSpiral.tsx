// The task glyph: six half circles of growing radius, alternately above and below, making a spiral.
import { GlyphSvg, type GlyphProps } from './GlyphSvg';

export const spiralStroke = (size: number): number => Math.max(1, 0.065 * size);

/** The spiral's path for a glyph of this size; its centres alternate c apart around the middle. */
export function spiralPath(size: number): string {
  const stroke = spiralStroke(size);
  const c = (size - stroke) / 12;
  // The turns reach 13c/2 to the left and 11c/2 to the right, 5c above and 6c below.
  const mx = size / 2 + c / 2;
  const my = size / 2 - c / 2;
  const a = mx + c / 2;
  const b = mx - c / 2;
  const r = (n: number) => +n.toFixed(3);
  let x = a - c;
  let d = `M${r(x)} ${r(my)}`;
  for (let k = 1; k <= 6; k++) {
    const rad = k * c;
    const upper = k % 2 === 1;
    const centre = upper ? a : b;
    x = upper ? centre + rad : centre - rad;
    d += `A${r(rad)} ${r(rad)} 0 0 1 ${r(x)} ${r(my)}`;
  }
  return d;
}

export function TaskSpiralIcon({ size = 24, color = '#111111', accessibilityLabel }: GlyphProps) {
  return (
    <GlyphSvg width={size} height={size} label={accessibilityLabel}>
      <path d={spiralPath(size)} fill="none" stroke={color} strokeWidth={spiralStroke(size)} strokeLinecap="round" />
    </GlyphSvg>
  );
}
