// Which lone card is offered a proper list, and which lists are offered for it.
import type { AppState, Category, SmartCard } from '../../../store/types';
import { visibleCategories } from '../../lists';
import { cardTypeKey, isSingleCard } from '../../listTypes';
import { canHoldCard, cardTypeOf } from '../../smartCards';

export interface Placement {
  list: Category;
  card: SmartCard;
}

const isTaskWrapper = (l: Category) => !!(l as { shareTask?: unknown }).shareTask;

/** Single-card lists that hold exactly one card and are not someone else's share. */
export function placementCandidates(s: AppState, myUid?: string | null): Placement[] {
  const out: Placement[] = [];
  for (const l of s.categories) {
    if (!isSingleCard(l) || l.hidden || isTaskWrapper(l) || l.archivedAt) continue;
    const cards = s.folders.filter((f) => f.categoryId === l.id && !f.archivedAt);
    if (cards.length !== 1) continue;
    const share = l.shareId ? (s.shares ?? []).find((x) => x.id === l.shareId) : undefined;
    if (share && !(share.role === 'owner' || (myUid && (share as { ownerUid?: string }).ownerUid === myUid))) continue;
    out.push({ list: l, card: cards[0] });
  }
  return out;
}

/** Lists that may hold the card: those of its own type first, then by name in the language's order. */
export function placementTargets(s: AppState, p: Placement, nameOf: (l: Category) => string, lang?: string): Category[] {
  const type = cardTypeOf(s, p.card);
  const coll = new Intl.Collator(lang || undefined);
  const same = (l: Category) => (l.defaultKey ? cardTypeKey(l.defaultKey) === type : false);
  return visibleCategories(s)
    .filter((l) => l.id !== p.list.id && !l.archivedAt && canHoldCard(s, 'contact', l))
    .sort((a, b) => Number(same(b)) - Number(same(a)) || coll.compare(nameOf(a), nameOf(b)));
}
