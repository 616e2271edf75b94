// The finance cards of a list: each opens to this month's sums and entries.
import { useMemo, useState } from 'react';
import { Text, View } from 'react-native';
import { showAlert } from '../../../alerts/queue';
import { useStore } from '../../../store/store';
import type { Category, FinanceEntry } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { nav } from '../../../wide/nav';
import { addFinanceCard, canDeleteFinanceCard, cardLabel, deleteEntry, deleteFinanceCard, entryCard, financeCards, formatMoney, monthKey, monthSums, renameFinanceCard, setFinanceMode, typeLabel } from '../../finance';
import { newId } from '../../common';
import { formatDate } from '../../tasks';
import { tooManyWords } from '../../../store/names';
import { NameDialog } from '../../../kit/NameDialog';
import { Btn, Glyph, SheetRow, TextBtn } from '../plain';
import { OptionsSheet } from '../../../kit/OptionsSheet';
import { playSound } from '../sounds';
import { CategoryGrid, EntrySheet } from './EntrySheets';

type Kind = 'income' | 'expense';
const GREEN = '#2FA866';
const RED = '#D64545';

export function useCardLabel(name: string): string {
  const { t } = useStore();
  return cardLabel(t, name);
}

function CardSheet({ list, cardId }: { list: Category; cardId: string }) {
  const { t, state, lang, update } = useStore();
  const [kind, setKind] = useState<Kind | null>(null);
  const [type, setType] = useState<string | null>(null);
  const [editing, setEditing] = useState<FinanceEntry | null>(null);
  const [menu, setMenu] = useState<FinanceEntry | null>(null);
  const sums = monthSums(state, list.id, cardId);
  const month = monthKey(new Date().toISOString());
  const entries = useMemo(
    () => state.entries.filter((e) => e.listId === list.id && entryCard(e) === cardId && monthKey(e.date) === month).sort((a, b) => b.date.localeCompare(a.date)),
    [state.entries, list.id, cardId, month],
  );
  const money = (v: number) => formatMoney(v, lang);
  return (
    <View style={{ gap: 8, padding: 10, backgroundColor: '#FFFFFF', borderRadius: 12, borderWidth: 1, borderColor: '#ECECEC' }}>
      <View style={{ flexDirection: 'row', gap: 8 }}>
        <Btn label={t('finance.income')} onPress={() => setKind('income')} style={{ flex: 1, backgroundColor: GREEN, borderRadius: 10, paddingVertical: 10 }}>
          <Text style={{ color: '#FFFFFF', fontWeight: '700', fontSize: 15 }}>{t('finance.income')}</Text>
        </Btn>
        <Btn label={t('finance.expense')} onPress={() => setKind('expense')} style={{ flex: 1, backgroundColor: RED, borderRadius: 10, paddingVertical: 10 }}>
          <Text style={{ color: '#FFFFFF', fontWeight: '700', fontSize: 15 }}>{t('finance.expense')}</Text>
        </Btn>
      </View>
      <Text style={{ fontSize: 15, fontWeight: '700', color: INK.primary }}>{t('finance.thisMonth')}</Text>
      <View role="group" aria-label={t('finance.thisMonth')} style={{ flexDirection: 'row', justifyContent: 'space-between', gap: 8 }}>
        <Text style={{ color: GREEN, fontSize: 14 }}>{`${t('finance.income')}: ${money(sums.income)}`}</Text>
        <Text style={{ color: RED, fontSize: 14 }}>{`${t('finance.expense')}: ${money(sums.expense)}`}</Text>
        <Text style={{ color: sums.balance >= 0 ? GREEN : RED, fontSize: 14, fontWeight: '700' }}>{`${t('finance.balance')}: ${money(sums.balance)}`}</Text>
      </View>
      <TextBtn label={t('finance.showFull')} onPress={() => nav.push('/finance/' + list.id + '?card=' + cardId)} />
      {entries.length ? (
        entries.map((e) => (
          <Btn key={e.id} label={`${typeLabel(e.type, t)} ${money(e.amount)}`} onPress={() => setMenu(e)} style={{ flexDirection: 'row', justifyContent: 'space-between', paddingVertical: 6 }}>
            <View style={{ flex: 1 }}>
              <Text style={{ fontSize: 14, color: INK.primary }}>{typeLabel(e.type, t)}</Text>
              <Text style={{ fontSize: 12, color: INK.placeholder }}>{[formatDate(e.date, lang), e.note].filter(Boolean).join(' · ')}</Text>
            </View>
            <Text style={{ fontSize: 15, fontWeight: '600', color: e.kind === 'income' ? GREEN : RED }}>{(e.kind === 'income' ? '+' : '\u2212') + money(e.amount)}</Text>
          </Btn>
        ))
      ) : (
        <Text style={{ fontSize: 14, color: INK.placeholder, textAlign: 'center' }}>{t('finance.empty')}</Text>
      )}
      {kind && !type ? <CategoryGrid list={list} kind={kind} onClose={() => setKind(null)} onPick={(ty) => setType(ty)} /> : null}
      {kind && type ? <EntrySheet listId={list.id} cardId={cardId} kind={kind} type={type} onClose={() => (setKind(null), setType(null))} /> : null}
      {editing ? <EntrySheet listId={list.id} cardId={cardId} kind={editing.kind} type={editing.type} entry={editing} onClose={() => setEditing(null)} /> : null}
      {menu ? (
        <OptionsSheet visible title={typeLabel(menu.type, t)} onClose={() => setMenu(null)}>
          <SheetRow label={t('finance.edit')} onPress={() => (setEditing(menu), setMenu(null))} />
          <SheetRow
            label={t('finance.deleteEntry')}
            tone="danger"
            onPress={() => {
              const e = menu;
              setMenu(null);
              showAlert(t('menu.deleteNamed', { name: `${typeLabel(e.type, t)} · ${money(e.amount)}` }), t('finance.confirmDelete'), [
                { text: t('menu.cancel'), style: 'cancel' },
                { text: t('menu.delete'), style: 'destructive', onPress: () => update((s) => deleteEntry(s, e.id)) },
              ]);
            }}
          />
        </OptionsSheet>
      ) : null}
    </View>
  );
}

export function FinanceStrip({ category, closed }: { category: Category; closed?: boolean }) {
  const { t, state, update } = useStore();
  const cards = financeCards(category).filter((c) => !c.archivedAt);
  const [openId, setOpenId] = useState<string | null>(!closed && cards.length === 1 ? cards[0].id : null);
  const [adding, setAdding] = useState(false);
  const [mode, setMode] = useState(false);
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const [renaming, setRenaming] = useState<string | null>(null);
  const menuCard = cards.find((c) => c.id === menuFor);
  const startAdd = () => (category.financeMode ? setAdding(true) : setMode(true));
  return (
    <View style={{ gap: 6 }}>
      {cards.map((c) => {
        const label = cardLabel(t, c.name);
        const isOpen = openId === c.id;
        return (
          <View key={c.id} style={{ gap: 4 }}>
            <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8, backgroundColor: '#EEF8F2', borderRadius: 12, padding: 10 }}>
              <Glyph name="calculator" />
              <Btn label={label} onPress={() => setOpenId(isOpen ? null : c.id)} style={{ flex: 1, alignItems: 'flex-start' }}>
                <Text style={{ fontSize: 16, fontWeight: '600', color: INK.primary }}>{label}</Text>
              </Btn>
              <Btn label={t('menu.options')} onPress={() => setMenuFor(c.id)} style={{ width: 30, height: 30 }}>
                <Glyph name="ellipsis-vertical" />
              </Btn>
            </View>
            {isOpen ? <CardSheet list={category} cardId={c.id} /> : null}
          </View>
        );
      })}
      <View style={{ flexDirection: 'row', justifyContent: 'flex-end' }}>
        <TextBtn label={t('finance.addCard')} onPress={startAdd} />
      </View>
      {mode ? (
        <OptionsSheet visible title={t('finance.chooseMode')} onClose={() => setMode(false)}>
          {(['business', 'personal'] as const).map((m) => (
            <SheetRow key={m} label={t('finance.mode.' + m)} onPress={() => (update((s) => setFinanceMode(s, category.id, m)), setMode(false), setTimeout(() => setAdding(true), 400))} />
          ))}
        </OptionsSheet>
      ) : null}
      {adding ? (
        <NameDialog
          visible
          title={`${t('finance.addCard')} \u2013 ${t('finance.accounting')}\u2026`}
          placeholder={t('finance.cardSuffix')}
          confirmLabel={t('menu.save')}
          onClose={() => setAdding(false)}
          validate={(name) => (tooManyWords(name) ? t('menu.tooManyWords') : null)}
          taken={(name) => {
            const label = cardLabel(t, name);
            return cards.some((c) => cardLabel(t, c.name) === label) || state.categories.some((l) => l.name === label);
          }}
          onConfirm={(name) => {
            const id = newId();
            update((s) => addFinanceCard(s, category.id, id, name));
            playSound('create');
            setOpenId(id);
          }}
        />
      ) : null}
      {menuCard ? (
        <OptionsSheet visible title={cardLabel(t, menuCard.name)} onClose={() => setMenuFor(null)}>
          <SheetRow label={t('finance.renameCard')} onPress={() => (setRenaming(menuCard.id), setMenuFor(null))} />
          {canDeleteFinanceCard(category, menuCard.id) ? (
            <SheetRow
              label={t('finance.deleteCard')}
              tone="danger"
              onPress={() => {
                const c = menuCard;
                setMenuFor(null);
                showAlert(t('menu.deleteNamed', { name: cardLabel(t, c.name) }), t('finance.deleteCardBody'), [
                  { text: t('menu.cancel'), style: 'cancel' },
                  { text: t('menu.delete'), style: 'destructive', onPress: () => update((s) => deleteFinanceCard(s, category.id, c.id)) },
                ]);
              }}
            />
          ) : null}
        </OptionsSheet>
      ) : null}
      {renaming ? (
        <NameDialog
          visible
          title={t('finance.renameCard')}
          placeholder={t('finance.cardSuffix')}
          initial={cards.find((c) => c.id === renaming)?.name ?? ''}
          allowEmpty={renaming === 'main'}
          confirmLabel={t('menu.save')}
          onClose={() => setRenaming(null)}
          onConfirm={(name) => {
            const id = renaming;
            update((s) => renameFinanceCard(s, category.id, id, name));
          }}
        />
      ) : null}
    </View>
  );
}
