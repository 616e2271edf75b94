// Plain drawing pieces of the organizer screens: a labelled button, a glyph,
// a sheet over the page and a one-field name dialog.
import { useEffect, useState, type ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { TextInput } from './rn';
type ViewStyle = Record<string, unknown>;
type StyleProp<T> = T | T[] | null | undefined | false;
import { TypeIcon } from '../../kit/glyphs/typeIcon';
import { OptionsSheet } from '../../kit/OptionsSheet';
import { OptionRow } from '../../kit/SheetRows';
import { INK } from '../../theme/palette';

export function Glyph({ name, size = 18, color = INK.icon }: { name: string; size?: number; color?: string }) {
  return (
    <View aria-hidden style={{ width: size, height: size, alignItems: 'center', justifyContent: 'center' }}>
      <TypeIcon name={name} size={size} color={color} />
    </View>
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

/** An options sheet of the shared kit, titled, with an optional header control. */
export function Sheet({ visible, title, onClose, children, header }: { visible: boolean; title: string; onClose: () => void; closeLabel?: string; children?: ReactNode; header?: ReactNode; width?: number }) {
  return (
    <OptionsSheet visible={visible} title={title} onClose={onClose} headerExtra={header}>
      {children}
    </OptionsSheet>
  );
}

export function SheetRow({ label, onPress, icon, disabled, tone, note, selected }: { label: string; onPress?: () => void; icon?: string; disabled?: boolean; tone?: 'danger'; note?: string; selected?: boolean }) {
  return (
    <OptionRow
      label={label}
      onPress={onPress}
      icon={icon}
      disabled={disabled}
      danger={tone === 'danger'}
      selected={selected}
      trail={note ? <Text style={{ fontSize: 13, color: INK.placeholder }}>{note}</Text> : undefined}
    />
  );
}

export function Note({ children }: { children: ReactNode }) {
  return <Text style={{ fontSize: 13, color: INK.placeholder, paddingHorizontal: 8 }}>{children}</Text>;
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
        style={{ borderWidth: 1, borderColor: INK.border, borderRadius: 10, padding: 10, fontSize: 16 } as never}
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
