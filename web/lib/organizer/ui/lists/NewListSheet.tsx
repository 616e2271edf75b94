// The new-list sheet: the folder (preselected), then the name.
import { useState } from 'react';
import { View } from 'react-native';
import { cannotDo } from '../../../alerts/cannotDo';
import { useStore } from '../../../store/store';
import { newId } from '../../common';
import { groupsSorted, setInGroup } from '../../hierarchy';
import { addCategoryChecked, wanderingBlock } from '../../lists';
import { MAX_NAME_CHARS } from '../../../store/names';
import { NameDialog } from '../../../kit/NameDialog';
import { Note, SheetRow } from '../plain';
import { playSound } from '../sounds';
import { listNameVerdict, VERDICT_TEXT } from './nameRules';

export function NewListSheet({ groupId, onClose, onCreated, recurring }: { groupId?: string; onClose: () => void; onCreated?: (id: string) => void; recurring?: boolean }) {
  const { t, state, update, groupName, listNameInGroups, listNameTaken } = useStore();
  const [folder, setFolder] = useState<string | undefined>(groupId);
  const [choosing, setChoosing] = useState(false);
  const groups = groupsSorted(state).filter((g) => !g.archivedAt);
  const current = folder ? groups.find((g) => g.id === folder) : undefined;
  const verdict = (name: string) => listNameVerdict(name, { inSameFolders: (n) => (folder ? listNameInGroups(n, [folder]) : false), usedElsewhere: (n) => listNameTaken(n) });
  const save = (name: string) => {
    if (!folder) {
      const r = wanderingBlock(state);
      if (r) {
        onClose();
        cannotDo(t as never, t(r.message, r.params as Record<string, string>), 500);
        return;
      }
    }
    const id = newId();
    update((s) => {
      const r = addCategoryChecked(s, { id, name, recurring }, folder);
      return folder && !r.refusal ? setInGroup(r.state, folder, id, true) : r.state;
    });
    playSound('create');
    onCreated?.(id);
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
