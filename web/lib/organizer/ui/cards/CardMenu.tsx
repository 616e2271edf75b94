// The menu of a smart card: pin or leave History, rename, star, the bookkeeping
// supplier's details, colour, done, lead to client, move, archive and delete. Rows close the sheet; what they open follows a moment later.
import { useState } from 'react';
import { View } from 'react-native';
import { showAlert } from '../../../alerts/queue';
import { archiveAny } from '../../../archive';
import { starItem } from '../../../favourites';
import { acctCoreOf } from '../../../acct/cores';
import { openAcct } from '../../../acct/guard';
import { ColorChoice } from '../../../kit/ColorPicker';
import { NameDialog } from '../../../kit/NameDialog';
import { OptionsSheet } from '../../../kit/OptionsSheet';
import { HeaderButton } from '../../../kit/SheetRows';
import { useStore } from '../../../store/store';
import type { Category, SmartCard } from '../../../store/types';
import { COLOR_KEYS } from '../../../theme/palette';
import { trashFolder } from '../../../trash';
import { byId, ITEM } from '../../common';
import { canHoldCard, cardTypeOf, DONE_CARD_KEYS, hideRecentFolder, leadToClient, moveCardToList, patchFolder, renameCardChecked, setFolderDone } from '../../smartCards';
import { ListPickerSheet } from '../lists/ListPickerSheet';
import { SheetRow } from '../plain';
import { HomePinRow } from '../HomePinRow';
import { playSound } from '../sounds';

export const CARD_ROW_DELAY = 400;

type Open = null | 'rename' | 'move';

export interface CardMenuProps {
  card: SmartCard;
  category: Category;
  onClose: () => void;
  /** Opened from the home favourites. */
  onHomeFav?: boolean;
  /** Opened from History. */
  onRecent?: boolean;
}

export function CardMenu({ card, category, onClose, onHomeFav, onRecent }: CardMenuProps) {
  const { t, state, update, notify, folderName, categoryName, categoryColor, folderNameTaken } = useStore();
  const [section, setSection] = useState<'color' | null>(null);
  const [open, setOpen] = useState<Open>(null);
  const [hidden, setHidden] = useState(false);
  const f = byId(state.folders, card.id) ?? card;
  const list = byId(state.categories, f.categoryId) ?? category;
  const type = cardTypeOf(state, f);
  const name = folderName(f);
  const acct = !!f.acctKind;
  const swap = (next: Open) => {
    setHidden(true);
    setTimeout(() => setOpen(next), CARD_ROW_DELAY);
  };
  const later = (fn: () => void) => {
    onClose();
    setTimeout(fn, CARD_ROW_DELAY);
  };

  if (open === 'rename')
    return (
      <NameDialog visible title={t('contacts.renameTitle')} placeholder={t('listTypes.' + type + '.placeholder')} initial={name} maxLength={200}
        confirmLabel={t('menu.save')} onClose={onClose} taken={(v) => v !== name && folderNameTaken(v, f.id)}
        onConfirm={(v) => update((s) => renameCardChecked(s, f.id, v, name))} />
    );
  if (open === 'move')
    return (
      <ListPickerSheet title={name} heading={t('smartCards.moveTitle')} hint={t('smartCards.moveHint')} exceptId={list.id}
        allow={(l) => canHoldCard(state, 'contact', l)} onClose={onClose}
        onPick={(id) => {
          onClose();
          const target = byId(state.categories, id);
          update((s) => moveCardToList(s, f.id, id));
          playSound('create');
          if (target) notify(t('smartCards.moved', { name: categoryName(target) }), 'swap-horizontal');
        }} />
    );
  if (hidden) return null;

  const rows = [];
  if (onHomeFav) {
    rows.push(<HomePinRow key="pin" itemKey={ITEM.card(f.id)} onClose={onClose} />);
  }
  if (onRecent)
    rows.push(
      <SheetRow key="recent" label={t('recent.remove')} icon="time-outline"
        onPress={() => {
          onClose();
          update((s) => hideRecentFolder(s, f.id));
        }} />,
    );
  if (list.defaultKey !== 'courses')
    rows.push(
      <SheetRow key="star" label={f.starred ? t('contacts.unstar') : t('contacts.star')} icon={f.starred ? 'star' : 'star-outline'}
        onPress={() => {
          onClose();
          const r = starItem(state, ITEM.card(f.id), !f.starred);
          if (r.refusal) notify(t(r.refusal.message, r.refusal.params as Record<string, string>), 'star-outline');
          else update(() => r.state);
        }} />,
    );
  const core = f.acctKind === 'supplier' ? acctCoreOf(state, f.id) : undefined;
  if (core)
    rows.push(<SheetRow key="supDetails" label={t('x17acct.supDetails')} icon="business-outline" onPress={() => later(() => openAcct({ kind: 'suppliers', coreId: core.id, edit: f.id }))} />);
  rows.push(<SheetRow key="color" label={t('menu.color')} icon="color-palette-outline" onPress={() => setSection((x) => (x === 'color' ? null : 'color'))} />);
  if (section === 'color')
    rows.push(
      <View key="colors" style={{ paddingHorizontal: 8 }}>
        <ColorChoice value={f.color || categoryColor(list)} rows={[COLOR_KEYS]}
          onSave={(k) => {
            // The list's own colour is no colour of the card's.
            update((s) => patchFolder(s, f.id, { color: k === categoryColor(list) ? undefined : k }));
            setSection(null);
          }} />
      </View>,
    );
  if (DONE_CARD_KEYS.includes(list.defaultKey ?? ''))
    rows.push(
      <SheetRow key="done" label={f.doneAt ? t('listTypes.' + type + '.unmarkDone') : t('listTypes.' + type + '.markDone')} icon="checkmark"
        onPress={() => {
          onClose();
          if (!f.doneAt) playSound('done');
          update((s) => setFolderDone(s, f.id, !f.doneAt));
        }} />,
    );
  if (list.defaultKey === 'leads')
    rows.push(
      <SheetRow key="toClient" label={t('contacts.toClient')} icon="person-add"
        onPress={() => {
          onClose();
          const r = leadToClient(state, f.id);
          if (r.refusal || r.state === state) notify(t('contacts.noClientsList'), 'information-circle-outline');
          else {
            update(() => r.state);
            notify(t('contacts.toClientDone'), 'person-add');
          }
        }} />,
    );
  if (!acct) rows.push(<SheetRow key="move" label={t('smartCards.moveTo')} icon="swap-horizontal" onPress={() => swap('move')} />);
  rows.push(
    <SheetRow key="arch" label={t('menu.archive')} icon="archive-outline"
      onPress={() => {
        onClose();
        update((s) => archiveAny(s, 'card', f.id, f.categoryId));
        notify(t('x109c.archived'), 'archive-outline');
      }} />,
  );
  rows.push(
    <SheetRow key="del" label={acct ? t('menu.delete') : t('listTypes.' + type + '.deleteItem')} icon="trash-outline" tone="danger"
      onPress={() =>
        later(() =>
          showAlert(t('menu.deleteNamed', { name }), t('menu.confirmDeleteCard'), [
            { text: t('menu.cancel'), style: 'cancel' },
            { text: t('menu.delete'), style: 'destructive', onPress: () => (update((s) => trashFolder(s, f.id, name)), notify(t('trash.moved'))) },
          ]),
        )
      } />,
  );
  return (
    <OptionsSheet visible title={name} onClose={onClose}
      headerExtra={f.acctKind === 'staff' ? null : <HeaderButton label={t('extra.change')} onPress={() => swap('rename')} />}>
      {rows}
    </OptionsSheet>
  );
}
