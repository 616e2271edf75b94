// The masked field for a lock code: digits only, at most six.
import { useEffect, useRef } from 'react';
import { TextInput } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { CODE_MAX } from '../lock';

export const onlyDigits = (text: string) => text.replace(/[^0-9]/g, '').slice(0, CODE_MAX);

export function CodeInput({ value, onChange, onSubmit, autoFocus }: { value: string; onChange: (v: string) => void; onSubmit: () => void; autoFocus?: boolean }) {
  const ref = useRef<{ focus?: () => void } | null>(null);
  useEffect(() => {
    if (!autoFocus) return undefined;
    const id = setTimeout(() => ref.current?.focus?.(), 0);
    return () => clearTimeout(id);
  }, [autoFocus]);
  return (
    <TextInput
      ref={ref as never}
      value={value}
      onChangeText={(v) => onChange(onlyDigits(v))}
      onSubmitEditing={onSubmit}
      blurOnSubmit={false}
      secureTextEntry
      keyboardType="number-pad"
      inputMode="numeric"
      autoComplete="one-time-code"
      textContentType="oneTimeCode"
      autoCorrect={false}
      autoCapitalize="none"
      aria-label="code"
      accessibilityLabel="code"
      {...hoverTip('code')}
      style={{ fontSize: 28, letterSpacing: 10, textAlign: 'center', writingDirection: 'ltr', borderWidth: 1.5, borderColor: '#C9D0DA', borderRadius: 12, paddingVertical: 10, paddingHorizontal: 14, color: '#1D2430', backgroundColor: '#FFFFFF' } as never}
    />
  );
}
