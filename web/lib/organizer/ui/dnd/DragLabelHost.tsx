// The label that follows the pointer while a task is dragged.
import { Text, View } from 'react-native';
import { useDragState } from './dragTargets';

export function DragLabelHost() {
  const d = useDragState();
  if (!d || d.x < 0) return null;
  return (
    <View
      pointerEvents="none"
      style={{ position: 'fixed' as never, left: d.x + 10, top: d.y - 18 - 30, maxWidth: 260, backgroundColor: '#FFFFFF', borderWidth: 2, borderColor: '#111111', borderRadius: 8, paddingHorizontal: 12, paddingVertical: 8, zIndex: 9998 }}
    >
      <Text numberOfLines={1} style={{ fontSize: 15, fontWeight: '700', color: '#111111' }}>
        {d.text}
      </Text>
    </View>
  );
}
