// Draws whichever files dialog is open.
import { closeFilesDialog, useFilesDialog } from './dialogs';
import { NotesDialog } from './NotesDialog';
import { PdfPagesEditor } from './PdfPagesEditor';
import { ShareDialog } from './ShareDialog';
import { useFiles } from '../useFiles';

export function FilesDialogsHost() {
  const d = useFilesDialog();
  const files = useFiles();
  if (!d) return null;
  if (d.kind === 'pages') return <PdfPagesEditor key={d.cardId} cardId={d.cardId} onClose={closeFilesDialog} />;
  if (d.kind === 'notes') return <NotesDialog cardId={d.cardId} onClose={closeFilesDialog} />;
  const card = files.cards[d.cardId];
  return card ? <ShareDialog card={card} onClose={closeFilesDialog} /> : null;
}
