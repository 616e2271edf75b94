// The information popup: title and body over a dimmed page; the backdrop closes it.
import React, { useState } from 'react';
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

/** The bottom fade shows while the body overflows and is not scrolled to its end. */
export function bodyFades(contentHeight: number, viewHeight: number, offset: number): boolean {
  return contentHeight > viewHeight + 2 && offset + viewHeight < contentHeight - 4;
}

export function IntroSheet({ visible, title, body, onClose, action }: IntroSheetProps) {
  const t = useT();
  const win = useWinSize();
  useRegisterModal(visible);
  const [m, setM] = useState({ content: 0, view: 0, offset: 0 });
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
          <ScrollView
            persistentScrollbar
            scrollEventThrottle={16}
            onLayout={(e: { nativeEvent: { layout: { height: number } } }) => setM((v) => ({ ...v, view: e.nativeEvent.layout.height }))}
            onContentSizeChange={(_w: number, h: number) => setM((v) => ({ ...v, content: h }))}
            onScroll={(e: { nativeEvent: { contentOffset: { y: number } } }) => setM((v) => ({ ...v, offset: e.nativeEvent.contentOffset.y }))}
            contentContainerStyle={{ paddingHorizontal: 20, paddingTop: 4, paddingBottom: 20 + 1.5 * 26 * k }}>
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
          {bodyFades(m.content, m.view, m.offset) ? (
            <View
              pointerEvents="none"
              testID="intro-fade"
              style={{ position: 'absolute', left: 0, right: 0, bottom: 0, height: 34, backgroundImage: 'linear-gradient(rgba(255,255,255,0), ' + INK.card + ')' } as never}
            />
          ) : null}
        </View>
    </View>
  );
}
