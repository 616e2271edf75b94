// Moves every completed task of a view to the trash in one step.
import { Text } from 'react-native';
import { showAlert } from '../../../alerts/queue';
import { useStore } from '../../../store/store';
import { INK } from '../../../theme/palette';
import { trashTasks } from '../../../trash';
import { Btn, Glyph } from '../plain';

export function DoneTrashButton({ ids }: { ids: readonly string[] }) {
  const { t, update, notify } = useStore();
  if (!ids.length) return null;
  const label = t('doneTrash.button');
  const ask = () =>
    showAlert(t('doneTrash.title'), t('doneTrash.body', { count: ids.length }), [
      { text: t('menu.cancel'), style: 'cancel' },
      {
        text: t('doneTrash.confirm'),
        style: 'destructive',
        onPress: () => {
          update((s) => trashTasks(s, ids, t('doneTrash.trashTitle', { count: ids.length })));
          notify(t('trash.moved'));
        },
      },
    ]);
  return (
    <Btn label={label} onPress={ask} style={{ flexDirection: 'row', gap: 6, alignSelf: 'flex-start', borderWidth: 1, borderColor: INK.danger, borderRadius: 10, paddingVertical: 6, paddingHorizontal: 10 }}>
      <Glyph name="trash-outline" color={INK.danger} />
      <Text style={{ color: INK.danger, fontSize: 14 }}>{label}</Text>
    </Btn>
  );
}
