// Small form pieces of the bookkeeping sheets: a labelled text field, a row of
// choices, a yes/no question and a plain button. Every control carries its
// accessible name, which is also its hover tip.
import type { ReactNode } from 'react';
import { Pressable, Text, TextInput, View } from 'react-native';
import { hoverTip, useKitDir, useKitShade } from '../../kit';
import { INK } from '../../theme/palette';

export function FieldLabel({ text }: { text: string }) {
  const dir = useKitDir();
  return <Text style={{ fontSize: 14, fontWeight: '700', color: INK.primary, marginTop: 10, ...dir.text }}>{text}</Text>;
}

export interface FieldProps {
  label: string;
  value: string;
  onChange: (v: string) => void;
  maxLength?: number;
  multiline?: boolean;
  error?: string | null;
  onSubmit?: () => void;
}

export function Field({ label, value, onChange, maxLength, multiline, error, onSubmit }: FieldProps) {
  const dir = useKitDir();
  return (
    <View style={{ gap: 4 }}>
      <FieldLabel text={label} />
      <TextInput
        value={value}
        onChangeText={onChange}
        maxLength={maxLength}
        multiline={multiline}
        aria-label={label}
        accessibilityLabel={label}
        onSubmitEditing={onSubmit}
        {...hoverTip(label)}
        style={{
          borderWidth: 1, borderColor: error ? INK.danger : '#C9CED6', borderRadius: 10, paddingVertical: 8, paddingHorizontal: 10,
          fontSize: 16, color: INK.primary, backgroundColor: "#FFFFFF", minHeight: multiline ? 70 : undefined, ...dir.input,
        }}
      />
      {error ? <Text role="alert" style={{ color: INK.danger, fontSize: 13, ...dir.text }}>{error}</Text> : null}
    </View>
  );
}

export interface Choice<V extends string> {
  value: V;
  label: string;
}

/** One of several: pressed choices are marked for the eye and for assistive reading. */
export function Choices<V extends string>({ label, value, choices, onChange }: { label: string; value: V | null | undefined; choices: readonly Choice<V>[]; onChange: (v: V) => void }) {
  const shade = useKitShade();
  const dir = useKitDir();
  return (
    <View style={{ gap: 4 }}>
      <FieldLabel text={label} />
      <View role="radiogroup" aria-label={label} style={{ flexDirection: dir.row, flexWrap: 'wrap', gap: 6 }}>
        {choices.map((c) => {
          const on = c.value === value;
          const name = label + ': ' + c.label;
          return (
            <Pressable
              key={c.value}
              role="radio"
              aria-checked={on}
              aria-label={name}
              accessibilityLabel={name}
              onPress={() => onChange(c.value)}
              {...hoverTip(name)}
              style={{
                paddingVertical: 6, paddingHorizontal: 12, borderRadius: 16, borderWidth: 1.5,
                borderColor: on ? shade.main : '#C9CED6', backgroundColor: on ? shade.soft : '#FFFFFF',
              }}
            >
              <Text style={{ fontSize: 15, color: INK.primary, fontWeight: on ? '700' : '400' }}>{c.label}</Text>
            </Pressable>
          );
        })}
      </View>
    </View>
  );
}

export function Button({ label, onPress, disabled, kind = 'main', text }: { label: string; onPress: () => void; disabled?: boolean; kind?: 'main' | 'plain' | 'danger'; text?: string }) {
  const shade = useKitShade();
  const bg = kind === 'main' ? shade.main : 'transparent';
  const color = kind === 'main' ? shade.text : kind === 'danger' ? INK.danger : INK.primary;
  return (
    <Pressable
      accessibilityRole="button"
      aria-label={label}
      accessibilityLabel={label}
      aria-disabled={disabled || undefined}
      disabled={disabled}
      onPress={disabled ? undefined : onPress}
      {...hoverTip(label)}
      style={{
        paddingHorizontal: 16, minHeight: 38, justifyContent: 'center', alignItems: 'center', borderRadius: 10, backgroundColor: bg,
        borderWidth: kind === 'main' ? 0 : 1, borderColor: '#C9CED6', opacity: disabled ? 0.4 : 1,
      }}
    >
      <Text style={{ fontSize: 15, fontWeight: '800', color }}>{text ?? label}</Text>
    </Pressable>
  );
}

export function ButtonRow({ children }: { children?: ReactNode }) {
  const dir = useKitDir();
  return <View style={{ flexDirection: dir.row, gap: 10, justifyContent: 'flex-end', marginTop: 16, flexWrap: 'wrap' }}>{children}</View>;
}

export function Note({ text, strong }: { text: string; strong?: boolean }) {
  const dir = useKitDir();
  return <Text style={{ fontSize: 14, color: strong ? INK.primary : '#4B5563', fontWeight: strong ? '700' : '400', marginTop: 6, ...dir.text }}>{text}</Text>;
}
