// The shapes of one icon-set glyph: the few elements and attributes it draws with.

export type ShapeTag = 'path' | 'circle' | 'ellipse' | 'rect';
export type ShapeAttrs = Readonly<Record<string, string>>;
export interface IconShape {
  /** Width and height of the view box. */
  box: readonly [number, number];
  shapes: readonly (readonly [ShapeTag, ShapeAttrs])[];
}
