// The kit's icons as the reminder screens draw them: decorative, sized and tinted.
import { Icon, type IconName } from '../../kit/icons';

export type GlyphName = IconName;

export function Glyph({ name, size, color }: { name: IconName; size: number; color: string }) {
  return <Icon name={name} size={size} color={color} />;
}
