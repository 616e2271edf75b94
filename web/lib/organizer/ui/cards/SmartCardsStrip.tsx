// The smart cards of a plain list (cards with a contact record or a bookkeeping kind).
import { View } from 'react-native';
import { useStore } from '../../../store/store';
import type { Category } from '../../../store/types';
import { foldersOf } from '../../smartCards';
import { SmartCardRow } from './SmartCardRow';

export function SmartCardsStrip({ category }: { category: Category }) {
  const { state } = useStore();
  const cards = foldersOf(state, category.id).filter((f) => (f.client || f.acctKind) && !f.coreHidden && !f.archivedAt);
  if (!cards.length) return null;
  return (
    <View style={{ gap: 6 }}>
      {cards.map((f) => (
        <SmartCardRow key={f.id} folder={f} category={category} />
      ))}
    </View>
  );
}
