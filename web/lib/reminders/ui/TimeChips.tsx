// Up to three times of the day as chips: each can be typed over, removed
// (not the last one) or added to.
import { useEffect, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { TextInput } from './rn';
import { showAlert } from '../../alerts/queue';
import { useStore } from '../../store/store';
import { addChip, removeChip, setChip } from '../routine';
import { TIME_RE } from '../stamps';
import { ACCENT, INK, MUTED } from './parts';

function ChipField({ time, index, onSet, onRemove, canRemove }: { time: string; index: number; onSet: (v: string) => void; onRemove: () => void; canRemove: boolean }) {
  const { t } = useStore();
  const [text, setText] = useState(time);
  useEffect(() => setText(time), [time]);
  const label = t('remind.timeField', { n: index + 1 });
  const removeLabel = t('remind.removeTime', { when: time });
  const done = () => {
    const v = /^\d{1,2}:\d{2}$/.test(text) ? text.padStart(5, '0') : text;
    if (TIME_RE.test(v)) onSet(v);
    else setText(time);
  };
  return (
    <View style={{ flexDirection: 'row', alignItems: 'center', backgroundColor: '#E8F0FD', borderRadius: 16, paddingStart: 8, paddingEnd: 4, gap: 2, direction: 'ltr' }}>
      <TextInput
        aria-label={label}
        title={label}
        value={text}
        maxLength={5}
        onChangeText={setText}
        onBlur={done}
        onSubmitEditing={done}
        style={{ width: 52, fontSize: 14, color: INK, paddingVertical: 5, textAlign: 'center' }}
      />
      {canRemove ? (
        <Pressable onPress={onRemove} accessibilityRole="button" aria-label={removeLabel} title={removeLabel} style={{ width: 22, height: 22, alignItems: 'center', justifyContent: 'center' }}>
          <Text style={{ fontSize: 12, color: MUTED }}>✕</Text>
        </Pressable>
      ) : null}
    </View>
  );
}

export function TimeChips({ times, onChange }: { times: string[]; onChange: (ts: string[]) => void }) {
  const { t } = useStore();
  const add = () => {
    const next = addChip(times);
    if (next === 'full') showAlert(t('remind.chipsFull'), undefined, [{ text: t('remind.gotIt') }]);
    else onChange(next);
  };
  const addLabel = t('remind.addTime');
  return (
    <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 8, alignItems: 'center', paddingVertical: 6 }}>
      {times.map((x, i) => (
        <ChipField key={x} time={x} index={i} canRemove={times.length > 1} onSet={(v) => onChange(setChip(times, x, v))} onRemove={() => onChange(removeChip(times, x))} />
      ))}
      <Pressable onPress={add} accessibilityRole="button" aria-label={addLabel} title={addLabel} style={{ width: 30, height: 30, borderRadius: 15, borderWidth: 1, borderColor: ACCENT, alignItems: 'center', justifyContent: 'center' }}>
        <Text style={{ color: ACCENT, fontSize: 18, lineHeight: 20 }}>+</Text>
      </Pressable>
    </View>
  );
}
