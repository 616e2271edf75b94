// The dark bar that says when a snoozed reminder comes back.
import { Pressable, Text, View } from 'react-native';
import { Glyph } from './glyphs';

export const LATER_NOTICE_MS = 3000;

export function LaterNotice({ text, closeLabel, onClose }: { text: string; closeLabel: string; onClose: () => void }) {
  return (
    <View
      role="status"
      style={{ position: 'fixed', start: 24, end: 24, bottom: 110, zIndex: 9100, alignItems: 'center' }}
      pointerEvents="box-none"
    >
      <View style={{ backgroundColor: '#1C2733', borderRadius: 14, paddingVertical: 12, paddingHorizontal: 16, flexDirection: 'row', alignItems: 'center', gap: 10, maxWidth: 520 }}>
        <Glyph name="hourglass" size={18} color="#FFFFFF" />
        <Text style={{ color: '#FFFFFF', fontSize: 15, fontWeight: '600', flexShrink: 1 }}>{text}</Text>
        <Pressable onPress={onClose} accessibilityRole="button" aria-label={closeLabel} title={closeLabel} style={{ width: 26, height: 26, borderRadius: 13, alignItems: 'center', justifyContent: 'center' }}>
          <Text style={{ color: '#FFFFFF', fontSize: 14 }}>✕</Text>
        </Pressable>
      </View>
    </View>
  );
}
