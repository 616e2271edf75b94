// The information popup: title and body over a dimmed page; the backdrop closes it.
import React from 'react';
import { Pressable, ScrollView, Text, View } from 'react-native';
import { useWinSize } from './windowSize';
import { useT } from '../i18n';
import { INK } from '../theme/palette';
import { useRegisterModal } from '../modals/registry';

export interface SheetAction {
  icon: string;
  label: string;
  onPress: () => void;
}

export interface IntroSheetProps {
  visible: boolean;
  title: string;
  body: string;
  icon?: string;
  onClose: () => void;
  action?: SheetAction | null;
}

export function IntroSheet({ visible, title, body, onClose, action }: IntroSheetProps) {
  const t = useT();
  const win = useWinSize();
  useRegisterModal(visible);
  if (!visible) return null;
  const narrow = win.width < 600;
  const k = narrow ? 1.2 : 1;
  const width = Math.max(240, Math.min(520, win.width - 32));
  return (
    <View style={{ position: 'absolute', top: 0, left: 0, right: 0, bottom: 0, zIndex: 9000, alignItems: 'center', justifyContent: 'center' }} testID="intro-sheet">
        <Pressable
          accessibilityLabel={t('common.close')}
          testID="intro-backdrop"
          onPress={onClose}
          style={{ position: 'absolute', top: 0, left: 0, right: 0, bottom: 0, backgroundColor: 'rgba(0,0,0,0.45)', padding: 16 }}
        />
        <View style={{ width, maxHeight: win.height - 32, backgroundColor: INK.card, borderRadius: 20, overflow: 'hidden' }}>
          <View style={{ flexDirection: 'row', alignItems: 'center', paddingHorizontal: 16, paddingVertical: 10 }}>
            <Text style={{ fontSize: 16, color: INK.icon, marginEnd: 8 }}>ⓘ</Text>
            <Text style={{ flex: 1, fontSize: 19, fontWeight: '800', color: INK.primary }}>{title}</Text>
            <Pressable accessibilityLabel={t('common.close')} testID="intro-cross" onPress={onClose}>
              <Text style={{ fontSize: 20, color: INK.icon }}>✕</Text>
            </Pressable>
          </View>
          <ScrollView persistentScrollbar contentContainerStyle={{ paddingHorizontal: 20, paddingTop: 4, paddingBottom: 20 + 1.5 * 26 * k }}>
            <Text style={{ fontSize: 17 * k, lineHeight: 26 * k, color: INK.primary }}>{body}</Text>
            {action ? (
              <Pressable
                accessibilityLabel={action.label}
                testID="intro-action"
                onPress={action.onPress}
                style={{ marginTop: 12, alignSelf: 'center', width: 46, height: 46, borderRadius: 23, backgroundColor: '#8A6A00', alignItems: 'center', justifyContent: 'center' }}
              >
                <Text style={{ fontSize: 26, color: '#FFFFFF' }}>{action.icon}</Text>
              </Pressable>
            ) : null}
          </ScrollView>
        </View>
    </View>
  );
}
