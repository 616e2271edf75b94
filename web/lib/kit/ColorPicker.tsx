// Round colour swatches, and the sheet editor that saves a chosen colour.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useT } from '../i18n';
import { COLOR_KEYS, INK, PALETTE, shadeOf } from '../theme/palette';
import { hoverTip } from './hoverTip';
import { SheetIcon } from './SheetIcon';
import { SaveButton } from './TextEntry';
import { useSheetGuard } from './unsavedGuard';

export interface ColorPickerProps {
  value: string | null | undefined;
  onChange: (key: string | null) => void;
  allowNone?: boolean;
  keys?: readonly string[];
  labels?: Record<string, string>;
  under?: Record<string, string>;
}

const fill = (key: string) => {
  const s = shadeOf(key);
  const stops = s.gradient && s.gradient.length > 1 ? s.gradient : [s.main, s.ink];
  return { backgroundColor: s.main, backgroundImage: `linear-gradient(135deg, ${stops.join(', ')})` };
};

export function ColorPicker({ value, onChange, allowNone, keys = COLOR_KEYS, labels, under }: ColorPickerProps) {
  const t = useT();
  const name = (k: string) => labels?.[k] ?? (PALETTE[k] ? t('colorNames.' + k.replace(/^grad/, '').toLowerCase()) : k);
  const cell = (key: string | null) => {
    const on = key === (value ?? null);
    const label = key === null ? t('task.noColor') : name(key);
    const swatch = (
      <Pressable key={key ?? '-'} accessibilityRole="radio" aria-label={label} accessibilityLabel={label} aria-checked={on}
        accessibilityState={{ checked: on }} onPress={() => onChange(key)} {...hoverTip(label)}
        style={[{ width: 40, height: 40, borderRadius: 20, alignItems: 'center', justifyContent: 'center', borderWidth: on ? 3 : 1, borderColor: on ? INK.primary : INK.border },
          key === null ? { backgroundColor: '#FFFFFF' } : fill(key)] as never}>
        {key === null ? <SheetIcon name="ban-outline" size={22} color={INK.icon} /> : on ? <SheetIcon name="checkmark" size={18} color={shadeOf(key).text} /> : null}
      </Pressable>
    );
    if (!labels && !under) return swatch;
    return (
      <View key={key ?? '-'} style={{ width: labels ? 76 : 44, alignItems: 'center', gap: 4 }}>
        {swatch}
        {labels ? <Text numberOfLines={2} style={{ fontSize: 12, color: INK.primary, textAlign: 'center' }}>{label}</Text> : null}
        {under && key !== null && under[key] ? cellUnder(under[key]) : null}
      </View>
    );
  };
  const cellUnder = (k: string) => (
    <View style={[{ width: 40, height: 40, borderRadius: 20, borderWidth: 1, borderColor: INK.border }, fill(k)] as never}
      aria-label={name(k)} {...hoverTip(name(k))} />
  );
  return (
    <View accessibilityRole="radiogroup" style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 10, justifyContent: 'center' }}>
      {allowNone ? cell(null) : null}
      {keys.map((k) => cell(k))}
    </View>
  );
}

/** One picker per row of keys and a save button; counts as an unsaved editor of its sheet while changed. */
export function ColorChoice({ value, rows, onSave }: { value: string | null | undefined; rows?: readonly (readonly string[])[]; onSave: (key: string) => void }) {
  const [choice, setChoice] = useState<string | null | undefined>(value);
  const changed = !!choice && choice !== value;
  const save = () => { if (choice) onSave(choice); };
  useSheetGuard(changed, save);
  const list = rows && rows.length ? rows : [COLOR_KEYS];
  return (
    <View style={{ gap: 10 }}>
      {list.map((r, i) => (
        <ColorPicker key={i} value={choice} keys={r.length ? r : COLOR_KEYS} onChange={(k) => { if (k) setChoice(k); }} />
      ))}
      <SaveButton onPress={save} disabled={!changed} />
    </View>
  );
}
