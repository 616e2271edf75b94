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
      onPress: () => confirm(title, t('x150f.deleteQ', { name: title }), t('menu.cancel'), t('x150f.delete'), () => setFiles((s) => trashCard(s, card.id))),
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
