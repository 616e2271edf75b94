// Opening a card's document: its bytes must be here and readable first.
import { showAlert } from '../../alerts/queue';
import { nav } from '../../wide/nav';
import { readLocal } from '../bytes';
import { touchCard } from '../changes';
import { NotPdfError, ensureLocal, type LocalFile } from '../ensure';
import { pdfLocked } from '../pdfFacts';
import { setFiles } from '../store';
import type { FileCard } from '../types';

type T = (key: string, params?: Record<string, string | number>) => string;
export const TOUCH_DELAY = 450;

/** The document's address, or null after telling the user why it cannot be opened. */
export async function readyToOpen(t: T, card: FileCard): Promise<LocalFile | null> {
  let local: LocalFile | null;
  try {
    local = await ensureLocal(card);
  } catch (e) {
    showAlert(t('x134a.files'), t(e instanceof NotPdfError ? 'x150f.onlyPdf' : 'x148f.errMissing'), [{ text: t('x98.gotIt') }]);
    return null;
  }
  if (!local) {
    showAlert(t('x134a.files'), t('x148f.errMissing'), [{ text: t('x98.gotIt') }]);
    return null;
  }
  const f = card.files[0];
  const bytes = await readLocal(f.hash, f.kind);
  if (bytes && (await pdfLocked(bytes, f.hash))) {
    showAlert(t('x134a.files'), t('x143s.lockedPdf'), [{ text: t('x98.gotIt') }]);
    return null;
  }
  return local;
}

export async function openCard(t: T, card: FileCard): Promise<void> {
  setTimeout(() => setFiles((s) => touchCard(s, card.id)), TOUCH_DELAY);
  if (await readyToOpen(t, card)) nav.push('/fileview?id=' + encodeURIComponent(card.id));
}
