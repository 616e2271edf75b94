// The new-list sheet: the folder (preselected), then the name. In recurring
// mode the repetition editor follows and becomes the list's anchor.
import { useState } from 'react';
import { View } from 'react-native';
import { cannotDo } from '../../../alerts/cannotDo';
import { useStore } from '../../../store/store';
import { newId, type Refusal } from '../../common';
import { groupsSorted } from '../../hierarchy';
import { collapse, MAX_NAME_CHARS } from '../../../store/names';
import { openRepeat } from '../../../reminders/editorRequests';
import { setListRepeat } from '../../tasks';
import { NameDialog } from '../../../kit/NameDialog';
import { Note, SheetRow } from '../plain';
import { playSound } from '../sounds';
import { listNameVerdict, VERDICT_TEXT } from './nameRules';
import { saveNewList } from './newListSave';

/** The repetition editor of a new recurring list opens once the dialog has gone. */
export const REPEAT_EDITOR_DELAY_MS = 450;

export function NewListSheet({ groupId, onClose, onCreated, recurring }: { groupId?: string; onClose: () => void; onCreated?: (id: string) => void; recurring?: boolean }) {
  const { t, state, update, store, groupName, listNameInGroups, listNameTaken } = useStore();
  const [folder, setFolder] = useState<string | undefined>(groupId);
  const [choosing, setChoosing] = useState(false);
  const groups = groupsSorted(state).filter((g) => !g.archivedAt);
  const current = folder ? groups.find((g) => g.id === folder) : undefined;
  const checks = { inSameFolders: (n: string) => (folder ? listNameInGroups(n, [folder]) : false), usedElsewhere: (n: string) => listNameTaken(n) };
  const verdict = (name: string) => listNameVerdict(name, checks);
  const save = (name: string) => {
    const id = newId();
    let refused: { refusal?: Refusal } | null = null;
    update((s) => {
      const r = saveNewList(s, { id, name, folder, recurring }, checks);
      refused = r.ok ? null : { refusal: r.refusal };
      return r.state;
    });
    const no = refused as { refusal?: Refusal } | null;
    if (no) {
      // The dialog stays with the typed name, so a folder can be chosen instead.
      if (no.refusal) cannotDo(t as never, t(no.refusal.message, no.refusal.params as Record<string, string>), 500);
      return;
    }
    onClose();
    playSound('create');
    onCreated?.(id);
    if (recurring) {
      const text = collapse(name);
      // The sheet is gone by then: the repetition is stored through the store itself.
      openRepeat({ title: text, list: true, onSave: (plan) => store.update((s) => setListRepeat(s, id, text, plan)) }, REPEAT_EDITOR_DELAY_MS);
    }
  };
  return (
    <NameDialog
      visible
      title={recurring ? t('x159a.newRecurringList') : t('home.newListTitle')}
      placeholder={t('x96.shortName')}
      maxLength={MAX_NAME_CHARS}
      confirmLabel={t('menu.save')}
      validate={(name) => {
        const key = VERDICT_TEXT[verdict(name)];
        return key ? t(key) : null;
      }}
      taken={(name) => verdict(name) === 'duplicate'}
      onConfirm={save}
      closeOnConfirm={false}
      onClose={onClose}
      extra={
        <View style={{ gap: 2 }}>
          <Note>{t('x96.nameRule')}</Note>
          <SheetRow label={current ? t('groups.inGroup', { name: groupName(current) }) : t('groups.inNone')} note={'\u25BE'} onPress={() => setChoosing((x) => !x)} />
          {!folder ? <Note>{t('x164b.noFolderNote')}</Note> : null}
          {choosing
            ? [
                <SheetRow key="none" label={t('groups.inNone')} selected={!folder} onPress={() => (setFolder(undefined), setChoosing(false))} />,
                ...groups.map((g) => <SheetRow key={g.id} label={groupName(g)} selected={g.id === folder} onPress={() => (setFolder(g.id), setChoosing(false))} />),
              ]
            : null}
        </View>
      }
    />
  );
}
