// The months of one finance card: income, expenses and balance, and the entries.
import { useMemo } from 'react';
import { Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import { INK } from '../../../theme/palette';
import { byId } from '../../common';
import { cardLabel, entryCard, financeCards, formatMoney, MAIN_CARD, monthKey, monthLabel, roundCents, typeLabel } from '../../finance';
import { formatDate } from '../../tasks';
import { ScreenFrame } from '../../../kit/frame/ScreenFrame';
import { shadeMain } from '../shade';

export function FinanceScreen({ listId, cardId }: { listId: string; cardId?: string }) {
  const { t, state, lang, categoryColor, categoryName } = useStore();
  const list = byId(state.categories, listId);
  const id = cardId || MAIN_CARD;
  const card = financeCards(list).find((c) => c.id === id);
  const months = useMemo(() => {
    const by = new Map<string, typeof state.entries>();
    for (const e of state.entries) if (e.listId === listId && entryCard(e) === id) by.set(monthKey(e.date), [...(by.get(monthKey(e.date)) ?? []), e]);
    return [...by.entries()].sort((a, b) => b[0].localeCompare(a[0]));
  }, [state, listId, id]);
  if (!list || !card) return <Text style={{ padding: 24, fontSize: 16 }}>{t('category.notFound')}</Text>;
  const money = (v: number) => formatMoney(v, lang);
  return (
    <ScreenFrame title={cardLabel(t, card.name)} subtitle={categoryName(list)} icon="calculator" back undo>
      {!months.length ? <Text style={{ fontSize: 14, color: INK.placeholder, textAlign: 'center' }}>{t('finance.empty')}</Text> : null}
      {months.map(([key, entries]) => {
        const inc = roundCents(entries.filter((e) => e.kind === 'income').reduce((a, e) => a + e.amount, 0));
        const exp = roundCents(entries.filter((e) => e.kind === 'expense').reduce((a, e) => a + e.amount, 0));
        return (
          <View key={key} role="group" aria-label={monthLabel(key, lang)} style={{ backgroundColor: '#FFFFFF', borderRadius: 12, borderWidth: 1, borderColor: '#ECECEC', padding: 12, gap: 6 }}>
            <Text style={{ fontSize: 17, fontWeight: '700', color: INK.primary }}>{monthLabel(key, lang)}</Text>
            <View style={{ flexDirection: 'row', justifyContent: 'space-between', gap: 8 }}>
              <Text style={{ color: '#2FA866' }}>{`${t('finance.income')}: ${money(inc)}`}</Text>
              <Text style={{ color: '#D64545' }}>{`${t('finance.expense')}: ${money(exp)}`}</Text>
              <Text style={{ color: inc - exp >= 0 ? '#2FA866' : '#D64545', fontWeight: '700' }}>{`${t('finance.balance')}: ${money(roundCents(inc - exp))}`}</Text>
            </View>
            {[...entries]
              .sort((a, b) => b.date.localeCompare(a.date))
              .map((e) => (
                <View key={e.id} style={{ flexDirection: 'row', justifyContent: 'space-between' }}>
                  <Text style={{ fontSize: 14, color: INK.primary }}>{[typeLabel(e.type, t), formatDate(e.date, lang), e.note].filter(Boolean).join(' · ')}</Text>
                  <Text style={{ fontSize: 14, color: e.kind === 'income' ? '#2FA866' : '#D64545' }}>{(e.kind === 'income' ? '+' : '\u2212') + money(e.amount)}</Text>
                </View>
              ))}
          </View>
        );
      })}
    </ScreenFrame>
  );
}
