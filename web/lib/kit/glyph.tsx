// Older name of the item glyph by name; new code uses Icon or TypeIcon.
import { TypeIcon } from './glyphs/typeIcon';

export function KitGlyph({ name, size, color }: { name: string; size: number; color: string }) {
  return <TypeIcon name={name} size={size} color={color} />;
}
