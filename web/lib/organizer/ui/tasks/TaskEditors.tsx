// The description editor of the action sheet and the update sheet.
import { useState } from 'react';
import { Text, View } from 'react-native';
import { TextInput } from '../rn';
import { MAX_UPDATE_CHARS, MAX_WORDS } from '../../../store/initial';
import { useStore } from '../../../store/store';
import type { Task } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { addUpdate, countWords, setText, taskDescription } from '../../tasks';
import { Note, TextBtn } from '../plain';
import { OptionsSheet } from '../../../kit/OptionsSheet';

const field = { borderWidth: 1, borderColor: INK.border, borderRadius: 10, padding: 10, fontSize: 15, minHeight: 110 } as never;

export function DescriptionEditor({ task, onClose }: { task: Task; onClose: () => void }) {
  const { t, update } = useStore();
  const start = taskDescription(task) || task.text;
  const [text, setTextV] = useState(start);
  const changed = text.trim() !== start.trim() && !!text.trim();
  return (
    <OptionsSheet visible title={t('task.edit')} onClose={onClose}>
      <TextInput
        aria-label={t('task.text')}
        multiline
        autoFocus
        value={text}
        onChangeText={(v) => {
          if (countWords(v) <= MAX_WORDS) setTextV(v);
        }}
        style={field}
      />
      <Note>{t('category.words', { count: countWords(text) })}</Note>
      <View style={{ flexDirection: 'row', justifyContent: 'flex-end' }}>
        <TextBtn
          label={t('task.save')}
          tone="primary"
          disabled={!changed}
          onPress={() => {
            update((s) => setText(s, task.id, text));
            onClose();
          }}
        />
      </View>
    </OptionsSheet>
  );
}

export function UpdateSheet({ task, onClose }: { task: Task; onClose: () => void }) {
  const { t, update } = useStore();
  const [text, setTextV] = useState('');
  return (
    <OptionsSheet visible title={t('taskx.updateTitle')} onClose={onClose}>
      <Text numberOfLines={3} style={{ fontSize: 14, color: '#444444' }}>
        {task.text}
      </Text>
      <TextInput aria-label={t('taskx.updatePlaceholder')} placeholder={t('taskx.updatePlaceholder')} multiline autoFocus value={text} onChangeText={(v) => setTextV(v.slice(0, MAX_UPDATE_CHARS))} style={field} />
      <View style={{ flexDirection: 'row', alignItems: 'center', justifyContent: 'space-between' }}>
        <Note>{`${text.length}/${MAX_UPDATE_CHARS}`}</Note>
        <TextBtn
          label={t('task.save')}
          tone="primary"
          disabled={!text.trim()}
          onPress={() => {
            update((s) => addUpdate(s, task.id, text));
            onClose();
          }}
        />
      </View>
    </OptionsSheet>
  );
}
