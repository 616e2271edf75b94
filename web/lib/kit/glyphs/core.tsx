// The core glyph: a broken ring open to the right, two dots and three bars, on a rounded square.
import { GlyphSvg } from './GlyphSvg';

export const CORE_SCALE = 1.15;
export const LOGO_PURPLE = '#16213F';
export const LOGO_GOLD_CORE = '#C8952C';
export const CORE_RADIUS = 0.1953125;
export const coreBox = (size: number): number => Math.round(size * CORE_SCALE);

const CX = 196;
const CY = 256;
const R = 120;
const GAP = (40 * Math.PI) / 180;
const ex = +(CX + R * Math.cos(GAP)).toFixed(2);
const ey = +(R * Math.sin(GAP)).toFixed(2);
// From the upper end of the opening round the left to its lower end.
const RING = `M${ex} ${CY - ey}A${R} ${R} 0 1 0 ${ex} ${CY + ey}`;
const BARS = [206, 256, 306].map((y) => `M262 ${y}H410`).join('');

export interface CoreBadgeProps {
  size?: number;
  color?: string;
  letters?: string;
  builtin?: boolean;
  mark?: string;
  accessibilityLabel?: string;
}

export function CoreBadge({ size = 24, color = '#000000', letters = '#FFFFFF', builtin, mark, accessibilityLabel }: CoreBadgeProps) {
  const box = coreBox(size);
  const square = builtin ? mark ?? LOGO_PURPLE : color;
  const ink = builtin ? LOGO_GOLD_CORE : letters;
  return (
    <GlyphSvg width={box} height={box} viewBox="0 0 512 512" label={accessibilityLabel}>
      <rect width={512} height={512} rx={512 * CORE_RADIUS} fill={square} />
      <path d={RING} fill="none" stroke={ink} strokeWidth={44} strokeLinecap="round" />
      <circle cx={CX - 6} cy={222} r={25} fill={ink} />
      <circle cx={CX - 6} cy={290} r={25} fill={ink} />
      <path d={BARS} stroke={ink} strokeWidth={34} strokeLinecap="round" />
    </GlyphSvg>
  );
}
