// A centred dialog drawn over the window, closed by its close button or Escape.
import type { ReactNode } from 'react';
import { Modal, Pressable, Text, View } from 'react-native';
import { Icon } from '../../kit';
import { useStore } from '../../store/store';

export function Dialog({ title, onClose, children, wide }: { title: string; onClose: () => void; children: ReactNode; wide?: boolean }) {
  const st = useStore();
  return (
    <Modal transparent visible onRequestClose={onClose}>
      <View style={{ flex: 1, backgroundColor: 'rgba(0,0,0,0.35)', justifyContent: 'center', alignItems: 'center' }}>
        <View role="dialog" aria-label={title} style={{ width: wide ? '94%' : 420, maxWidth: '94%', height: wide ? '92%' : undefined, maxHeight: '92%', backgroundColor: '#FFFFFF', borderRadius: 16, padding: 16, gap: 10 }}>
          <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }}>
            <Text role="heading" numberOfLines={2} style={{ flex: 1, fontSize: 18, fontWeight: '800', color: '#111827' }}>{title}</Text>
            <Pressable accessibilityRole="button" aria-label={st.t('xview.close')} title={st.t('xview.close')} onPress={onClose} style={{ padding: 6 }}>
              <Icon name="close" size={24} color="#111827" />
            </Pressable>
          </View>
          {children}
        </View>
      </View>
    </Modal>
  );
}
