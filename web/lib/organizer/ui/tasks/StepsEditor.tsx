import { useState } from 'react';
import { Text, View } from 'react-native';
import { TextInput } from '../rn';
import { showAlert } from '../../../alerts/queue';
import { MAX_STEP_CHARS } from '../../../store/initial';
import { useStore } from '../../../store/store';
import type { Task } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { addStep, deleteStep, toggleStep } from '../../tasks';
import { Btn, Glyph, TextBtn } from '../plain';
import { playSound } from '../sounds';

export function StepsEditor({ task, readOnly, autoFocus }: { task: Task; readOnly?: boolean; autoFocus?: boolean }) {
  const { t, update } = useStore();
  const [text, setText] = useState('');
  const steps = task.steps ?? [];
  const add = () => {
    if (!text.trim()) return;
    update((s) => addStep(s, task.id, text));
    setText('');
  };
  return (
    <View style={{ gap: 4 }}>
      {steps.map((st, i) => (
        <View key={st.id} style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }}>
          <Text style={{ width: 18, fontSize: 13, color: INK.placeholder }}>{i + 1}.</Text>
          <Btn
            label={st.done ? t('task.markOpen') : t('task.markDone')}
            role="checkbox"
            checked={st.done}
            disabled={readOnly}
            onPress={() => {
              if (!st.done) playSound('done');
              update((s) => toggleStep(s, task.id, st.id));
            }}
            style={{ width: 24, height: 24 }}
          >
            <Glyph name={st.done ? 'checkbox-outline' : 'square-outline'} color={st.done ? INK.done : INK.icon} />
          </Btn>
          <Text style={{ flex: 1, fontSize: 14, color: INK.primary, textDecorationLine: st.done ? 'line-through' : 'none' }}>{st.text}</Text>
          {!readOnly ? (
            <Btn
              label={t('steps.delete')}
              onPress={() =>
                showAlert(t('steps.deleteTitle'), st.text, [
                  { text: t('menu.cancel'), style: 'cancel' },
                  { text: t('menu.delete'), style: 'destructive', onPress: () => update((s) => deleteStep(s, task.id, st.id)) },
                ])
              }
              style={{ width: 24, height: 24 }}
            >
              <Glyph name="close" size={14} />
            </Btn>
          ) : null}
        </View>
      ))}
      {!readOnly ? (
        <View style={{ flexDirection: 'row', gap: 6, alignItems: 'center' }}>
          <TextInput
            aria-label={t('steps.add')}
            placeholder={t('steps.add')}
            value={text}
            autoFocus={autoFocus}
            maxLength={MAX_STEP_CHARS}
            onChangeText={setText}
            onSubmitEditing={add}
            style={{ flex: 1, borderWidth: 1, borderColor: INK.border, borderRadius: 8, padding: 6, fontSize: 14 } as never}
          />
          <TextBtn label={t('menu.add')} disabled={!text.trim()} onPress={add} />
        </View>
      ) : null}
    </View>
  );
}
