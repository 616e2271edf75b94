// The frame every drawn glyph sits in: left to right in every language, hidden from
// accessibility unless it is given a label (then the label is also its hover tip).
import type { ReactNode } from 'react';

export interface GlyphProps {
  size?: number;
  color?: string;
  accessibilityLabel?: string;
}

export function GlyphSvg({ width, height, viewBox, label, children, style }: {
  width: number;
  height: number;
  viewBox?: string;
  label?: string;
  children?: ReactNode;
  style?: Record<string, unknown>;
}) {
  const a11y = label ? { role: 'img', 'aria-label': label } : { 'aria-hidden': true as const, focusable: 'false' as const };
  return (
    <svg width={width} height={height} viewBox={viewBox ?? `0 0 ${width} ${height}`} direction="ltr"
      style={{ display: 'block', flexShrink: 0, direction: 'ltr', overflow: 'visible', ...(style ?? {}) }} {...a11y}>
      {label ? <title>{label}</title> : null}
      {children}
    </svg>
  );
}

/** A rectangle path with its own radius above and below. */
export function roundedRectPath(x0: number, y0: number, x1: number, y1: number, top: number, bottom: number): string {
  const t = Math.max(0.01, top);
  const b = Math.max(0.01, bottom);
  return [
    `M${x0 + t} ${y0}H${x1 - t}A${t} ${t} 0 0 1 ${x1} ${y0 + t}`,
    `V${y1 - b}A${b} ${b} 0 0 1 ${x1 - b} ${y1}`,
    `H${x0 + b}A${b} ${b} 0 0 1 ${x0} ${y1 - b}`,
    `V${y0 + t}A${t} ${t} 0 0 1 ${x0 + t} ${y0}Z`,
  ].join('');
}
