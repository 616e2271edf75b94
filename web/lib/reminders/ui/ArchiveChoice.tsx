// The options of a reminder card: edit it, or move only its next occurrence
// or the whole item to the archive.
import { useState } from 'react';
import { Pressable, Text } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { useStore } from '../../store/store';
import { archiveOccurrence } from '../answers';
import { archiveItem } from '../recurringLists';
import type { UpcomingOccurrence } from '../upcomingList';
import { Glyph, type GlyphName } from './glyphs';
import { INK, LINE } from './parts';
import { SheetFrame } from './SheetFrame';

function Row({ label, icon, onPress }: { label: string; icon: GlyphName; onPress: () => void }) {
  return (
    <Pressable onPress={onPress} accessibilityRole="button" aria-label={label} title={label} style={{ flexDirection: 'row', alignItems: 'center', gap: 12, paddingVertical: 14, borderBottomWidth: 1, borderBottomColor: LINE }}>
      <Glyph name={icon} size={20} color={INK} />
      <Text style={{ fontSize: 16, color: INK, flex: 1 }}>{label}</Text>
    </Pressable>
  );
}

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
    <SheetFrame title={asking ? t('remScreen.archiveWhat') : name} closeLabel={t('remind.closeNotice')} onClose={onClose} width={460}>
      {asking ? (
        <>
          <Row label={t('remScreen.onlyNext')} icon="play-skip-forward" onPress={onlyNext} />
          <Row label={occ.isList && occ.isRule ? t('remScreen.wholeList') : t('remScreen.wholeReminder')} icon="archive-outline" onPress={whole} />
        </>
      ) : (
        <>
          <Row label={t('remScreen.editReminder')} icon="notifications" onPress={onEdit} />
          <Row label={t('remind.archive')} icon="archive-outline" onPress={() => setAsking(true)} />
        </>
      )}
    </SheetFrame>
  );
}
