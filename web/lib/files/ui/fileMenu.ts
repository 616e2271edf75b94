// The menu of a document card, in its fixed order.
import { showAlert } from '../../alerts/queue';
import { askName, confirm, openSheet, type SheetRow } from '../../places/ui/bits';
import type { StoreValue } from '../../store/store';
import { renameCard, setSubject, trashCard } from '../changes';
import { copyCards, moveCards } from '../../acct/ui/docMenu';
import { SUBJECT_MAX, SUBJECT_WORDS, TITLE_MAX } from '../constants';
import { cardTitle, subjectWords } from '../queries';
import { setFiles } from '../store';
import type { FileCard } from '../types';
import { openFilesDialog } from './dialogs';
import { openCard } from './openCard';
import { openReview } from '../../acct/ui/uiState';
import { isSel, selKeys, setSel } from '../../organizer/ui/dnd/selection';
import { trashMany } from '../changes';
import { getFiles } from '../store';
import { FILES_SCOPE } from './selScope';

/** A document placed in a list of an accounting core can be checked in the bookkeeping review. */
export function inAcctList(st: StoreValue, card: FileCard): boolean {
  const list = card.place ? st.state.categories.find((l) => l.id === card.place!.list) : undefined;
  return !!list?.acctKey;
}

const gotIt = (st: StoreValue) => [{ text: st.t('x98.gotIt') }];

function pickList(st: StoreValue, title: string, hint: string, except: string | undefined, onPick: (list: string) => void) {
  const lists = st.state.categories.filter((l) => l.id !== except);
  openSheet({
    title,
    info: hint,
    rows: lists.map((l) => ({ label: st.categoryName(l), glyph: 'list', onPress: () => onPick(l.id) })),
  });
}

export function fileMenuRows(st: StoreValue, card: FileCard): SheetRow[] {
  const title = cardTitle(card);
  const t = st.t;
  const rename = (heading: string, placeholder: string) =>
    askName({
      title: heading,
      initial: card.title ?? '',
      placeholder,
      confirm: t('menu.ok'),
      maxChars: TITLE_MAX,
      allowEmpty: true,
      onConfirm: (name) => setFiles((s) => renameCard(s, card.id, name)),
    });
  const rows: SheetRow[] = [
    { label: t('x150f.open'), glyph: 'files', onPress: () => void openCard(t, card) },
    { label: t('x150e.edit'), onPress: () => rename(t('x150e.edit'), t('x150e.namePh')) },
    { label: t('x17files.pagesEdit'), glyph: 'files', onPress: () => openFilesDialog({ kind: 'pages', cardId: card.id }) },
    ...(inAcctList(st, card) ? [{ label: t('x17acctui.defineDoc'), glyph: 'options', onPress: () => openReview(card.dupOf || card.id) }] : []),
    { label: t('x150f.rename'), onPress: () => rename(t('x150f.renameTitle'), t('x150f.namePlaceholder')) },
    {
      label: t('x150e.addSubject'),
      onPress: () =>
        askName({
          title: t('x150e.addSubject'),
          initial: card.subject ?? '',
          placeholder: t('x150e.addSubject'),
          confirm: t('menu.ok'),
          maxChars: SUBJECT_MAX,
          allowEmpty: true,
          check: (s) => (subjectWords(s) > SUBJECT_WORDS ? t('x150e.subjectWords') : null),
          onConfirm: (s) => setFiles((f) => setSubject(f, card.id, s)),
        }),
    },
    { label: t('x17files.notes'), glyph: 'journal', onPress: () => openFilesDialog({ kind: 'notes', cardId: card.id }) },
    {
      label: t('x17files.move'),
      glyph: 'list',
      onPress: () => pickList(st, t('x17files.moveTitle'), t('x17files.moveHint'), card.place?.list, (list) => moveCards(st, [card.id], { list })),
    },
    { label: t('x150f.send'), glyph: 'share', onPress: () => showAlert(title, t('x150f.sendUnavailable'), gotIt(st)) },
    { label: t('x151c.selectMany'), glyph: 'done', onPress: () => setSel(FILES_SCOPE, [card.id]) },
    {
      label: t('x165k.duplicate'),
      glyph: 'list',
      onPress: () =>
        pickList(st, t('x165k.dupTitle'), t('x165k.dupHint'), card.place?.list, (list) => copyCards(st, [card.id], { list })),
    },
    { label: t('x17files.shareOne'), glyph: 'mail', onPress: () => openFilesDialog({ kind: 'share', cardId: card.id }) },
    {
      label: t('x150f.delete'),
      glyph: 'trash',
      onPress: () => {
        // A card that is part of a selection takes the selected cards with it.
        const all = getFiles().cards;
        const ids = isSel(FILES_SCOPE, card.id) ? selKeys(FILES_SCOPE).filter((id) => all[id] && !all[id].deletedAt) : [card.id];
        if (ids.length > 1) return confirm(title, t('x148f.deleteManyQ', { count: ids.length }), t('menu.cancel'), t('x150f.delete'), () => setFiles((s) => trashMany(s, ids)));
        confirm(title, t('x150f.deleteQ', { name: title }), t('menu.cancel'), t('x150f.delete'), () => setFiles((s) => trashCard(s, card.id)));
      },
    },
  ];
  if (card.source === 'share' || card.sentTo?.length) {
    rows.push({
      label: t('x143s.shareLog'),
      glyph: 'mail',
      onPress: () => {
        const sent = (card.sentTo ?? []).map((r) => t('x143s.sentTo', { name: r.name ?? t('x143s.sentOther'), date: new Date(r.at).toLocaleString(st.lang) }));
        showAlert(t('x143s.shareLog'), sent.join('\n') || t('x143s.sentOther'), gotIt(st));
      },
    });
  }
  return rows;
}

export function openFileMenu(st: StoreValue, card: FileCard): void {
  openSheet({ title: cardTitle(card), rows: fileMenuRows(st, card) });
}
