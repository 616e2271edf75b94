// The icon of sheet and dialog rows: a drawn kind glyph when one exists, else the icon set.
import { TypeIcon } from './glyphs/typeIcon';

export function SheetIcon({ name, size, color = '#111111' }: { name: string; size: number; color?: string }) {
  return <TypeIcon name={name} size={size} color={color} />;
}
