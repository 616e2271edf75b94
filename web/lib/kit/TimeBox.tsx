// A small box for a time of day typed as digits, and the weekday picker.
import { useEffect, useState } from 'react';
import { Pressable, Text, TextInput, View } from 'react-native';
import { useI18n } from '../i18n';
import { INK } from '../theme/palette';
import { useWide } from '../wide';
import { hoverTip } from './hoverTip';
import { useKitDir } from './kitDir';
import { CARET } from './TextEntry';

/** What the box shows while typing: at most four digits, as HH:MM once more than two are typed. */
export function timeTyped(text: string): { digits: string; shown: string } {
  const digits = text.replace(/\D/g, '').slice(0, 4);
  const shown = digits.length > 2 ? digits.slice(0, -2) + ':' + digits.slice(-2) : digits;
  return { digits, shown };
}

/** The value the digits commit to, or the old value when they do not make a time. */
export function timeCommit(digits: string, old: string): string {
  if (!digits) return old;
  const hh = Number(digits.length <= 2 ? digits : digits.slice(0, -2));
  const mm = digits.length <= 2 ? 0 : Number(digits.slice(-2));
  if (hh > 23 || mm > 59) return old;
  return String(hh).padStart(2, '0') + ':' + String(mm).padStart(2, '0');
}

export function TimeBox({ value, onChange, label }: { value: string; onChange: (v: string) => void; label: string }) {
  const [shown, setShown] = useState(value);
  const [digits, setDigits] = useState('');
  useEffect(() => { setShown(value); }, [value]);
  const commit = (d: string) => {
    const next = timeCommit(d, value);
    setShown(next);
    setDigits('');
    if (next !== value) onChange(next);
  };
  return (
    <TextInput aria-label={label} accessibilityLabel={label} {...hoverTip(label)} value={shown} {...CARET}
      inputMode="numeric" keyboardType="number-pad" maxLength={5} selectTextOnFocus
      onChangeText={(txt: string) => {
        const typed = timeTyped(txt);
        setDigits(typed.digits);
        setShown(typed.shown);
        if (typed.digits.length === 4) commit(typed.digits);
      }}
      onBlur={() => { if (digits) commit(digits); else setShown(value); }}
      style={{ width: 82, textAlign: 'center', direction: 'ltr', fontSize: 16, fontWeight: '700', backgroundColor: '#EEF1F4', borderRadius: 9, paddingVertical: 8, color: INK.primary } as never} />
  );
}

export interface WeekdayColors { border?: string; onBg?: string; onText?: string; onBorder?: string; offBg?: string; offText?: string }

export function WeekdayPicker({ order, selected, onToggle, colors = {}, fullName }: {
  order: readonly number[]; selected: readonly number[]; onToggle: (day: number) => void; colors?: WeekdayColors; fullName?: (day: number) => string;
}) {
  const { t, lang } = useI18n();
  const dir = useKitDir();
  const wide = useWide();
  const border = colors.border ?? INK.border;
  const cells = order.map((d, i) => {
    const on = selected.includes(d);
    const short = t('x164b.d' + d);
    const name = fullName ? fullName(d) : short;
    const bg = on ? colors.onBg ?? INK.primary : colors.offBg ?? '#FFFFFF';
    const fg = on ? colors.onText ?? '#FFFFFF' : colors.offText ?? INK.primary;
    const letters = !wide && lang !== 'he' ? [...short] : [short];
    return (
      <Pressable key={d} accessibilityRole="checkbox" aria-label={name} accessibilityLabel={name} aria-checked={on}
        accessibilityState={{ checked: on }} onPress={() => onToggle(d)} {...hoverTip(name)}
        style={wide
          ? { flex: 1, height: '100%', alignItems: 'center', justifyContent: 'center', backgroundColor: bg, borderColor: border, ...(i ? { borderStartWidth: 1.5 } : {}) }
          : { flex: 1, minHeight: 78, borderRadius: 8, borderWidth: 1.5, borderColor: on ? colors.onBorder ?? border : border, backgroundColor: bg, alignItems: 'center', justifyContent: 'center' }}>
        {wide
          ? <Text numberOfLines={1} style={{ fontSize: 15, fontWeight: '700', color: fg }}>{short}</Text>
          : letters.map((c, j) => <Text key={j} style={{ fontSize: 15, fontWeight: '700', color: fg, lineHeight: 18 }}>{c}</Text>)}
      </Pressable>
    );
  });
  return wide ? (
    <View style={{ flexDirection: dir.row, height: 42, borderWidth: 1.5, borderColor: border, borderRadius: 10, overflow: 'hidden' }}>{cells}</View>
  ) : (
    <View style={{ flexDirection: dir.row, gap: 5 }}>{cells}</View>
  );
}
