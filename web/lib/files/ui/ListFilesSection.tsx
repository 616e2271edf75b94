// The documents placed in a list, shown on the list's screen; documents placed
// on a smart card of the list that no longer exists show here too.
import { View } from 'react-native';
import { SectionTitle } from '../../places/ui/bits';
import { useStore } from '../../store/store';
import { notOnDevice } from '../queries';
import { useFiles } from '../useFiles';
import { FileCardTile } from './FileCardTile';

export function ListFilesSection({ listId }: { listId: string }) {
  const st = useStore();
  const files = useFiles();
  const folderIds = new Set((st.state.folders ?? []).map((f: { id: string }) => f.id));
  const cards = Object.values(files.cards)
    .filter((c) => !c.deletedAt && c.place?.list === listId && (!c.place.folder || !folderIds.has(c.place.folder)))
    .sort((a, b) => (b.createdAt ?? '').localeCompare(a.createdAt ?? ''));
  if (!cards.length) return null;
  return (
    <View role="list" aria-label={st.t('x17files.docsTitle')} style={{ gap: 6, paddingHorizontal: 8, paddingBottom: 8 }}>
      <SectionTitle text={st.t('x17files.docsTitle')} />
      {cards.map((c) => <FileCardTile key={c.id} card={c} missing={notOnDevice(files, c)} />)}
    </View>
  );
}
