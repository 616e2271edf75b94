// A glyph of the icon sets, drawn as SVG elements and tinted by one colour.
import { createElement, type ReactElement } from 'react';
import SHAPES from 'virtual:tallora-icons';
import type { FontIconName } from './iconNames';
import type { IconShape, ShapeAttrs } from './svgShapes';

export type IconName = FontIconName;

export interface IconProps {
  name: IconName;
  size?: number;
  color?: string;
  /** Given only when the glyph stands alone for something; otherwise it is hidden from accessibility. */
  accessibilityLabel?: string;
  style?: Record<string, unknown>;
}

export const ICON_SHAPES: Readonly<Record<string, IconShape>> = SHAPES;

/** Whether the page carries this glyph. */
export function hasIcon(name: string): name is IconName {
  return Object.prototype.hasOwnProperty.call(SHAPES, name);
}

/** The plain form of an "-outline" name when the page carries it, else the name itself. */
export function filledName(name: string): string {
  if (!name.endsWith('-outline')) return name;
  const plain = name.slice(0, -'-outline'.length);
  return hasIcon(plain) ? plain : name;
}

const camel = (k: string) => k.replace(/-([a-z])/g, (_, c: string) => c.toUpperCase());

export function shapeProps(attrs: ShapeAttrs, color: string): Record<string, string> {
  const out: Record<string, string> = {};
  for (const [k, v] of Object.entries(attrs)) out[camel(k)] = v === 'currentColor' ? color : v;
  return out;
}

/** The SVG of a carried glyph, or an empty box of the same size for a name it lacks. */
export function iconSvg(name: string, size: number, color: string, extra: Record<string, unknown> = {}): ReactElement {
  const shape = SHAPES[name];
  const [w, h] = shape?.box ?? [size, size];
  return createElement(
    'svg',
    {
      width: size,
      height: size,
      viewBox: `0 0 ${w} ${h}`,
      fill: color,
      'data-icon': shape ? name : undefined,
      style: { display: 'block', flexShrink: 0, overflow: 'visible' },
      ...extra,
    },
    ...(shape?.shapes ?? []).map(([tag, attrs], i) => createElement(tag, { key: i, ...shapeProps(attrs, color) })),
  );
}

export function Icon({ name, size = 24, color = '#111111', accessibilityLabel, style }: IconProps) {
  const label = accessibilityLabel
    ? { role: 'img', 'aria-label': accessibilityLabel }
    : { 'aria-hidden': true, focusable: 'false' };
  return iconSvg(name, size, color, { ...label, ...(style ? { style: { display: 'block', flexShrink: 0, ...style } } : {}) });
}
