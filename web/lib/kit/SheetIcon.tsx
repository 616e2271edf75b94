// The icon slot of sheets and dialogs: keeps the glyph's size until the icon set draws it.
import { View } from 'react-native';

export function SheetIcon({ name, size }: { name: string; size: number; color?: string }) {
  return <View aria-hidden dataSet={{ icon: name }} style={{ width: size, height: size, flexShrink: 0 }} />;
}
