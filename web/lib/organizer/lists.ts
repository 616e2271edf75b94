// Lists: type queries, list operations and copies of every kind of item.

import { MULTI_MAX, WANDERING_MAX } from '../store/initial';
import type { AppState, Cabinet, Category, ContactGroup, Group, JournalEntry, SmartCard, Task } from '../store/types';
import { ITEM, type Refusal, byId, collapse, newId, nowIso, orderFirst, patchIn, refusal, setStarredIn, unfavourite, withoutListRecords } from './common';
import { addListRecord } from './hierarchy';
import {
  EXTRA_LIST_ICONS,
  LIST_TYPES,
  BUSINESS_EXPENSE,
  BUSINESS_INCOME,
  COPY_SUFFIX,
  UNLIMITED_KEYS,
  WANDERING_ICON,
  isSingleCard,
  isWandering,
  listType,
} from './listTypes';
import { restartRepeat } from './tasks';
import { financeCards, moveFinanceCard } from './finance';

export * from './listTypes';

export { LIST_REPEAT_CUTOFF } from '../migrate/repairs';

// ---- queries ----

export function listIconName(list: Category | null | undefined): string {
  if (!list) return WANDERING_ICON;
  if (list.customIcon) return list.customIcon;
  if (list.isInbox) return 'flash';
  if (list.recurring) return 'recurring';
  const t = listType(list);
  if (t?.kind === 'finance') return '123';
  return t?.icon ?? WANDERING_ICON;
}

export function existingListIcons(): string[] {
  const out = ['flash', 'reader'];
  for (const t of LIST_TYPES) {
    if (t.kind === 'single') continue;
    const icon = t.kind === 'finance' ? '123' : t.icon;
    if (!out.includes(icon)) out.push(icon);
  }
  out.push('recurring');
  return out;
}

export { EXTRA_LIST_ICONS };

export function financeOptions(list: Category | null | undefined, kind: 'income' | 'expense', mode?: 'business' | 'personal'): string[] {
  const m = mode ?? list?.financeMode;
  const set = m === 'business' ? (kind === 'income' ? BUSINESS_INCOME : BUSINESS_EXPENSE) : ((listType(list) ?? byKey('econTrack'))?.[kind] ?? byKey('econTrack')![kind]!);
  return ['other', ...(set ?? []).filter((k) => k !== 'other')];
}

const byKey = (k: string) => LIST_TYPES.find((t) => t.key === k);

export function visibleCategories(s: AppState): Category[] {
  return s.categories.filter((l) => !l.hidden && l.acctKey !== 'missing' && l.acctKey !== 'toIdentify');
}

export function visibleTasks(s: AppState): Task[] {
  const hidden = new Set(s.categories.filter((l) => l.hidden).map((l) => l.id));
  return s.tasks.filter((t) => !t.listAnchor && !hidden.has(t.categoryId));
}

export function lastUsed(s: AppState, listId: string): string {
  const list = byId(s.categories, listId);
  if (!list || list.shared || list.shareId) return '';
  let best = '';
  for (const t of s.tasks) {
    if (t.categoryId !== listId) continue;
    if (t.createdAt > best) best = t.createdAt;
    if (t.doneAt && t.doneAt > best) best = t.doneAt;
  }
  for (const f of s.folders) if (f.categoryId === listId && f.createdAt > best) best = f.createdAt;
  return best;
}

export function recentLists(s: AppState, n: number): Category[] {
  const rows = visibleCategories(s)
    .filter((l) => !l.isInbox && l.id !== 'inbox')
    .map((l) => ({ l, u: lastUsed(s, l.id) }));
  rows.sort((a, b) => (a.u === b.u ? a.l.order - b.l.order : a.u < b.u ? 1 : -1));
  return rows.slice(0, n).map((r) => r.l);
}

export function wanderingLists(s: AppState): Category[] {
  const inFolder = new Set((s.groups ?? []).flatMap((g) => g.listIds));
  return s.categories.filter((l) => !l.hidden && !l.isInbox && l.id !== 'inbox' && !inFolder.has(l.id)).sort((a, b) => a.order - b.order);
}

export function shareText(s: AppState, listId: string, title: string, footer: string): string {
  const open = s.tasks
    .filter((t) => t.categoryId === listId && !t.done && !t.listAnchor)
    .sort((a, b) => a.order - b.order)
    .map((t) => '\u2610 ' + t.text);
  return ['\u{1F4CB} ' + title, '', ...open, '', footer].join('\n');
}

// ---- limits ----

/** A new list outside any folder is refused once 500 lists stand outside folders. */
export function wanderingBlock(s: AppState): Refusal | null {
  return wanderingLists(s).length >= WANDERING_MAX ? refusal('wanderingFull', 'orgLimits.wanderingFull', { max: WANDERING_MAX }) : null;
}

/** Lists of one type made from the ready-made suggestions stop at 30; single-card types are not limited. */
export function multiBlock(s: AppState, typeKey: string, forGroup = false): Refusal | null {
  if (UNLIMITED_KEYS.includes(typeKey)) return null;
  const n = s.categories.filter((l) => l.defaultKey === typeKey).length;
  if (n < MULTI_MAX) return null;
  return refusal('multiFull', forGroup ? 'business.maxGroup' : 'business.maxList', { max: MULTI_MAX });
}

// ---- operations ----

export interface NewList {
  id: string;
  name?: string;
  defaultKey?: string;
  icon?: string;
  recurring?: boolean;
  unused?: boolean;
}

export const addCategory = (s: AppState, o: NewList): AppState => addListRecord(s, o);

/** `addCategory` with the limit of lists outside folders, for the new-list sheet. */
export function addCategoryChecked(s: AppState, o: NewList, groupId?: string): { state: AppState; refusal?: Refusal } {
  if (!groupId && isWandering({ defaultKey: o.defaultKey, id: o.id })) {
    const r = wanderingBlock(s);
    if (r) return { state: s, refusal: r };
  }
  return { state: addListRecord(s, o) };
}

export function renameCategory(s: AppState, id: string, name: string): AppState {
  const n = name.trim();
  let out = patchIn(s, 'categories', id, (l) => {
    if (l.name === n) return l;
    const r = { ...l };
    if (n) r.name = n;
    else delete r.name;
    return r;
  });
  if (s.tasks.some((t) => t.categoryId === id && t.listAnchor && t.text !== n)) {
    out = { ...out, tasks: out.tasks.map((t) => (t.categoryId === id && t.listAnchor ? { ...t, text: n } : t)) };
  }
  return out;
}

export function renameCategoryFull(s: AppState, id: string, name: string): AppState {
  let out = renameCategory(s, id, collapse(name));
  out = patchIn(out, 'categories', id, (l) => {
    if (!l.defaultKey || l.suffix === undefined) return l;
    const { suffix: _s, ...rest } = l;
    return rest as Category;
  });
  return out;
}

export function setCategorySuffix(s: AppState, id: string, suffix: string): AppState {
  const v = suffix.trim();
  return patchIn(s, 'categories', id, (l) => {
    const r = { ...l };
    if (v) r.suffix = v;
    else delete r.suffix;
    return r;
  });
}

const setOpt = <T extends object>(r: T, k: keyof T, v: unknown): T => {
  const o = { ...r } as Record<string, unknown>;
  if (v === undefined || v === null || v === '') delete o[k as string];
  else o[k as string] = v;
  return o as T;
};

export const setCategoryColor = (s: AppState, id: string, color?: string | null) => patchIn(s, 'categories', id, (l) => setOpt(l, 'color', color));
export const setListCustomIcon = (s: AppState, id: string, icon?: string | null) => patchIn(s, 'categories', id, (l) => setOpt(l, 'customIcon', icon));
export const setHidden = (s: AppState, id: string, hidden: boolean) => patchIn(s, 'categories', id, (l) => setOpt(l, 'hidden', hidden ? true : undefined));

/** The listed lists take their own current orders, sorted, in the listed sequence. */
export function reorderCategories(s: AppState, ids: readonly string[]): AppState {
  const uniq = [...new Set(ids)];
  const orders = uniq.map((id) => byId(s.categories, id)?.order ?? 0).sort((a, b) => a - b);
  const pos = new Map(uniq.map((id, i) => [id, orders[i]]));
  let changed = false;
  const categories = s.categories.map((l) => {
    const o = pos.get(l.id);
    if (o === undefined || o === l.order) return l;
    changed = true;
    return { ...l, order: o };
  });
  return changed ? { ...s, categories } : s;
}

export const setListStarred = (s: AppState, id: string, on: boolean) => setStarredIn(s, 'categories', id, ITEM.list(id), on);
export const touchList = (s: AppState, id: string) => patchIn(s, 'categories', id, (l) => ({ ...l, usedAt: nowIso() }));
export const hideRecentList = (s: AppState, id: string) => patchIn(s, 'categories', id, (l) => ({ ...l, recentHiddenAt: nowIso() }));

/** Removes the list with everything in it (screens delete through the trash instead). */
export function deleteCategory(s: AppState, id: string): AppState {
  if (id === 'inbox' || !byId(s.categories, id)) return s;
  const { out: rest, cards } = withoutListRecords(s, id);
  return {
    ...rest,
    groups: (s.groups ?? []).map((g) => dropListFromGroup(g, id)),
    settings: unfavourite(s.settings, [ITEM.list(id), ...[...cards].map(ITEM.card)]),
  };
}

function dropListFromGroup(g: Group, id: string): Group {
  if (!g.listIds.includes(id) && !g.hiddenIds?.includes(id) && !g.pinIds?.includes(id) && !g.lockedIds?.includes(id)) return g;
  const r: Group = { ...g, listIds: g.listIds.filter((x) => x !== id) };
  for (const k of ['hiddenIds', 'pinIds', 'lockedIds'] as const) {
    if (!g[k]) continue;
    const v = g[k]!.filter((x) => x !== id);
    if (v.length || k === 'lockedIds') r[k] = v;
    else delete r[k];
  }
  return r;
}

/** Folds a single-card list into a card of another list. */
export function moveSingleIntoList(s: AppState, singleListId: string, targetListId: string, name = ''): AppState {
  const single = byId(s.categories, singleListId);
  const target = byId(s.categories, targetListId);
  if (!single || !target || singleListId === targetListId) return s;
  const card = s.folders.find((f) => f.categoryId === singleListId);
  if (!card) return s;
  const order = orderFirst(s.folders.filter((f) => f.categoryId === targetListId));
  const moved: SmartCard = { ...card, categoryId: targetListId, order, name: card.name || name };
  if (!moved.color && single.color) moved.color = single.color;
  // Finance cards and their entries must not be left behind with the removed list.
  for (const fc of financeCards(single)) s = moveFinanceCard(s, singleListId, fc.id, targetListId, `${singleListId}-${fc.id}`);
  if (s.entries.some((e) => e.listId === singleListId)) s = { ...s, entries: s.entries.map((e) => (e.listId === singleListId ? { ...e, listId: targetListId } : e)) };
  if (s.contactGroups.some((g) => g.categoryId === singleListId))
    s = { ...s, contactGroups: s.contactGroups.map((g) => (g.categoryId === singleListId ? { ...g, categoryId: targetListId } : g)) };
  const settings = s.settings.homeOrder?.includes(ITEM.list(singleListId))
    ? { ...s.settings, homeOrder: s.settings.homeOrder.filter((k) => k !== ITEM.list(singleListId)) }
    : s.settings;
  const out: AppState = {
    ...s,
    categories: s.categories.filter((l) => l.id !== singleListId),
    folders: s.folders.map((f) => (f.id === card.id ? moved : f)),
    tasks: s.tasks.map((t) => (t.categoryId === singleListId ? { ...t, categoryId: targetListId, folderId: card.id } : t)),
    groups: (s.groups ?? []).map((g) => dropListFromGroup(g, singleListId)),
    settings,
  };
  if (s.cores) out.cores = s.cores.map((c) => (c.listIds?.includes(singleListId) ? { ...c, listIds: c.listIds.filter((x) => x !== singleListId) } : c));
  return out;
}

// One copy of the rule: the load repairs own it.
export { removeOldListAnchors } from '../migrate/repairs';

// ---- copies ----

const LOCAL_MARKS = ['shareId', 'shared', 'shareCat', 'notVia'] as const;

function stripMarks<T extends Record<string, unknown>>(r: T, extra: string[] = []): T {
  const o = { ...r } as Record<string, unknown>;
  for (const k of [...LOCAL_MARKS, ...extra]) delete o[k];
  return o as T;
}

function copyTaskRecord(t: Task, fields: Partial<Task>, makeId: () => string): Task {
  let c: Task = stripMarks({ ...t, ...fields, id: makeId() }, ['alertAck', 'alertSnooze', 'archivedAt', 'archivedIn', 'editedAt']);
  if (t.steps) c.steps = t.steps.map((st) => ({ ...st, id: makeId() }));
  if (t.repeat) c = restartRepeat(c);
  return c;
}

function insertAfter(ids: readonly string[], after: string, id: string): string[] {
  const i = ids.indexOf(after);
  if (i < 0) return [...ids];
  const out = ids.slice();
  out.splice(i + 1, 0, id);
  return out;
}

export function duplicateList(
  s: AppState,
  listId: string,
  name: string,
  cardName: (card: SmartCard) => string,
  groupName: (g: ContactGroup) => string,
  makeId: () => string = () => newId(),
): { state: AppState; id: string } {
  const src = byId(s.categories, listId);
  if (!src) return { state: s, id: '' };
  const id = makeId();
  const now = nowIso();
  const inbox = !!src.isInbox || src.id === 'inbox';
  const copy: Category = stripMarks({ ...src, id, onHome: false, usedAt: now, order: src.order + 1, copyOf: src.id }, [
    'suffix',
    'starred',
    'pinned',
    'recentHiddenAt',
    'isInbox',
  ]);
  const n = name.trim();
  if (n) copy.name = n;
  else delete copy.name;
  if (inbox) {
    delete copy.defaultKey;
    copy.icon = 'list';
  }
  if (copy.defaultKey && listType(copy)) copy.copy = true;

  const categories = s.categories.map((l) => (l.order > src.order ? { ...l, order: l.order + 1 } : l));
  categories.push(copy);

  const groups = (s.groups ?? []).map((g) => (g.listIds.includes(listId) ? { ...g, listIds: insertAfter(g.listIds, listId, id) } : g));
  let settings = s.settings;
  const alo = s.settings.allListsOrder;
  if (alo?.includes(listId)) settings = { ...settings, allListsOrder: insertAfter(alo, listId, id) };
  else if (alo?.includes(ITEM.list(listId))) settings = { ...settings, allListsOrder: insertAfter(alo, ITEM.list(listId), ITEM.list(id)) };

  const groupMap = new Map<string, string>();
  const newGroups: ContactGroup[] = [];
  for (const g of s.contactGroups.filter((x) => x.categoryId === listId)) {
    const gid = makeId();
    groupMap.set(g.id, gid);
    newGroups.push({ ...g, id: gid, categoryId: id, name: groupName(g), createdAt: now });
  }
  const cardMap = new Map<string, string>();
  const newCards: SmartCard[] = [];
  for (const f of s.folders.filter((x) => x.categoryId === listId)) {
    const fid = makeId();
    cardMap.set(f.id, fid);
    const c: SmartCard = stripMarks({ ...f, id: fid, categoryId: id, name: f.builtinKey ? f.name : cardName(f) }, [
      'alsoIn',
      'onHome',
      'starred',
      'pinned',
      'recentHiddenAt',
    ]);
    if (f.contactGroupId) {
      const m = groupMap.get(f.contactGroupId);
      if (m) c.contactGroupId = m;
      else delete c.contactGroupId;
    }
    newCards.push(c);
  }
  const folders = s.folders.map((f) => (f.categoryId !== listId && f.alsoIn?.includes(listId) ? { ...f, alsoIn: [...f.alsoIn, id] } : f));
  const newTasks = s.tasks
    .filter((t) => t.categoryId === listId)
    .map((t) => {
      const fields: Partial<Task> = { categoryId: id };
      const c = copyTaskRecord(t, fields, makeId);
      if (t.folderId) {
        const m = cardMap.get(t.folderId);
        if (m) c.folderId = m;
      }
      return c;
    });
  const newEntries = s.entries.filter((e) => e.listId === listId).map((e) => ({ ...e, id: makeId(), listId: id }));
  const newJournal: JournalEntry[] = s.journal
    .filter((j) => j.folderId && cardMap.has(j.folderId))
    .map((j) => stripMarks({ ...j, id: makeId(), folderId: cardMap.get(j.folderId!)! }));
  return {
    id,
    state: {
      ...s,
      categories,
      groups,
      settings,
      contactGroups: [...s.contactGroups, ...newGroups],
      folders: [...folders, ...newCards],
      tasks: [...s.tasks, ...newTasks],
      entries: [...s.entries, ...newEntries],
      journal: [...s.journal, ...newJournal],
    },
  };
}

export function duplicateListAs(s: AppState, listId: string, name: string, makeId?: () => string): { state: AppState; id: string } {
  return duplicateList(s, listId, name, (c) => c.name, (g) => g.name, makeId);
}

export function duplicateTask(s: AppState, taskId: string, text: string, makeId: () => string = () => newId()): { state: AppState; id: string } {
  const src = byId(s.tasks, taskId);
  if (!src) return { state: s, id: '' };
  const copy = copyTaskRecord(src, { text, createdAt: nowIso(), order: src.order + 1 }, makeId);
  const tasks = s.tasks.map((t) => (t.categoryId === src.categoryId && t.id !== src.id && t.order > src.order ? { ...t, order: t.order + 1 } : t));
  const i = tasks.findIndex((t) => t.id === taskId);
  tasks.splice(i + 1, 0, copy);
  return { state: { ...s, tasks }, id: copy.id };
}

function mapIds(ids: string[] | undefined, map: Map<string, string>): string[] | undefined {
  if (!ids) return undefined;
  const v = ids.map((x) => map.get(x)).filter((x): x is string => !!x);
  return v.length ? v : undefined;
}

export function duplicateGroup(
  s: AppState,
  groupId: string,
  suffix: string,
  listName: (list: Category) => string,
  makeId: () => string = () => newId(),
): { state: AppState; id: string } {
  const src = byId(s.groups, groupId);
  if (!src) return { state: s, id: '' };
  let out = s;
  const map = new Map<string, string>();
  for (const lid of src.listIds) {
    const l = byId(out.categories, lid);
    if (!l || l.archivedAt || isSingleCard(l)) continue;
    const r = duplicateListAs(out, lid, listName(l), makeId);
    out = r.state;
    map.set(lid, r.id);
  }
  const copies = new Set(map.values());
  out = { ...out, groups: out.groups.map((g) => (g.listIds.some((x) => copies.has(x)) ? { ...g, listIds: g.listIds.filter((x) => !copies.has(x)) } : g)) };
  const id = makeId();
  const g: Group = stripMarks(
    { ...src, id, builtinKey: 'mine', name: '', suffix: suffix.trim(), listIds: [...map.values()], order: src.order + 1, usedAt: nowIso() },
    ['ownName', 'starred', 'pinned', 'fromKit', 'lockedIds', 'recentHiddenAt', 'archivedAt', 'archivedIn'],
  );
  const h = mapIds(src.hiddenIds, map);
  const p = mapIds(src.pinIds, map);
  if (h) g.hiddenIds = h;
  else delete g.hiddenIds;
  if (p) g.pinIds = p;
  else delete g.pinIds;
  out = { ...out, groups: [...out.groups, g] };
  out = { ...out, cabinets: (out.cabinets ?? []).map((c) => (c.groupIds.includes(groupId) ? { ...c, groupIds: insertAfter(c.groupIds, groupId, id) } : c)) };
  return { state: out, id };
}

export function duplicateCabinet(
  s: AppState,
  cabinetId: string,
  name: string,
  groupName: (g: Group) => string,
  listName: (l: Category) => string,
  makeId: () => string = () => newId(),
): { state: AppState; id: string } {
  const src = byId(s.cabinets, cabinetId);
  if (!src) return { state: s, id: '' };
  let out = s;
  const ids: string[] = [];
  for (const gid of src.groupIds) {
    const g = byId(out.groups, gid);
    if (!g || g.archivedAt) continue;
    const r = duplicateGroup(out, gid, groupName(g), listName, makeId);
    out = r.state;
    ids.push(r.id);
  }
  const copies = new Set(ids);
  out = { ...out, cabinets: out.cabinets.map((c) => (c.id === cabinetId ? { ...c, groupIds: c.groupIds.filter((x) => !copies.has(x)) } : c)) };
  const id = makeId();
  const cab: Cabinet = stripMarks({ ...src, id, name: name.trim(), groupIds: ids, order: src.order + 1, usedAt: nowIso() }, [
    'starred',
    'recentHiddenAt',
    'archivedAt',
    'archivedIn',
    'builtinKey',
  ]);
  return { state: { ...out, cabinets: [...out.cabinets, cab] }, id };
}

/** The name of a copy: the display name trimmed followed by the copy word. */
export function copyName(displayName: string): string {
  return (displayName.trim() + COPY_SUFFIX).trim();
}

