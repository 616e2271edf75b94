// The smart cards of a plain list (cards with a contact record or a bookkeeping kind).
import { useState } from 'react';
import { View } from 'react-native';
import { useStore } from '../../../store/store';
import type { Category } from '../../../store/types';
import { foldersOf } from '../../smartCards';
import { CardMenu } from './CardMenu';
import { SmartCardRow } from './SmartCardRow';

export function SmartCardsStrip({ category }: { category: Category }) {
  const { state } = useStore();
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const cards = foldersOf(state, category.id).filter((f) => (f.client || f.acctKind) && !f.coreHidden && !f.archivedAt);
  if (!cards.length) return null;
  return (
    <View style={{ gap: 6 }}>
      {cards.map((f) => (
        <SmartCardRow key={f.id} folder={f} category={category} onOptions={() => setMenuFor(f.id)} />
      ))}
      {menuFor && cards.some((c) => c.id === menuFor) ? <CardMenu card={cards.find((c) => c.id === menuFor)!} category={category} onClose={() => setMenuFor(null)} /> : null}
    </View>
  );
}
