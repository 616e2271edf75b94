// The quick way to write a task from anywhere: text, optional title, the place.
import { useEffect, useMemo, useRef, useState } from 'react';
import { Text, View } from 'react-native';
import { setOtherModalOpen } from '../../../modals/registry';
import { INBOX_ID } from '../../../store/initial';
import { useStore } from '../../../store/store';
import { INK } from '../../../theme/palette';
import { byId } from '../../common';
import { viewOnlyListIds } from '../../install';
import { visibleCategories } from '../../lists';
import { isSingleCard } from '../../listTypes';
import { addTaskWithDue, createTask, cleanTitle } from '../../tasks';
import { InfoLine } from '../../../alerts/InfoButton';
import { openWhen } from '../../../reminders/editorRequests';
import { alertsOnPatch } from '../../../reminders/answers';
import { SavePlacePicker } from '../lists/SavePlacePicker';
import { DictationButton, type DictationControl } from './DictationButton';
import { Btn, Glyph } from '../plain';
import { OptionsSheet } from '../../../kit/OptionsSheet';
import { TextInput } from '../rn';
import { playSound } from '../sounds';
import { acceptText } from './WritingBar';
import { TaskTitleInput } from './TaskTitleInput';

export const SAVED_NOTICE_MS = 2000;
export const REMINDER_DELAY_MS = 450;

export function NewTaskPopup({ visible, onClose, placeable, listId }: { visible: boolean; onClose: () => void; placeable?: boolean; listId?: string }) {
  const { t, state, update, updateSettings, notify, categoryName } = useStore();
  const [text, setText] = useState('');
  const [title, setTitle] = useState('');
  const [chosen, setChosen] = useState<string | null>(null);
  const [voice, setVoice] = useState(false);
  const dictation = useRef<DictationControl | null>(null);
  useEffect(() => {
    if (!visible) return;
    setText('');
    setTitle('');
    setChosen(null);
    setOtherModalOpen(true, 'newTask');
    return () => setOtherModalOpen(false, 'newTask');
  }, [visible]);
  const offered = useMemo(() => {
    const ro = viewOnlyListIds(state);
    return visibleCategories(state).filter((l) => !l.isInbox && !l.archivedAt && !l.recurring && !isSingleCard(l) && !ro.has(l.id) && !(l as { shareTask?: unknown }).shareTask);
  }, [state]);
  if (!visible) return null;
  const target: string = listId ?? (placeable && chosen ? chosen : INBOX_ID);
  const can = !!text.trim() || !!cleanTitle(title);
  const list = byId(state.categories, target);
  const named = !!(listId || (placeable && chosen));
  const savedNotice = () => notify(named && list ? t('x148e.savedIn', { name: categoryName(list) }) : t('tasksTab.addedToInbox'), 'flash', SAVED_NOTICE_MS);
  const addText = (body: string) => {
    if ((!body.trim() && !cleanTitle(title)) || !list) return;
    playSound('confirm');
    update((s) => createTask(s, target, body, null, null, title).state);
    onClose();
    savedNotice();
  };
  // While dictating, dictation is finished first and its final text is added.
  const add = () => (voice && dictation.current ? dictation.current.finish(addText) : addText(text));
  const bell = () => {
    const on = alertsOnPatch(state.settings);
    if (on) updateSettings(on);
    if (!can || !list) return;
    const [body, ttl] = [text, title];
    onClose();
    openWhen(
      {
        title: cleanTitle(ttl) || body.trim().split('\n')[0],
        onSave: (due, saved) => {
          playSound('confirm');
          update((s) => addTaskWithDue(s, target, body, due, { keys: saved.keys, custom: saved.custom }, null, null, ttl));
          savedNotice();
        },
      },
      REMINDER_DELAY_MS,
    );
  };
  return (
    <OptionsSheet visible title={t('tasksTab.newTask')} onClose={onClose}>
      <InfoLine title={t('tasksTab.newTask')} body={t('tasksTab.newTaskHint')} />
      {placeable && !listId ? (
        <SavePlacePicker options={offered.map((l) => ({ id: l.id, name: categoryName(l) }))} value={chosen} onChange={setChosen}
          autoLabel={t('x148e.autoPlaceItem')} pickLabel={t('x148e.pickList')} />
      ) : null}
      <View style={{ borderWidth: 1, borderColor: INK.border, borderRadius: 14, padding: 8, gap: 6 }}>
        <TextInput
          aria-label={t('category.addPlaceholder')}
          placeholder={t('category.addPlaceholder')}
          autoFocus
          multiline
          value={text}
          onChangeText={(v: string) => setText((p) => acceptText(p, v))}
          onKeyPress={(e) => {
            if (e.nativeEvent.key === 'Enter' && e.nativeEvent.shiftKey) {
              e.preventDefault?.();
              add();
            }
          }}
          style={{ minHeight: 92, fontSize: 16, padding: 6 } as never}
        />
        <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }}>
          <View style={{ flex: 1 }}>
            <TaskTitleInput value={title} onChange={setTitle} onShiftEnter={add} />
          </View>
          <DictationButton value={text} onText={(v) => setText((p) => acceptText(p, v))} onActive={setVoice} ctl={dictation} />
          <Btn label={t('alerts.bell')} onPress={bell} style={{ width: 38, height: 38, borderRadius: 11, backgroundColor: '#5BA4E6', opacity: can ? 1 : 0.45 }}>
            <Glyph name="notifications" color="#FFFFFF" size={21} />
          </Btn>
          <Btn label={t('category.add')} disabled={!can && !voice} onPress={add} style={{ width: 38, height: 38, borderRadius: 11, backgroundColor: '#9BE3B0' }}>
            <Text style={{ fontSize: 22, color: '#14532D', fontWeight: '700' }}>{'\u2713'}</Text>
          </Btn>
        </View>
      </View>
    </OptionsSheet>
  );
}
