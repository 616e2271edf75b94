// Item counts shown on list, folder and drawer cards and in their menus.
import { countText, joinList } from '../i18n/format';
import type { AppState } from './types';

export interface Breakdown {
  drawers?: number;
  fields?: number;
  lists?: number;
  tasks: number;
  cards: number;
}

type T = (key: string, params?: Record<string, string | number>) => string;

/** Open contact cards, finance cards and, for a purchase list, suppliers not yet made cards. */
export function smartCardCount(state: AppState, listId: string): number {
  const list = state.categories.find((c) => c.id === listId);
  if (!list) return 0;
  let n = 0;
  for (const f of state.folders) if (f.categoryId === listId && f.client && typeof f.client === 'object' && !f.doneAt) n++;
  n += Array.isArray(list.fcards) ? list.fcards.length : 0;
  if (list.defaultKey === 'purchasing') for (const s of state.suppliers ?? []) if (!s.card) n++;
  return n;
}

function openTasks(state: AppState, listId: string): number {
  let n = 0;
  for (const t of state.tasks) if (t.categoryId === listId && !t.done && !t.listAnchor) n++;
  return n;
}

/** Cards plus open tasks of a list. */
export function listItemCount(state: AppState, listId: string): number {
  return smartCardCount(state, listId) + openTasks(state, listId);
}

// The folder's lists as its screen shows them: not hidden in it, existing, not hidden.
function shownLists(state: AppState, groupId: string): string[] {
  const g = state.groups.find((x) => x.id === groupId);
  if (!g) return [];
  const hidden = new Set(g.hiddenIds ?? []);
  const lists = new Map(state.categories.map((c) => [c.id, c] as const));
  return (g.listIds ?? []).filter((id) => !hidden.has(id) && lists.has(id) && !lists.get(id)!.hidden);
}

export function groupBreakdown(state: AppState, groupId: string): Breakdown {
  const ids = shownLists(state, groupId);
  let tasks = 0;
  let cards = 0;
  for (const id of ids) {
    tasks += openTasks(state, id);
    cards += smartCardCount(state, id);
  }
  return { lists: ids.length, tasks, cards };
}

export function cabinetBreakdown(state: AppState, cabinetId: string): Breakdown {
  const k = state.cabinets.find((x) => x.id === cabinetId);
  const groups = (k?.groupIds ?? []).filter((id) => state.groups.some((g) => g.id === id));
  const out: Breakdown = { fields: groups.length, lists: 0, tasks: 0, cards: 0 };
  for (const id of groups) {
    const b = groupBreakdown(state, id);
    out.lists! += b.lists ?? 0;
    out.tasks += b.tasks;
    out.cards += b.cards;
  }
  return out;
}

/** Shown lists and their items. */
export function groupTotal(state: AppState, groupId: string): number {
  const b = groupBreakdown(state, groupId);
  return (b.lists ?? 0) + b.tasks + b.cards;
}

/** Existing folders, their shown lists and the lists' items. */
export function cabinetTotal(state: AppState, cabinetId: string): number {
  const b = cabinetBreakdown(state, cabinetId);
  return (b.fields ?? 0) + (b.lists ?? 0) + b.tasks + b.cards;
}

/** The contents line; with the interface language its parts are counted and joined as that language does. */
export function breakdownText(t: T, b: Breakdown, lang?: string | null): string {
  const parts: string[] = [];
  const n = (key: string, count: number) => (lang ? countText(t, lang, key, count) : t(key, { count }));
  if (b.drawers) parts.push(n('x167a.drawersN', b.drawers));
  if (typeof b.fields === 'number') parts.push(n('x99a.fieldsN', b.fields));
  if (typeof b.lists === 'number') parts.push(n('x99a.listsN', b.lists));
  parts.push(n('x99a.tasksN', b.tasks));
  if (b.cards) parts.push(n('x99a.cardsN', b.cards));
  let items: string;
  if (lang) items = joinList(lang, parts);
  else items = parts.length < 2 ? parts[0] : parts.slice(0, -1).join(', ') + t('x99a.and') + parts[parts.length - 1];
  return t('x99a.total', { items });
}
