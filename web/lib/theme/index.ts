export * from './palette';
export * from './glyphs';
export * from './dir';
export * from './marks';
export * from './stars';
export * from './glyphHooks';
export * from './StarColorPicker';
