// Plain drawing pieces of the organizer screens: a labelled button, a glyph,
// a sheet over the page and a one-field name dialog.
import { useEffect, useState, type ReactNode } from 'react';
import { Modal, Pressable, ScrollView, Text, View } from 'react-native';
import { TextInput } from './rn';
type ViewStyle = Record<string, unknown>;
type StyleProp<T> = T | T[] | null | undefined | false;
import { INK } from '../../theme/palette';

// Text stand-ins for the icon names the screens use.
const GLYPHS: Record<string, string> = {
  star: '\u2605',
  'star-outline': '\u2606',
  'ellipsis-vertical': '\u22EE',
  'ellipsis-horizontal': '\u22EF',
  checkmark: '\u2713',
  'checkbox-outline': '\u2611',
  'square-outline': '\u2610',
  close: '\u2715',
  add: '+',
  'trash-outline': '\u{1F5D1}',
  'notifications-outline': '\u{1F514}',
  notifications: '\u{1F514}',
  flash: '\u26A1',
  'list-outline': '\u2630',
  list: '\u2630',
  'person-add': '\u{1F464}',
  'call-outline': '\u260E',
  'pulse-outline': '\u2661',
  school: '\u{1F393}',
  calculator: '\u{1F9EE}',
  business: '\u{1F3E2}',
  reader: '\u{1F4C4}',
  'information-circle-outline': '\u24D8',
  'arrow-undo': '\u21B6',
  'chevron-down': '\u25BE',
  'chevron-up': '\u25B4',
  repeat: '\u21BB',
  'chatbubble-outline': '\u{1F4AC}',
  'cart-outline': '\u{1F6D2}',
  'wallet-outline': '\u{1F45B}',
};

export function Glyph({ name, size = 18, color = INK.icon }: { name: string; size?: number; color?: string }) {
  return (
    <Text aria-hidden style={{ fontSize: size, lineHeight: size * 1.2, color, textAlign: 'center', minWidth: size }}>
      {GLYPHS[name] ?? '\u2022'}
    </Text>
  );
}

export interface BtnProps {
  label: string;
  onPress?: () => void;
  disabled?: boolean;
  children?: ReactNode;
  style?: StyleProp<ViewStyle>;
  role?: 'button' | 'checkbox' | 'menuitem' | 'radio';
  checked?: boolean;
  onLongPress?: () => void;
}

/** A pressable whose accessible name is required and shown as its hover tip. */
export function Btn({ label, onPress, disabled, children, style, role = 'button', checked, onLongPress }: BtnProps) {
  return (
    <Pressable
      accessibilityRole={role === 'menuitem' ? 'button' : role}
      aria-label={label}
      title={label}
      aria-checked={role === 'checkbox' || role === 'radio' ? !!checked : undefined}
      aria-disabled={disabled || undefined}
      disabled={disabled}
      onPress={onPress}
      onLongPress={onLongPress}
      style={[{ opacity: disabled ? 0.45 : 1, alignItems: 'center', justifyContent: 'center' }, style as ViewStyle]}
    >
      {children ?? <Text style={{ color: INK.primary, fontSize: 15 }}>{label}</Text>}
    </Pressable>
  );
}

export function TextBtn({ label, onPress, disabled, tone = 'plain' }: { label: string; onPress?: () => void; disabled?: boolean; tone?: 'plain' | 'primary' | 'danger' }) {
  const bg = tone === 'primary' ? '#2FA866' : tone === 'danger' ? '#FFFFFF' : '#F2F2F2';
  const fg = tone === 'primary' ? '#FFFFFF' : tone === 'danger' ? INK.danger : INK.primary;
  return (
    <Btn label={label} onPress={onPress} disabled={disabled} style={{ backgroundColor: bg, borderRadius: 10, paddingVertical: 8, paddingHorizontal: 14, borderWidth: tone === 'danger' ? 1 : 0, borderColor: INK.danger }}>
      <Text style={{ color: fg, fontSize: 15, fontWeight: '600' }}>{label}</Text>
    </Btn>
  );
}

/** A centred sheet over a dimmed page; Escape or the backdrop closes it. */
export function Sheet({ visible, title, onClose, closeLabel, children, header, width = 440 }: { visible: boolean; title: string; onClose: () => void; closeLabel: string; children?: ReactNode; header?: ReactNode; width?: number }) {
  if (!visible) return null;
  return (
    <Modal transparent visible animationType="fade" onRequestClose={onClose}>
      <View style={{ flex: 1, backgroundColor: 'rgba(0,0,0,0.35)', alignItems: 'center', justifyContent: 'center', padding: 16 }}>
        <Pressable aria-label={closeLabel} accessibilityRole="none" onPress={onClose} style={{ position: 'absolute', top: 0, bottom: 0, start: 0, end: 0 }} />
        <View role="dialog" aria-label={title} style={{ width: '100%', maxWidth: width, maxHeight: '90%', backgroundColor: INK.card, borderRadius: 20, padding: 18, gap: 10 }}>
          <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }}>
            <Text role="heading" numberOfLines={1} style={{ flex: 1, fontSize: 18, fontWeight: '700', color: INK.primary }}>
              {title}
            </Text>
            {header}
            <Btn label={closeLabel} onPress={onClose} style={{ width: 32, height: 32 }}>
              <Glyph name="close" />
            </Btn>
          </View>
          <ScrollView style={{ flexGrow: 0 }} contentContainerStyle={{ gap: 6 }}>
            {children}
          </ScrollView>
        </View>
      </View>
    </Modal>
  );
}

export function SheetRow({ label, onPress, icon, disabled, tone, note, selected }: { label: string; onPress?: () => void; icon?: string; disabled?: boolean; tone?: 'danger'; note?: string; selected?: boolean }) {
  return (
    <Btn label={label} onPress={onPress} disabled={disabled} role="menuitem" style={{ flexDirection: 'row', justifyContent: 'flex-start', gap: 10, paddingVertical: 10, paddingHorizontal: 8, borderRadius: 10, backgroundColor: selected ? '#EEF5FC' : 'transparent' }}>
      {icon ? <Glyph name={icon} color={tone === 'danger' ? INK.danger : INK.icon} /> : null}
      <Text style={{ flex: 1, fontSize: 15, color: tone === 'danger' ? INK.danger : INK.primary, textAlign: 'left' }}>{label}</Text>
      {note ? <Text style={{ fontSize: 13, color: INK.placeholder }}>{note}</Text> : null}
    </Btn>
  );
}

export function Note({ children }: { children: ReactNode }) {
  return <Text style={{ fontSize: 13, color: INK.placeholder, paddingHorizontal: 8, textAlign: 'left' }}>{children}</Text>;
}

export interface NameDialogProps {
  visible: boolean;
  title: string;
  placeholder: string;
  initial?: string;
  maxLength?: number;
  saveLabel: string;
  closeLabel: string;
  /** Returns a refusal text to show, or null when saved. */
  onSave: (name: string) => string | null;
  onClose: () => void;
  hint?: string;
  allowEmpty?: boolean;
  /** Drawn above the field (a place chooser). */
  extra?: ReactNode;
}

export function NameDialog({ visible, title, placeholder, initial = '', maxLength, saveLabel, closeLabel, onSave, onClose, hint, allowEmpty, extra }: NameDialogProps) {
  const [name, setName] = useState(initial);
  const [error, setError] = useState<string | null>(null);
  useEffect(() => {
    if (visible) {
      setName(initial);
      setError(null);
    }
  }, [visible, initial]);
  const save = () => {
    const why = onSave(name);
    if (why) setError(why);
  };
  return (
    <Sheet visible={visible} title={title} onClose={onClose} closeLabel={closeLabel}>
      {extra}
      {hint ? <Note>{hint}</Note> : null}
      <TextInput
        aria-label={placeholder}
        placeholder={placeholder}
        value={name}
        autoFocus
        maxLength={maxLength}
        onChangeText={(v) => {
          setName(v);
          setError(null);
        }}
        onSubmitEditing={save}
        style={{ borderWidth: 1, borderColor: INK.border, borderRadius: 10, padding: 10, fontSize: 16, textAlign: 'auto' } as never}
      />
      {error ? (
        <Text role="alert" style={{ color: INK.danger, fontSize: 14 }}>
          {error}
        </Text>
      ) : null}
      <View style={{ flexDirection: 'row', justifyContent: 'flex-end', gap: 8 }}>
        <TextBtn label={closeLabel} onPress={onClose} />
        <TextBtn label={saveLabel} tone="primary" disabled={!allowEmpty && !name.trim()} onPress={save} />
      </View>
    </Sheet>
  );
}
