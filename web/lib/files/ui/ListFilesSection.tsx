// The documents placed in a list, shown on the list's screen (documents placed
// on a smart card of the list that no longer exists show here too), and the
// documents of one smart card on the card's screen, where more can be added
// with the file chooser or by dropping files on the section.
import { View } from 'react-native';
import { AddDocsButton } from '../../acct/ui/AddDocsButton';
import { FILES_ENABLED } from '../../bridge';
import { SectionTitle } from '../../places/ui/bits';
import { useStore } from '../../store/store';
import { notOnDevice, placedFiles } from '../queries';
import { useFiles } from '../useFiles';
import { FileCardTile } from './FileCardTile';
import { FileDropZone } from './FileDropZone';

export function ListFilesSection({ listId, folderId }: { listId: string; folderId?: string }) {
  const st = useStore();
  const files = useFiles();
  if (folderId) return FILES_ENABLED ? <CardFilesSection listId={listId} folderId={folderId} /> : null;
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

function CardFilesSection({ listId, folderId }: { listId: string; folderId: string }) {
  const st = useStore();
  const files = useFiles();
  const place = { list: listId, folder: folderId };
  const cards = placedFiles(files, listId, folderId);
  return (
    <FileDropZone place={place} compact>
      <View style={{ gap: 6, paddingBottom: 4 }}>
        <View style={{ flexDirection: 'row', alignItems: 'center', justifyContent: 'space-between', gap: 8 }}>
          <SectionTitle text={st.t('x17files.docsTitle')} />
          <AddDocsButton place={place} />
        </View>
        {cards.length ? (
          <View role="list" aria-label={st.t('x17files.docsTitle')} style={{ gap: 6 }}>
            {cards.map((c) => <FileCardTile key={c.id} card={c} missing={notOnDevice(files, c)} />)}
          </View>
        ) : null}
      </View>
    </FileDropZone>
  );
}
