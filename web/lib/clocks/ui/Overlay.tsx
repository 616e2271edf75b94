// A centred card over a dimmed page, for the clock screen's sheets, menus and dialogs.
import type { ReactNode } from 'react';
import { Modal, Pressable, ScrollView, Text, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { useStore } from '../../store/store';
import { Icon } from '../../kit/icons';

export function Overlay({ title, onClose, children, width = 420, footer }: { title: string; onClose: () => void; children?: ReactNode; width?: number; footer?: ReactNode }) {
  const { t, rtl } = useStore();
  const close = t('clock.close');
  return (
    <Modal visible transparent animationType="none" onRequestClose={onClose}>
      <View dir={rtl ? 'rtl' : 'ltr'} style={{ flex: 1, alignItems: 'center', justifyContent: 'center', padding: 16 }}>
        <Pressable aria-label={close} onPress={onClose} style={{ position: 'absolute', left: 0, top: 0, right: 0, bottom: 0, backgroundColor: 'rgba(13,22,49,0.35)' }} />
        <View role="dialog" aria-label={title} style={{ width, maxWidth: '100%', maxHeight: '92%', backgroundColor: '#FFFFFF', borderRadius: 18, overflow: 'hidden', shadowColor: '#000', shadowOpacity: 0.25, shadowRadius: 16 }}>
          <View style={{ flexDirection: 'row', alignItems: 'center', paddingStart: 18, paddingEnd: 8, paddingVertical: 8, borderBottomWidth: 1, borderBottomColor: '#E5E8EE' }}>
            <Text role="heading" style={{ flex: 1, fontSize: 18, fontWeight: '700', color: '#1C2233' }}>{title}</Text>
            <Pressable onPress={onClose} accessibilityRole="button" aria-label={close} {...hoverTip(close)} style={{ width: 40, height: 40, alignItems: 'center', justifyContent: 'center' }}>
              <Icon name="close" size={22} />
            </Pressable>
          </View>
          <ScrollView contentContainerStyle={{ padding: 16, gap: 12 }}>{children}</ScrollView>
          {footer ? <View style={{ flexDirection: 'row', justifyContent: 'flex-end', gap: 8, padding: 12, borderTopWidth: 1, borderTopColor: '#E5E8EE' }}>{footer}</View> : null}
        </View>
      </View>
    </Modal>
  );
}

export function TextButton({ label, onPress, primary, danger, disabled }: { label: string; onPress: () => void; primary?: boolean; danger?: boolean; disabled?: boolean }) {
  return (
    <Pressable
      onPress={disabled ? undefined : onPress}
      accessibilityRole="button"
      aria-label={label}
      aria-disabled={disabled || undefined}
      {...hoverTip(label)}
      style={({ hovered, pressed }: { hovered?: boolean; pressed: boolean }) => ({
        paddingHorizontal: 16,
        height: 40,
        borderRadius: 20,
        alignItems: 'center',
        justifyContent: 'center',
        backgroundColor: primary ? '#2457C5' : hovered ? '#E8ECF3' : '#F1F3F7',
        opacity: disabled ? 0.45 : pressed ? 0.75 : 1,
      })}
    >
      <Text style={{ fontSize: 15, fontWeight: '600', color: primary ? '#FFFFFF' : danger ? '#B42318' : '#1C2233' }}>{label}</Text>
    </Pressable>
  );
}

export interface MenuRow {
  label: string;
  onPress: () => void;
  danger?: boolean;
}

export function MenuSheet({ title, rows, onClose }: { title: string; rows: MenuRow[]; onClose: () => void }) {
  return (
    <Overlay title={title} onClose={onClose} width={320}>
      {rows.map((r) => (
        <Pressable
          key={r.label}
          onPress={() => {
            onClose();
            r.onPress();
          }}
          accessibilityRole="menuitem"
          aria-label={r.label}
          {...hoverTip(r.label)}
          style={({ hovered }: { hovered?: boolean }) => ({ paddingVertical: 12, paddingHorizontal: 12, borderRadius: 10, backgroundColor: hovered ? '#F1F3F7' : 'transparent' })}
        >
          <Text style={{ fontSize: 16, color: r.danger ? '#B42318' : '#1C2233' }}>{r.label}</Text>
        </Pressable>
      ))}
    </Overlay>
  );
}
