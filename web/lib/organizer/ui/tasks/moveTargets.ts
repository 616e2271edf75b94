// Where a task may be moved: lists and the cards inside them.
import type { AppState, Category, Task } from '../../../store/types';
import { byId } from '../../common';
import { visibleCategories } from '../../lists';
import { hasGeneralTasks, isContactList, isPurchaseList, isSingleCard } from '../../listTypes';
import { foldersOf } from '../../smartCards';
import { viewOnlyListIds } from '../../install';

export interface MovePlace {
  listId: string;
  cardId?: string;
  /** The task is already here. */
  current: boolean;
  /** The place cannot take a loose task. */
  closed: boolean;
  depth: 0 | 1;
}

const RULE_CARD_TYPES = ['clients', 'leads', 'patients'];

/** A repeating task may not go into a client, lead or patient card, nor a supplier card. */
export function ruleIntoCardRefused(s: AppState, task: Pick<Task, 'repeat'>, listId: string, cardId?: string | null): boolean {
  if (!task.repeat || !cardId) return false;
  const list = byId(s.categories, listId);
  const card = byId(s.folders, cardId);
  if (!list) return false;
  if (isPurchaseList(list)) return true;
  const key = card?.cardType || list.defaultKey || '';
  return RULE_CARD_TYPES.includes(key) || key === 'suppliers' || isSingleCard(list);
}

const holdsCards = (l: Category) => isContactList(l) || isSingleCard(l) || isPurchaseList(l);

export function movePlaces(s: AppState, task: Task): MovePlace[] {
  const viewOnly = viewOnlyListIds(s);
  const lists = visibleCategories(s)
    .filter((l) => !l.archivedAt && !viewOnly.has(l.id) && !l.recurring && !(l as { shareTask?: unknown }).shareTask)
    .sort((a, b) => (a.isInbox ? -1 : b.isInbox ? 1 : (a.order ?? 0) - (b.order ?? 0)));
  const out: MovePlace[] = [];
  for (const l of lists) {
    const own = l.id === task.categoryId;
    const cards = holdsCards(l) ? foldersOf(s, l.id).filter((c) => !c.archivedAt && c.id !== task.folderId && (!isPurchaseList(l) || !!c.client)) : [];
    if (own && !holdsCards(l)) continue;
    const closed = isContactList(l) && !hasGeneralTasks(l);
    out.push({ listId: l.id, current: own && !task.folderId, closed: closed || isSingleCard(l), depth: 0 });
    for (const c of cards) out.push({ listId: l.id, cardId: c.id, current: false, closed: false, depth: 1 });
  }
  return out;
}
