// An icon-set glyph thickened by drawing it nine times, a thirty-second of its size apart.
import { createElement } from 'react';
import { ICON_SHAPES, shapeProps } from '../icons/Icon';
import type { IconName } from '../icons/Icon';
import { GlyphSvg, type GlyphProps } from './GlyphSvg';

export const BOLD_OFFSETS: readonly (readonly [number, number])[] = [
  [0, 0], [-1, -1], [0, -1], [1, -1], [-1, 0], [1, 0], [-1, 1], [0, 1], [1, 1],
];

export function BoldIcon({ name, size = 24, color = '#111111', accessibilityLabel }: GlyphProps & { name: IconName }) {
  const shape = ICON_SHAPES[name];
  if (!shape) return <GlyphSvg width={size} height={size} label={accessibilityLabel} />;
  const [w, h] = shape.box;
  const step = w / 32;
  return (
    <GlyphSvg width={size} height={size} viewBox={`0 0 ${w} ${h}`} label={accessibilityLabel}>
      <g fill={color}>
        {BOLD_OFFSETS.map(([dx, dy], i) => (
          <g key={i} transform={`translate(${dx * step} ${dy * step})`}>
            {shape.shapes.map(([tag, attrs], j) =>
              createElement(tag, { key: j, ...shapeProps(attrs, color) }),
            )}
          </g>
        ))}
      </g>
    </GlyphSvg>
  );
}
