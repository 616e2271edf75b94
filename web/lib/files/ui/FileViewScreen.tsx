// One card's document, full window; it goes back when the card is missing or trashed.
import { useEffect, useState } from 'react';
import { View } from 'react-native';
import { useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import { NotPdfError, ensureLocal, type LocalFile } from '../ensure';
import { cardTitle } from '../queries';
import { useFiles } from '../useFiles';
import { openFilesDialog } from './dialogs';
import { DocumentView } from './DocumentView';

export function FilePane({ id, onClose }: { id: string; onClose: () => void }) {
  const st = useStore();
  const files = useFiles();
  const card = files.cards[id];
  const hash = card?.files?.[0]?.hash;
  const [local, setLocal] = useState<LocalFile | null | 'wait'>('wait');
  useEffect(() => {
    if (!card) return;
    let gone = false;
    setLocal('wait');
    ensureLocal(card).then(
      (l) => !gone && setLocal(l),
      (e) => !gone && setLocal(e instanceof NotPdfError ? null : null),
    );
    return () => {
      gone = true;
    };
    // A new version of the document (page editing) opens afresh.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [id, hash]);
  useEffect(() => {
    if (!card || card.deletedAt) onClose();
  }, [card, onClose]);
  if (!card || local === 'wait') return <View style={{ flex: 1, backgroundColor: '#ECEEF2' }} />;
  return (
    <DocumentView
      key={hash}
      uri={local?.uri ?? null}
      kind={card.files[0]?.kind ?? 'pdf'}
      name={cardTitle(card)}
      onClose={onClose}
      onEdit={() => openFilesDialog({ kind: 'pages', cardId: id })}
      editLabel={st.t('x17files.pagesEdit')}
    />
  );
}

export function FileViewScreen({ id }: { id: string }) {
  return <FilePane id={id} onClose={() => nav.back()} />;
}
