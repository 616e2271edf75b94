// Plain drawing pieces of the organizer screens: a labelled button, a glyph,
// and a row of the shared kit's options sheet.
import type { ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
type ViewStyle = Record<string, unknown>;
type StyleProp<T> = T | T[] | null | undefined | false;
import { TypeIcon } from '../../kit/glyphs/typeIcon';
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
