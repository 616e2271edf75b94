// The menu of a document in bookkeeping, and the moves and copies that also
// serve dropping documents on a place: refused into shared lists and, for a
// document kept outside bookkeeping, into any accounting list but general.
import { showAlert } from '../../alerts/queue';
import { openSheet, type SheetRow } from '../../places/ui/bits';
import type { StoreValue } from '../../store/store';
import { recordExternalUndo } from '../../store/undo';
import { getFiles, setFiles, cardTitle, type FileCard } from '../../files';
import type { FilePlace } from '../../files/types';
import { newFileId } from '../../files/identity';
import { liveNotes } from '../../files/notes';
import { openFilesDialog } from '../../files/ui/dialogs';
import { openCard } from '../../files/ui/openCard';
import { acctMoved } from '../guard';
import { getLedger, readyDb, type LedgerDoc } from '../ledger';
import { docFamily, placeRefusal, planCopy, planMove, planRemove, undoMove } from '../cardActions';
import { docIdOf, openDocument } from './docs';

export const MOVED_MS = 2000;
export const MOVED_EXISTS_MS = 3500;

const placeName = (st: StoreValue, place: FilePlace): string => {
  const list = st.state.categories.find((l) => l.id === place.list);
  const card = place.folder ? st.state.folders.find((f) => f.id === place.folder) : undefined;
  return [list ? st.categoryName(list) : '', card ? st.folderName(card) : ''].filter(Boolean).join(' › ');
};

function refused(st: StoreValue, ids: readonly string[], place: FilePlace): boolean {
  const files = getFiles();
  const cards = ids.map((id) => files.cards[id]).filter((c): c is FileCard => !!c);
  const why = placeRefusal(st.state, cards, place.list);
  if (!why) return false;
  const buttons: { text: string; style?: 'cancel'; onPress?: () => void }[] = [{ text: st.t('menu.ok'), style: 'cancel' }];
  if (why.define && cards.length === 1) buttons.push({ text: st.t('x17acctui.defineDoc'), onPress: () => openDocument(docIdOf(cards[0])) });
  showAlert(st.t(why.title), st.t(why.body), buttons);
  return true;
}

const countLine = (st: StoreValue, exists: number) => (exists === 1 ? st.t('x17files.exists') : st.t('x17files.existsN', { count: exists }));

/** The ledger records of the moved cards' documents, as they were before the move. */
function ledgerBefore(ids: readonly string[]): Map<string, LedgerDoc> {
  const files = getFiles();
  const docs = getLedger().docs;
  const out = new Map<string, LedgerDoc>();
  for (const id of ids) {
    const docId = files.cards[id]?.dupOf ?? id;
    if (docs[docId]) out.set(docId, docs[docId]);
  }
  return out;
}

/** Puts back what the move told the ledger (a supplier or direction taken from the target). */
function restoreLedger(before: Map<string, LedgerDoc>): void {
  const db = readyDb();
  if (!db) return;
  db.batch(() => {
    for (const [fileId, was] of before) {
      const now = getLedger().docs[fileId];
      if (!now) continue;
      const back: Record<string, unknown> = { ...was };
      for (const k of Object.keys(now)) if (!(k in back)) back[k] = undefined;
      db.putDoc({ ...(back as Partial<LedgerDoc>), fileId });
    }
  });
}

/** Moves documents to a place, with an undo step; false when refused. */
export function moveCards(st: StoreValue, ids: readonly string[], place: FilePlace): boolean {
  if (refused(st, ids, place)) return false;
  const plan = planMove(getFiles(), ids, place);
  if (plan.moved.length) {
    const ledger = ledgerBefore(plan.moved);
    setFiles(() => plan.files);
    acctMoved(plan.moved, place);
    recordExternalUndo(st.state, {
      undo: () => {
        restoreLedger(ledger);
        setFiles((f) => undoMove(f, plan));
      },
      redo: () => {
        setFiles((f) => planMove(f, plan.moved, place).files);
        acctMoved(plan.moved, place);
      },
    });
  }
  const name = placeName(st, place);
  const head = name ? st.t('x17files.movedTo', { name }) : st.t('x17files.moved');
  const text = plan.moved.length ? head + (plan.exists ? ' · ' + countLine(st, plan.exists) : '') : countLine(st, plan.exists);
  st.notify(text, 'checkmark-circle-outline', plan.exists ? MOVED_EXISTS_MS : MOVED_MS);
  return plan.moved.length > 0;
}

/** Reference copies of documents at a place; false when refused. */
export function copyCards(st: StoreValue, ids: readonly string[], place: FilePlace): boolean {
  if (refused(st, ids, place)) return false;
  const plan = planCopy(getFiles(), ids, place, newFileId);
  if (plan.copied.length) {
    setFiles(() => plan.files);
    // A copy placed in an accounting list is a placement by hand.
    acctMoved(plan.copied, place, { copy: true });
  }
  const name = placeName(st, place);
  st.notify(plan.copied.length ? st.t('x17files.copiedTo', { name }) + (plan.exists ? ' · ' + countLine(st, plan.exists) : '') : countLine(st, plan.exists), 'copy-outline', plan.exists ? MOVED_EXISTS_MS : MOVED_MS);
  return plan.copied.length > 0;
}

/** Removes the document here, or everywhere, with an undo step. */
export function removeDoc(st: StoreValue, card: FileCard, everywhere: boolean): void {
  const before = getFiles();
  const plan = planRemove(before, card.id, everywhere);
  if (!plan.trashed.length) return;
  setFiles(() => plan.files);
  const keep = plan.trashed.map((id) => before.cards[id]);
  const root = before.cards[card.dupOf ?? card.id];
  recordExternalUndo(st.state, {
    undo: () =>
      setFiles((f) => {
        const cards = { ...f.cards };
        for (const c of keep) if (c) cards[c.id] = c;
        if (root) cards[root.id] = root;
        return { ...f, cards };
      }),
    redo: () => setFiles((f) => planRemove(f, card.id, everywhere).files),
  });
  st.notify(st.t('x17files.removed'), 'trash-outline', MOVED_MS);
}

function pickList(st: StoreValue, title: string, hint: string, except: string | undefined, onPick: (list: string) => void) {
  const lists = st.state.categories.filter((l) => l.id !== except && !l.hidden && !l.coreHidden && l.acctKey !== 'toIdentify' && l.acctKey !== 'missing' && l.acctKey !== 'recent' && l.acctKey !== 'reports');
  openSheet({ title, info: hint, rows: lists.map((l) => ({ label: st.categoryName(l), glyph: 'list', onPress: () => onPick(l.id) })) });
}

function infoLines(st: StoreValue, card: FileCard): string[] {
  const f = card.files?.[0] as { name?: string; size?: number } | undefined;
  const idState = (card as { idState?: string }).idState;
  const guess = (card as { idGuess?: FilePlace | string }).idGuess;
  const lines = [
    st.t('x17files.infoFile', { name: f?.name ?? cardTitle(card) }),
    ...(typeof f?.size === 'number' ? [st.t('x17files.infoSize', { size: new Intl.NumberFormat(st.lang, { style: 'unit', unit: 'kilobyte', maximumFractionDigits: 0 }).format(Math.max(1, Math.round(f.size / 1024))) })] : []),
    card.place?.list ? st.t('x17files.infoPlace', { name: placeName(st, card.place) }) : st.t('x17files.infoInstant'),
    st.t('x17files.infoNotes', { count: liveNotes(card).length }),
  ];
  if (idState === 'pending' || idState === 'ok' || idState === 'none') lines.push(st.t('x17files.infoState', { state: st.t('x17files.idState_' + idState) }));
  if (guess && typeof guess === 'object' && guess.list) lines.push(st.t('x17files.infoGuess', { name: placeName(st, guess) }));
  return lines;
}

export function docMenuRows(st: StoreValue, card: FileCard): SheetRow[] {
  const t = st.t;
  const title = cardTitle(card);
  return [
    { label: t('x17acctui.reviewTitle'), glyph: 'files', onPress: () => openDocument(docIdOf(card)) },
    { label: t('x150f.open'), glyph: 'files', onPress: () => void openCard(t, card) },
    { label: t('x17files.notes'), glyph: 'journal', onPress: () => openFilesDialog({ kind: 'notes', cardId: card.id }) },
    { label: t('x17files.move'), glyph: 'list', onPress: () => pickList(st, t('x17files.moveTitle'), t('x17files.moveHint'), card.place?.list, (list) => moveCards(st, [card.id], { list })) },
    { label: t('x17files.copyTo'), glyph: 'copy', onPress: () => pickList(st, t('x17files.copyTitle'), t('x17files.copyHint'), card.place?.list, (list) => copyCards(st, [card.id], { list })) },
    { label: t('x17files.shareOne'), glyph: 'mail', onPress: () => openFilesDialog({ kind: 'share', cardId: card.id }) },
    { label: t('x17files.info'), glyph: 'info', onPress: () => showAlert(title, infoLines(st, card).join('\n'), [{ text: t('menu.ok') }]) },
    {
      label: t('x150f.delete'),
      glyph: 'trash',
      onPress: () => {
        if (docFamily(getFiles(), card.id).length > 1) {
          showAlert(t('x17files.multiTitle'), title, [
            { text: t('menu.cancel'), style: 'cancel' },
            { text: t('x17files.delHere'), onPress: () => removeDoc(st, card, false) },
            { text: t('x17files.delAll'), style: 'destructive', onPress: () => removeDoc(st, card, true) },
          ]);
        } else {
          showAlert(title, t('x150f.deleteQ', { name: title }), [
            { text: t('menu.cancel'), style: 'cancel' },
            { text: t('x150f.delete'), style: 'destructive', onPress: () => removeDoc(st, card, true) },
          ]);
        }
      },
    },
  ];
}

export function openDocMenu(st: StoreValue, card: FileCard): void {
  openSheet({ title: cardTitle(card), rows: docMenuRows(st, card) });
}
