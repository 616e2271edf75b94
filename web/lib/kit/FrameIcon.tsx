// Stand-in for header and navigation icons until the icon set is drawn:
// an outlined box of the icon's size, never the icon's name.
import { View } from 'react-native';

export function FrameIcon({ name, size, color }: { name: string; size: number; color: string }) {
  return (
    <View
      aria-hidden
      dataSet={{ icon: name }}
      style={{ width: size, height: size, borderRadius: size * 0.22, borderWidth: Math.max(1.5, size / 14), borderColor: color, opacity: 0.85 }}
    />
  );
}
