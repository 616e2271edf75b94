// Header and navigation icons by name; the program's own kinds draw as their glyphs.
import { TypeIcon } from './glyphs/typeIcon';

export function FrameIcon({ name, size, color }: { name: string; size: number; color: string }) {
  return <TypeIcon name={name} size={size} color={color} />;
}
