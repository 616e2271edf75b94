// Small stand-in glyphs for the icon names the kit draws (close, magnify, add, remove).
import { Text } from 'react-native';

const GLYPHS: Record<string, string> = { close: '\u2715', magnify: '\u2315', add: '+', remove: '\u2212' };

export function KitGlyph({ name, size, color }: { name: string; size: number; color: string }) {
  return (
    <Text aria-hidden style={{ fontSize: size, lineHeight: size * 1.1, color, fontWeight: '700', textAlign: 'center' }}>
      {GLYPHS[name] ?? name}
    </Text>
  );
}
