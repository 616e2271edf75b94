// The cards of a contact or purchase list, open ones first, with the new-card button.
import { useMemo, useState } from 'react';
import { Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import type { Category } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { cardTypeKey, isPurchaseList, listType } from '../../listTypes';
import { addContactCard, addContactFolder, DONE_CARD_KEYS, foldersOf, sortContacts, updateClient } from '../../smartCards';
import { NameDialog } from '../../../kit/NameDialog';
import { SheetRow, TextBtn } from '../plain';
import { playSound } from '../sounds';
import { CardForm } from './CardForm';
import { CardMenu } from './CardMenu';
import { SmartCardRow } from './SmartCardRow';

export const CONTACTS_PAGE = 10;

export function ContactsSection({ category }: { category: Category }) {
  const { t, state, update } = useStore();
  const purchase = isPurchaseList(category);
  const type = purchase ? 'suppliers' : cardTypeKey(category.defaultKey ?? 'clients');
  const [shown, setShown] = useState(CONTACTS_PAGE);
  const [adding, setAdding] = useState(false);
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const [doneOpen, setDoneOpen] = useState(false);
  const cards = useMemo(() => {
    const all = foldersOf(state, category.id).filter((f) => !f.archivedAt && !f.coreHidden && (!purchase || !!f.client));
    return sortContacts(state, all);
  }, [state, category.id, purchase]);
  const doneKind = DONE_CARD_KEYS.includes(type);
  const open = doneKind ? cards.filter((c) => !c.doneAt) : cards;
  const done = doneKind ? cards.filter((c) => !!c.doneAt).sort((a, b) => String(b.doneAt).localeCompare(String(a.doneAt))) : [];
  const newLabel = purchase ? t('suppliers.new') : t('listTypes.' + type + '.newItem');
  const full = purchase || !!listType(category)?.fullForm;
  const menuCard = menuFor ? cards.find((c) => c.id === menuFor) : undefined;
  return (
    <View style={{ gap: 6 }}>
      <View style={{ flexDirection: 'row', justifyContent: 'flex-end' }}>
        <TextBtn label={newLabel} tone="primary" onPress={() => setAdding(true)} />
      </View>
      {open.slice(0, shown).map((f) => (
        <SmartCardRow key={f.id} folder={f} category={category} onOptions={() => setMenuFor(f.id)} />
      ))}
      {open.length > shown ? <TextBtn label={t('category.more')} onPress={() => setShown((n) => n + CONTACTS_PAGE)} /> : null}
      {done.length ? (
        <>
          <SheetRow label={`${t('listTypes.' + type + '.doneTitle')} · ${done.length}`} note={doneOpen ? '\u25B4' : '\u25BE'} onPress={() => setDoneOpen((x) => !x)} />
          {doneOpen ? done.map((f) => <SmartCardRow key={f.id} folder={f} category={category} onOptions={() => setMenuFor(f.id)} />) : null}
        </>
      ) : null}
      {!cards.length ? <Text style={{ fontSize: 14, color: INK.placeholder, textAlign: 'center' }}>{t('listTypes.' + type + '.noItems')}</Text> : null}
      {adding && full ? (
        <CardForm
          title={newLabel}
          cardType={type}
          nameLabel={purchase ? t('suppliers.name') : t('listTypes.' + type + '.placeholder')}
          onClose={() => setAdding(false)}
          onSave={(name, fields) => {
            setAdding(false);
            update((s) => (purchase ? addContactCard(s, 'suppliers', category.id, name, fields).state : (() => {
              const r = addContactFolder(s, category.id, name);
              return updateClient(r.state, r.id, type === 'courses' ? { ...fields, courseName: name } : fields);
            })()));
            playSound('create');
          }}
        />
      ) : null}
      {adding && !full ? (
        <NameDialog
          visible
          title={t('folders.create')}
          placeholder={t('listTypes.' + type + '.placeholder')}
          maxLength={200}
          confirmLabel={t('menu.save')}
          onClose={() => setAdding(false)}
          onConfirm={(name) => {
            update((s) => addContactFolder(s, category.id, name).state);
            playSound('create');
          }}
        />
      ) : null}
      {menuCard ? <CardMenu card={menuCard} category={category} onClose={() => setMenuFor(null)} /> : null}
    </View>
  );
}
