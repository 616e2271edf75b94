// Small controls of the reminder sheets, drawn with plain primitives. Every
// pressable takes its accessible name as a required prop, shown as its tip.
import type { ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';

export const ACCENT = '#2F80ED';
export const INK = '#1B1F24';
export const MUTED = '#6B7280';
export const LINE = '#E5E7EB';

export function Btn({
  label,
  onPress,
  disabled,
  kind = 'plain',
  children,
  style,
}: {
  label: string;
  onPress: () => void;
  disabled?: boolean;
  kind?: 'plain' | 'primary' | 'quiet' | 'danger';
  children?: ReactNode;
  style?: object;
}) {
  const bg = kind === 'primary' ? ACCENT : kind === 'danger' ? '#D14343' : kind === 'quiet' ? 'transparent' : '#F1F3F5';
  const fg = kind === 'primary' || kind === 'danger' ? '#FFFFFF' : kind === 'quiet' ? ACCENT : INK;
  return (
    <Pressable
      onPress={disabled ? undefined : onPress}
      disabled={disabled}
      accessibilityRole="button"
      aria-label={label}
      aria-disabled={disabled || undefined}
      title={label}
      style={[{ backgroundColor: bg, borderRadius: 10, paddingVertical: 10, paddingHorizontal: 16, alignItems: 'center', justifyContent: 'center', opacity: disabled ? 0.45 : 1 }, style]}
    >
      {children ?? <Text style={{ color: fg, fontSize: 15, fontWeight: '600' }}>{label}</Text>}
    </Pressable>
  );
}

/** A row that is on or off: a check mark at the end. */
export function CheckRow({ label, on, onPress, note, disabled, children }: { label: string; on: boolean; onPress: () => void; note?: string; disabled?: boolean; children?: ReactNode }) {
  return (
    <View style={{ borderBottomWidth: 1, borderBottomColor: LINE }}>
      <Pressable
        onPress={disabled ? undefined : onPress}
        disabled={disabled}
        accessibilityRole="checkbox"
        aria-checked={on}
        aria-label={label}
        aria-disabled={disabled || undefined}
        title={label}
        style={{ flexDirection: 'row', alignItems: 'center', paddingVertical: 11, gap: 10, opacity: disabled ? 0.5 : 1 }}
      >
        <View style={{ flex: 1 }}>
          <Text style={{ fontSize: 15, color: INK }}>{label}</Text>
          {note ? <Text style={{ fontSize: 12, color: MUTED, marginTop: 2 }}>{note}</Text> : null}
        </View>
        <View
          style={{ width: 22, height: 22, borderRadius: 11, borderWidth: 2, borderColor: on ? ACCENT : '#C4C9D0', backgroundColor: on ? ACCENT : 'transparent', alignItems: 'center', justifyContent: 'center' }}
        >
          {on ? <Text style={{ color: '#FFFFFF', fontSize: 13, fontWeight: '700', lineHeight: 15 }}>✓</Text> : null}
        </View>
      </Pressable>
      {children}
    </View>
  );
}

/** An on/off switch row. */
export function SwitchRow({ label, on, onPress, extra }: { label: string; on: boolean; onPress: () => void; extra?: ReactNode }) {
  return (
    <View style={{ flexDirection: 'row', alignItems: 'center', paddingVertical: 10, gap: 8, borderBottomWidth: 1, borderBottomColor: LINE }}>
      <Pressable onPress={onPress} accessibilityRole="switch" aria-checked={on} aria-label={label} title={label} style={{ flex: 1, flexDirection: 'row', alignItems: 'center', gap: 10 }}>
        <Text style={{ flex: 1, fontSize: 15, color: INK }}>{label}</Text>
        <View style={{ width: 42, height: 24, borderRadius: 12, backgroundColor: on ? ACCENT : '#C4C9D0', padding: 2, alignItems: on ? 'flex-end' : 'flex-start' }}>
          <View style={{ width: 20, height: 20, borderRadius: 10, backgroundColor: '#FFFFFF' }} />
        </View>
      </Pressable>
      {extra}
    </View>
  );
}

export function SectionTitle({ children }: { children: ReactNode }) {
  return <Text style={{ fontSize: 13, fontWeight: '700', color: MUTED, marginTop: 14, marginBottom: 4 }}>{children}</Text>;
}

/** A small rounded chip with a label and an optional remove control. */
export function Chip({ label, onPress, onRemove, removeLabel, on = true }: { label: string; onPress?: () => void; onRemove?: () => void; removeLabel?: string; on?: boolean }) {
  return (
    <View style={{ flexDirection: 'row', alignItems: 'center', backgroundColor: on ? '#E8F0FD' : '#F1F3F5', borderRadius: 16, paddingStart: 12, paddingEnd: onRemove ? 4 : 12, paddingVertical: 4, gap: 4 }}>
      {onPress ? (
        <Pressable onPress={onPress} accessibilityRole="button" aria-label={label} title={label}>
          <Text style={{ fontSize: 14, color: INK }}>{label}</Text>
        </Pressable>
      ) : (
        <Text style={{ fontSize: 14, color: INK }}>{label}</Text>
      )}
      {onRemove && removeLabel ? (
        <Pressable onPress={onRemove} accessibilityRole="button" aria-label={removeLabel} title={removeLabel} style={{ width: 22, height: 22, borderRadius: 11, alignItems: 'center', justifyContent: 'center' }}>
          <Text style={{ fontSize: 13, color: MUTED }}>✕</Text>
        </Pressable>
      ) : null}
    </View>
  );
}
