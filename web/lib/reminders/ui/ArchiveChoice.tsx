// The options of a reminder card: edit it, or move only its next occurrence
// or the whole item to the archive.
import { useState } from 'react';
import { showAlert } from '../../alerts/queue';
import { useStore } from '../../store/store';
import { archiveOccurrence } from '../answers';
import { archiveItem } from '../recurringLists';
import type { UpcomingOccurrence } from '../upcomingList';
import { OptionsSheet } from '../../kit/OptionsSheet';
import { OptionRow } from '../../kit/SheetRows';

export function ArchiveChoice({ occ, name, onEdit, onClose }: { occ: UpcomingOccurrence; name: string; onEdit: () => void; onClose: () => void }) {
  const { t, update, notify, store } = useStore();
  const [asking, setAsking] = useState(false);
  const kind = occ.isList && occ.listId ? 'list' : 'task';
  const id = kind === 'list' ? occ.listId! : occ.taskId;

  const onlyNext = () => {
    onClose();
    if (update((s) => archiveOccurrence(s, occ.taskId, occ.at))) notify(t('remScreen.archivedOcc'), 'archive-outline');
  };
  const whole = () => {
    onClose();
    const r = archiveItem(store.getState(), kind, id);
    if (!update(() => r.state)) return;
    if (occ.isRule && r.hadFuture) showAlert(t('remScreen.moved'), t('remScreen.archivedWhole'), [{ text: t('remind.gotIt') }]);
    else notify(t('remScreen.moved'), 'archive-outline');
  };

  return (
    <OptionsSheet visible title={asking ? t('remScreen.archiveWhat') : name} onClose={onClose}>
      {asking ? (
        <>
          <OptionRow icon="play-skip-forward" label={t('remScreen.onlyNext')} onPress={onlyNext} />
          <OptionRow icon="archive-outline" label={occ.isList && occ.isRule ? t('remScreen.wholeList') : t('remScreen.wholeReminder')} onPress={whole} />
        </>
      ) : (
        <>
          <OptionRow icon="notifications" label={t('remScreen.editReminder')} onPress={onEdit} />
          <OptionRow icon="archive-outline" label={t('remind.archive')} onPress={() => setAsking(true)} />
        </>
      )}
    </OptionsSheet>
  );
}
