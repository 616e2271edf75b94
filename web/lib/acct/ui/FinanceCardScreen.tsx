// One finance card of an ordinary finance list over the current calendar year:
// the whole year or one month, its totals, a bar per month and per category.
import { useMemo, useState } from 'react';
import { Text, View } from 'react-native';
import { ScreenFrame } from '../../kit/frame/ScreenFrame';
import { cardLabel, financeCards, formatMoney, monthLabel, typeLabel } from '../../organizer/finance';
import { byId } from '../../organizer/common';
import { Btn } from '../../organizer/ui/plain';
import { useStore } from '../../store/store';
import { INK } from '../../theme/palette';
import { barShare, categorySums, finYear, monthBars, periodSums, type FinPeriod } from '../financeYear';

const GREEN = '#2FA866';
const RED = '#D64545';
const BAR_H = 10;

function Bar({ share, color, label }: { share: number; color: string; label: string }) {
  return (
    <View aria-label={label} title={label} style={{ height: BAR_H, flex: 1, backgroundColor: '#F1F1F1', borderRadius: BAR_H / 2, overflow: 'hidden' } as never}>
      <View style={{ width: `${Math.round(share * 1000) / 10}%`, height: BAR_H, backgroundColor: color, borderRadius: BAR_H / 2 }} />
    </View>
  );
}

function Section({ title, children }: { title: string; children: React.ReactNode }) {
  return (
    <View role="group" aria-label={title} style={{ backgroundColor: '#FFFFFF', borderRadius: 12, borderWidth: 1, borderColor: '#ECECEC', padding: 12, gap: 8 }}>
      <Text role="heading" style={{ fontSize: 16, fontWeight: '700', color: INK.primary }}>{title}</Text>
      {children}
    </View>
  );
}

export function FinanceCardScreen({ listId, cardId }: { listId: string; cardId?: string }) {
  const { t, state, lang, categoryName } = useStore();
  const list = byId(state.categories, listId);
  const id = cardId || 'main';
  const card = financeCards(list).find((c) => c.id === id);
  const year = useMemo(() => finYear(state.entries, listId, id, new Date()), [state.entries, listId, id]);
  const [period, setPeriod] = useState<FinPeriod>('year');
  if (!list || !card) return <ScreenFrame title={t('category.notFound')} back><Text style={{ padding: 24, fontSize: 16 }}>{t('category.notFound')}</Text></ScreenFrame>;
  const money = (v: number) => formatMoney(v, lang);
  const nameOf = (p: FinPeriod) => (p === 'year' ? t('finCard.wholeYear', { year: year.year }) : monthLabel(p, lang));
  const sums = periodSums(year, period);
  const bars = period === 'year' ? monthBars(year) : [];
  const barMax = Math.max(0, ...bars.flatMap((b) => [b.income, b.expense]));
  const cats = categorySums(year, period);
  const catMax = Math.max(0, ...cats.map((c) => c.total));
  return (
    <ScreenFrame title={cardLabel(t, card.name)} subtitle={categoryName(list)} icon="calculator" back undo>
      <View role="radiogroup" aria-label={t('finCard.period')} style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 6 }}>
        {year.periods.map((p) => {
          const on = p === period;
          const label = nameOf(p);
          return (
            <Btn key={p} role="radio" checked={on} label={label} onPress={() => setPeriod(p)} style={{ paddingVertical: 6, paddingHorizontal: 12, borderRadius: 16, backgroundColor: on ? INK.primary : '#F2F2F2' }}>
              <Text style={{ fontSize: 14, color: on ? '#FFFFFF' : INK.primary, fontWeight: on ? '700' : '400' }}>{label}</Text>
            </Btn>
          );
        })}
      </View>
      <Section title={nameOf(period)}>
        <View style={{ flexDirection: 'row', flexWrap: 'wrap', justifyContent: 'space-between', gap: 8 }}>
          <Text style={{ color: GREEN, fontSize: 15 }}>{`${t('finance.income')}: ${money(sums.income)}`}</Text>
          <Text style={{ color: RED, fontSize: 15 }}>{`${t('finance.expense')}: ${money(sums.expense)}`}</Text>
          <Text style={{ color: sums.balance >= 0 ? GREEN : RED, fontSize: 15, fontWeight: '700' }}>{`${t('finance.balance')}: ${money(sums.balance)}`}</Text>
        </View>
      </Section>
      {period === 'year' && bars.length ? (
        <Section title={t('finCard.byMonth')}>
          {bars.map((b) => (
            <View key={b.ym} style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }}>
              <Text numberOfLines={1} style={{ width: 110, fontSize: 13, color: INK.primary }}>{monthLabel(b.ym, lang)}</Text>
              <View style={{ flex: 1, gap: 3 }}>
                <Bar share={barShare(b.income, barMax)} color={GREEN} label={`${monthLabel(b.ym, lang)} · ${t('finance.income')}: ${money(b.income)}`} />
                <Bar share={barShare(b.expense, barMax)} color={RED} label={`${monthLabel(b.ym, lang)} · ${t('finance.expense')}: ${money(b.expense)}`} />
              </View>
            </View>
          ))}
        </Section>
      ) : null}
      <Section title={t('finCard.byCategory')}>
        {!cats.length ? <Text style={{ fontSize: 14, color: INK.placeholder, textAlign: 'center' }}>{t('finCard.none')}</Text> : null}
        {cats.map((c) => {
          const label = `${typeLabel(c.type, t)}: ${money(c.total)}`;
          return (
            <View key={c.kind + c.type} style={{ gap: 3 }}>
              <View style={{ flexDirection: 'row', justifyContent: 'space-between', gap: 8 }}>
                <Text numberOfLines={1} style={{ flex: 1, fontSize: 14, color: INK.primary }}>{typeLabel(c.type, t)}</Text>
                <Text style={{ fontSize: 14, color: c.kind === 'income' ? GREEN : RED }}>{(c.kind === 'income' ? '+' : '\u2212') + money(c.total)}</Text>
              </View>
              <Bar share={barShare(c.total, catMax)} color={c.kind === 'income' ? GREEN : RED} label={label} />
            </View>
          );
        })}
      </Section>
    </ScreenFrame>
  );
}
