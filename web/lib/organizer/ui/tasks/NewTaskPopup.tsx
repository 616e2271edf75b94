// The quick way to write a task from anywhere: text, optional title, the place.
import { useEffect, useMemo, useState } from 'react';
import { Text, View } from 'react-native';
import { setOtherModalOpen } from '../../../modals/registry';
import { INBOX_ID } from '../../../store/initial';
import { useStore } from '../../../store/store';
import { INK } from '../../../theme/palette';
import { byId } from '../../common';
import { viewOnlyListIds } from '../../install';
import { visibleCategories } from '../../lists';
import { isSingleCard } from '../../listTypes';
import { createTask, cleanTitle } from '../../tasks';
import { Btn, Note, SheetRow } from '../plain';
import { OptionsSheet } from '../../../kit/OptionsSheet';
import { TextInput } from '../rn';
import { playSound } from '../sounds';
import { acceptText } from './WritingBar';
import { TaskTitleInput } from './TaskTitleInput';

export const SAVED_NOTICE_MS = 2000;

export function NewTaskPopup({ visible, onClose, placeable, listId }: { visible: boolean; onClose: () => void; placeable?: boolean; listId?: string }) {
  const { t, state, update, notify, categoryName } = useStore();
  const [text, setText] = useState('');
  const [title, setTitle] = useState('');
  const [chosen, setChosen] = useState<string | null>(null);
  const [picking, setPicking] = useState(false);
  useEffect(() => {
    if (!visible) return;
    setText('');
    setTitle('');
    setChosen(null);
    setPicking(false);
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
  const add = () => {
    if (!can || !byId(state.categories, target)) return;
    playSound('confirm');
    update((s) => createTask(s, target, text, null, null, title).state);
    onClose();
    const list = byId(state.categories, target);
    const named = listId || (placeable && chosen);
    notify(named && list ? t('x148e.savedIn', { name: categoryName(list) }) : t('tasksTab.addedToInbox'), 'flash', SAVED_NOTICE_MS);
  };
  const chosenList = chosen ? byId(state.categories, chosen) : undefined;
  return (
    <OptionsSheet visible title={t('tasksTab.newTask')} onClose={onClose}>
      <Note>{t('x104c.info')}</Note>
      {placeable && !listId ? (
        <View style={{ gap: 4 }}>
          <Text style={{ fontSize: 14, color: INK.primary, paddingHorizontal: 8 }}>{chosenList ? t('x148e.savedIn', { name: categoryName(chosenList) }) : t('x148e.autoPlaceItem')}</Text>
          <SheetRow label={t('x148e.pickList')} onPress={() => setPicking((x) => !x)} />
          {picking
            ? offered.map((l) => (
                <View key={l.id} style={{ paddingStart: 16 }}>
                  <SheetRow label={categoryName(l)} selected={l.id === chosen} onPress={() => setChosen((c) => (c === l.id ? null : l.id))} />
                </View>
              ))
            : null}
        </View>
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
          <Btn label={t('category.add')} disabled={!can} onPress={add} style={{ width: 38, height: 38, borderRadius: 11, backgroundColor: '#9BE3B0' }}>
            <Text style={{ fontSize: 22, color: '#14532D', fontWeight: '700' }}>{'\u2713'}</Text>
          </Btn>
        </View>
      </View>
    </OptionsSheet>
  );
}
