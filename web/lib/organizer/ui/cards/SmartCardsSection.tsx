// Every smart card of the user, under the name of its list: contact cards as rows,
// finance cards in their list's strip (closed).
import { useMemo, useState } from 'react';
import { Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import type { Category, SmartCard } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { byId } from '../../common';
import { allSmartCards } from '../../smartCards';
import { FinanceStrip } from '../finance/FinanceStrip';
import { CardMenu } from './CardMenu';
import { SmartCardRow } from './SmartCardRow';

interface Group { list: Category; name: string; cards: SmartCard[]; finance: boolean }

export function SmartCardsSection() {
  const { t, state, lang, categoryName, categoryColor } = useStore();
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const groups = useMemo(() => {
    const by = new Map<string, Group>();
    for (const c of allSmartCards(state)) {
      const list = byId(state.categories, c.listId);
      if (!list || list.archivedAt) continue;
      let g = by.get(list.id);
      if (!g) by.set(list.id, (g = { list, name: categoryName(list), cards: [], finance: false }));
      if (c.kind === 'contact') {
        if (!c.folder.archivedAt && !c.folder.coreHidden) g.cards.push(c.folder);
      } else g.finance = true;
    }
    const coll = new Intl.Collator(lang);
    // Cards of one colour stay together, in the list's order.
    const colour = (f: SmartCard, l: Category) => f.color || categoryColor(l);
    return [...by.values()]
      .filter((g) => g.cards.length || g.finance)
      .map((g) => ({ ...g, cards: [...g.cards].sort((a, b) => colour(a, g.list).localeCompare(colour(b, g.list)) || a.order - b.order) }))
      .sort((a, b) => coll.compare(a.name, b.name));
  }, [state, lang, categoryName, categoryColor]);
  if (!groups.length) return null;
  const menuCard = menuFor ? state.folders.find((f) => f.id === menuFor) : undefined;
  return (
    <View role="region" aria-label={t('smartCards.sectionTitle')} style={{ gap: 8, marginTop: 10 }}>
      <Text accessibilityRole="header" style={{ fontWeight: '800', fontSize: 15, color: '#374151' }}>{t('smartCards.sectionTitle')}</Text>
      {groups.map((g) => (
        <View key={g.list.id} style={{ gap: 6 }}>
          <Text style={{ fontSize: 14, fontWeight: '700', color: INK.primary }}>{g.name}</Text>
          {g.cards.map((f) => (
            <SmartCardRow key={f.id} folder={f} category={g.list} onOptions={() => setMenuFor(f.id)} />
          ))}
          {g.finance ? <FinanceStrip category={g.list} closed /> : null}
        </View>
      ))}
      {menuCard ? <CardMenu card={menuCard} category={byId(state.categories, menuCard.categoryId)!} onClose={() => setMenuFor(null)} /> : null}
    </View>
  );
}
