// Favourites (starred containers, a few pinned) and recent items, computed
// from the state on every change; only settings and record stamps are stored.
import type { AppSettings, AppState, Category, SmartCard, Task } from '../store/types';
import { byId, ITEM, nowIso, patchIn, pinBlock, starBlock, type Refusal } from '../organizer/common';
import { cabinetOf, coreOf, groupOf, setCabinetStarred, setCoreStarred, setGroupStarred, touchContainer } from '../organizer/hierarchy';
import { lastUsed, setListStarred, touchList, visibleCategories } from '../organizer/lists';
import { isSingleCard } from '../organizer/listTypes';
import { setFolderStarred, touchFolder } from '../organizer/smartCards';
import { isInbox } from '../store/names';

export { hideRecentList } from '../organizer/lists';
export { hideRecentFolder } from '../organizer/smartCards';

export const FAV_MAX = 100;
export const FAV_PIN_MAX = 10;
export const FAV_PAGE = 20;
export const RECENT_MAX = 200;
export const FAV_FILTERS = ['tasks', 'lists', 'groups', 'cabinets', 'cores', 'all'] as const;
export type FavFilter = (typeof FAV_FILTERS)[number];
const CHAIN_MAX = 16;

export type FavKind = 'list' | 'group' | 'card' | 'cabinet' | 'core';
export type RecentKind = 'list' | 'group' | 'card' | 'file' | 'task';

export interface FavItem {
  kind: FavKind;
  id: string;
  key: string;
  /** usedAt, or empty. */
  at: string;
}
export interface RecentItem {
  kind: RecentKind;
  id: string;
  key: string;
  at: string;
}

/** A document card of the files subsystem, as far as history reads it. */
export interface FileCard {
  id: string;
  createdAt?: string;
  updatedAt?: string;
  usedAt?: string;
  deletedAt?: string | null;
  dupOf?: string | null;
  files?: unknown[];
  /** The list it is placed in (an id, or a record naming one). */
  place?: string | { listId?: string; categoryId?: string } | null;
  recentHiddenAt?: string;
}

const PREFIX: Record<string, string> = { core: 'q:', cabinet: 'k:', group: 'g:', list: 'c:', card: 'f:', file: 'i:', task: 't:' };
const KIND_OF: Record<string, FavKind | RecentKind> = { 'q:': 'core', 'k:': 'cabinet', 'g:': 'group', 'c:': 'list', 'f:': 'card', 'i:': 'file', 't:': 'task' };

/** The item key of a favourite or recent item. */
export function recentKey(item: { kind: string; id: string }): string {
  return (PREFIX[item.kind] ?? '') + item.id;
}
/** Kind and id of an item key, or null for an unknown prefix. */
export function parseKey(key: string): { kind: FavKind | RecentKind; id: string } | null {
  const kind = KIND_OF[key.slice(0, 2)];
  return kind ? { kind, id: key.slice(2) } : null;
}

const latest = (...xs: (string | undefined | null)[]) => xs.reduce<string>((a, b) => (typeof b === 'string' && b > a ? b : a), '');
const newestFirst = (a: { at: string }, b: { at: string }) => (a.at === b.at ? 0 : a.at < b.at ? 1 : -1);

function hasContact(card: SmartCard): boolean {
  return !!card.client && typeof card.client === 'object';
}

function visibleListMap(s: AppState): Map<string, Category> {
  return new Map(visibleCategories(s).map((l) => [l.id, l] as const));
}

function candidates(s: AppState): FavItem[] {
  const out: FavItem[] = [];
  const add = (kind: FavKind, id: string, at: string | undefined) => out.push({ kind, id, key: recentKey({ kind, id }), at: at ?? '' });
  const lists = visibleListMap(s);
  for (const l of lists.values()) if (l.starred && !isInbox(l)) add('list', l.id, l.usedAt);
  for (const g of s.groups ?? []) if (g.starred) add('group', g.id, g.usedAt);
  for (const f of s.folders) {
    if (!f.starred || !hasContact(f)) continue;
    const l = lists.get(f.categoryId);
    if (l && !isSingleCard(l)) add('card', f.id, f.usedAt);
  }
  for (const k of s.cabinets ?? []) if (k.starred) add('cabinet', k.id, k.usedAt);
  for (const c of s.cores ?? []) if (c.starred) add('core', c.id, c.usedAt);
  return out;
}

export function favoriteItems(s: AppState): { pins: FavItem[]; rest: FavItem[] } {
  const all = candidates(s);
  const byKey = new Map(all.map((x) => [x.key, x] as const));
  const pinKeys = s.settings.favPins ?? [];
  const pinned = new Set<string>();
  const pins: FavItem[] = [];
  for (const k of pinKeys) {
    const it = byKey.get(k);
    if (it && !pinned.has(k)) {
      pins.push(it);
      pinned.add(k);
    }
  }
  const pos = new Map<string, number>();
  (s.settings.favOrder ?? []).forEach((k, i) => {
    if (!pos.has(k)) pos.set(k, i);
  });
  const rest = all
    .filter((x) => !pinned.has(x.key))
    .map((x, i) => ({ x, i, p: pos.get(x.key) ?? Infinity }))
    .sort((a, b) => (a.p !== b.p ? a.p - b.p : newestFirst(a.x, b.x) || a.i - b.i))
    .map((r) => r.x);
  return { pins, rest };
}

export function favoriteCount(s: AppState): number {
  const { pins, rest } = favoriteItems(s);
  return pins.length + rest.length;
}

export function isFavPinned(s: AppState, key: string): boolean {
  return (s.settings.favPins ?? []).includes(key);
}

const withSettings = (s: AppState, patch: Partial<AppSettings>): AppState => ({ ...s, settings: { ...s.settings, ...patch } });

export function setFavPinned(s: AppState, key: string, on: boolean): AppState {
  const favPins = (s.settings.favPins ?? []).filter((k) => k !== key);
  if (on) favPins.push(key);
  return withSettings(s, { favPins });
}

export function reorderFavPins(s: AppState, keys: readonly string[]): AppState {
  const set = new Set(keys);
  return withSettings(s, { favPins: [...(s.settings.favPins ?? []).filter((k) => !set.has(k)), ...keys] });
}

export function reorderFavs(s: AppState, keys: readonly string[]): AppState {
  const seen = new Set<string>();
  const favOrder: string[] = [];
  const push = (k: string) => {
    if (!seen.has(k)) {
      seen.add(k);
      favOrder.push(k);
    }
  };
  keys.forEach(push);
  favoriteItems(s).rest.forEach((x) => push(x.key));
  (s.settings.favOrder ?? []).forEach(push);
  return withSettings(s, { favOrder });
}

/** Puts a reorder made on a filtered view back into the full order: items outside the view keep their places. */
export function mergeOrder<T>(full: readonly T[], subset: readonly T[]): T[] {
  const inSubset = new Set(subset);
  let next = 0;
  const out = full.map((x) => (inSubset.has(x) && next < subset.length ? subset[next++] : x));
  return [...out, ...subset.slice(next)];
}

// ---- starring and pinning, with the menus' refusals ----

function isStarred(s: AppState, key: string): boolean {
  const p = parseKey(key);
  if (!p) return false;
  const col = { list: s.categories, group: s.groups, card: s.folders, cabinet: s.cabinets, core: s.cores ?? [] }[p.kind as FavKind];
  return !!(col as { id: string; starred?: boolean }[] | undefined)?.find((r) => r.id === p.id)?.starred;
}

/** Stars or unstars the item of a key; starring is refused at FAV_MAX favourites. */
export function starItem(s: AppState, key: string, on: boolean): { state: AppState; refusal?: Refusal } {
  const p = parseKey(key);
  if (!p) return { state: s };
  if (on && !isStarred(s, key)) {
    const block = starBlock(favoriteCount(s), FAV_MAX);
    if (block) return { state: s, refusal: block };
  }
  const set = { list: setListStarred, group: setGroupStarred, card: setFolderStarred, cabinet: setCabinetStarred, core: setCoreStarred }[p.kind as FavKind];
  return { state: set ? set(s, p.id, on) : s };
}

/** Pins or unpins; pinning is refused at FAV_PIN_MAX pins. */
export function pinItem(s: AppState, key: string, on: boolean): { state: AppState; refusal?: Refusal } {
  if (!on) return { state: setFavPinned(s, key, false) };
  if (isFavPinned(s, key)) return { state: s };
  const block = pinBlock(favoriteItems(s).pins.length, FAV_PIN_MAX);
  if (block) return { state: s, refusal: block };
  return { state: setFavPinned(s, key, true) };
}

// ---- recent items ----

/** Marks an item as used now, which also brings it back into the history. */
export function touchItem(s: AppState, key: string): AppState {
  const p = parseKey(key);
  if (!p) return s;
  switch (p.kind) {
    case 'list':
      return touchList(s, p.id);
    case 'card':
      return touchFolder(s, p.id);
    case 'group':
    case 'cabinet':
    case 'core':
      return touchContainer(s, p.kind, p.id);
    default:
      return s;
  }
}

export const hideRecentGroup = (s: AppState, id: string) => patchIn(s, 'groups', id, (g) => ({ ...g, recentHiddenAt: nowIso() }));

export function clearRecent(s: AppState, now: string = nowIso()): AppState {
  return withSettings(s, { recentClearedAt: now });
}

function placeOf(f: FileCard): string | undefined {
  const p = f.place;
  if (typeof p === 'string') return p;
  return p?.listId ?? p?.categoryId ?? undefined;
}

export function recentItems(s: AppState, files: readonly FileCard[] = []): RecentItem[] {
  const cleared = s.settings.recentClearedAt ?? '';
  const out: RecentItem[] = [];
  const add = (kind: RecentKind, id: string, at: string, hiddenAt?: string) => {
    if (at && at > cleared && at > (hiddenAt ?? '')) out.push({ kind, id, key: recentKey({ kind, id }), at });
  };
  const liveFiles = files.filter((f) => !f.deletedAt && Array.isArray(f.files) && f.files.length > 0 && !f.dupOf);
  const newestFileIn = new Map<string, string>();
  for (const f of liveFiles) {
    const l = placeOf(f);
    if (l && (f.createdAt ?? '') > (newestFileIn.get(l) ?? '')) newestFileIn.set(l, f.createdAt ?? '');
  }
  const lists = visibleListMap(s);
  for (const l of lists.values()) {
    if (isInbox(l)) continue;
    add('list', l.id, latest(l.usedAt, lastUsed(s, l.id), newestFileIn.get(l.id)), l.recentHiddenAt);
  }
  for (const f of liveFiles) add('file', f.id, latest(f.createdAt, f.updatedAt, f.usedAt), f.recentHiddenAt);
  for (const g of s.groups ?? []) add('group', g.id, g.usedAt ?? '', g.recentHiddenAt);
  for (const f of s.folders) {
    const l = lists.get(f.categoryId);
    if (hasContact(f) && f.usedAt && l && !isSingleCard(l)) add('card', f.id, f.usedAt, f.recentHiddenAt);
  }
  for (const t of s.tasks) {
    if (t.listAnchor || !lists.has(t.categoryId)) continue;
    add('task', t.id, latest(t.createdAt, t.doneAt, t.reopenedAt, t.editedAt));
  }
  return out
    .map((x, i) => ({ x, i }))
    .sort((a, b) => newestFirst(a.x, b.x) || a.i - b.i)
    .slice(0, RECENT_MAX)
    .map((r) => r.x);
}

// ---- nested favourites ----

const KEY_KIND: Record<string, 'cabinet' | 'group' | 'list'> = { 'k:': 'cabinet', 'g:': 'group', 'c:': 'list' };

/** The container one level up: a card's list, a list's folder, a folder's drawer, else the holding core. */
export function favParentKey(s: AppState, key: string): string | undefined {
  const p = parseKey(key);
  if (!p) return undefined;
  if (p.kind === 'card') {
    const f = byId(s.folders, p.id);
    return f ? ITEM.list(f.categoryId) : undefined;
  }
  if (p.kind === 'list') {
    const g = groupOf(s, p.id);
    if (g) return ITEM.group(g.id);
  }
  if (p.kind === 'group') {
    const k = cabinetOf(s, p.id);
    if (k) return ITEM.cabinet(k.id);
  }
  return ownCoreKey(s, key);
}

function ownCoreKey(s: AppState, key: string): string | undefined {
  const kind = KEY_KIND[key.slice(0, 2)];
  if (!kind) return undefined;
  const c = coreOf(s, kind, key.slice(2));
  return c ? ITEM.core(c.id) : undefined;
}

function nextKeys(s: AppState, key: string): string[] {
  const parent = favParentKey(s, key);
  const core = ownCoreKey(s, key);
  const out: string[] = [];
  if (parent) out.push(parent);
  if (core && core !== parent) out.push(core);
  return out;
}

/** Every container above an item, nearest first, at most 16. */
export function favParentChain(s: AppState, key: string): string[] {
  const seen = new Set<string>([key]);
  const out: string[] = [];
  const queue = [key];
  while (queue.length && out.length < CHAIN_MAX) {
    for (const k of nextKeys(s, queue.shift()!)) {
      if (seen.has(k)) continue;
      seen.add(k);
      out.push(k);
      queue.push(k);
      if (out.length >= CHAIN_MAX) break;
    }
  }
  return out;
}

/** Drops the favourites that sit inside another favourite that is shown. */
export function dedupeNestedFavs<T extends { key: string }>(s: AppState, items: readonly T[], shownKeys: Iterable<string>): T[] {
  const shown = new Set(shownKeys);
  return items.filter((it) => !favParentChain(s, it.key).some((k) => shown.has(k)));
}

// ---- colour grouping ----

export function groupByColor<T>(items: readonly T[], colorOf: (x: T) => string | undefined, timeOf: (x: T) => string | undefined, on: boolean): T[] {
  if (!on || items.length < 2) return items.slice();
  const groups = new Map<string, { first: number; newest: string; items: T[] }>();
  items.forEach((x, i) => {
    const c = colorOf(x) ?? '';
    let g = groups.get(c);
    if (!g) groups.set(c, (g = { first: i, newest: '', items: [] }));
    g.items.push(x);
    const t = timeOf(x) ?? '';
    if (t > g.newest) g.newest = t;
  });
  return [...groups.values()]
    .sort((a, b) => (a.newest === b.newest ? a.first - b.first : a.newest < b.newest ? 1 : -1))
    .flatMap((g) => g.items);
}

/** The colour a favourite is grouped by: the list colour, the folder colour (else the app colour), the card colour (else its list's). */
export function favColor(s: AppState, item: { key: string }, appColor?: string): string | undefined {
  const p = parseKey(item.key);
  if (!p) return undefined;
  if (p.kind === 'list') return byId(s.categories, p.id)?.color;
  if (p.kind === 'group') return byId(s.groups, p.id)?.color || appColor;
  if (p.kind === 'card') {
    const f = byId(s.folders, p.id);
    return f?.color || (f ? byId(s.categories, f.categoryId)?.color : undefined);
  }
  return undefined;
}

/** Pinned items stay ahead of the others when grouping by colour. */
export function withPins<T>(pins: readonly T[], rest: readonly T[], group: (xs: readonly T[]) => T[]): T[] {
  return [...group(pins), ...group(rest)];
}

// ---- the home favourites ----

const KIND_RANK: Record<string, number> = { core: 0, cabinet: 1, group: 2, list: 3, single: 4, card: 4 };

function isSingleList(s: AppState, it: FavItem): boolean {
  if (it.kind !== 'list') return false;
  const l = byId(s.categories, it.id);
  return !!l && isSingleCard(l);
}

export function filterFavs(s: AppState, items: readonly FavItem[], filter: FavFilter): FavItem[] {
  switch (filter) {
    case 'all':
      return items.slice();
    case 'lists':
      return items.filter((x) => x.kind === 'list' && !isSingleList(s, x));
    case 'groups':
      return items.filter((x) => x.kind === 'group');
    case 'cabinets':
      return items.filter((x) => x.kind === 'cabinet' || x.kind === 'core');
    case 'cores':
      return items.filter((x) => x.kind === 'core');
    default:
      return [];
  }
}

export interface HomeFavOptions {
  filter: FavFilter;
  colorGroup?: boolean;
  /** FAV_PAGE, plus 20 for every "more". */
  pageSize?: number;
  appColor?: string;
}

export interface HomeFavs {
  pins: FavItem[];
  rest: FavItem[];
  /** The page as shown: pins and rest, ordered by kind. */
  page: FavItem[];
  /** Items beyond the page. */
  more: number;
}

export function homeFavourites(s: AppState, o: HomeFavOptions): HomeFavs {
  const all = favoriteItems(s);
  let pins = filterFavs(s, all.pins, o.filter);
  let rest = filterFavs(s, all.rest, o.filter);
  const shown = [...pins, ...rest].map((x) => x.key);
  pins = dedupeNestedFavs(s, pins, shown);
  rest = dedupeNestedFavs(s, rest, shown);
  const group = (xs: readonly FavItem[]) => groupByColor(xs, (x) => favColor(s, x, o.appColor), (x) => x.at, !!o.colorGroup);
  pins = group(pins);
  rest = group(rest);
  const size = o.pageSize ?? FAV_PAGE;
  const restShown = rest.slice(0, Math.max(0, size - pins.length));
  const rank = (x: FavItem) => (isSingleList(s, x) ? KIND_RANK.single : KIND_RANK[x.kind]);
  const page = [...pins, ...restShown]
    .map((x, i) => ({ x, i }))
    .sort((a, b) => rank(a.x) - rank(b.x) || a.i - b.i)
    .map((r) => r.x);
  return { pins, rest, page, more: rest.length - restShown.length };
}

/** A drag on the home favourites: pins into favPins, the others into the rest order. */
export function reorderHomeFavs(s: AppState, filter: FavFilter, keys: readonly string[]): AppState {
  const pinSet = new Set(s.settings.favPins ?? []);
  const newPins = keys.filter((k) => pinSet.has(k));
  const newRest = keys.filter((k) => !pinSet.has(k));
  let out = newPins.length ? reorderFavPins(s, mergeOrder(s.settings.favPins ?? [], newPins)) : s;
  if (newRest.length) {
    const current = favoriteItems(out).rest.map((x) => x.key);
    out = reorderFavs(out, filter === 'all' ? newRest : mergeOrder(current, newRest));
  }
  return out;
}

// ---- important tasks (the "tasks" filter) ----

export function importantTasks(s: AppState): Task[] {
  const lists = visibleListMap(s);
  const order = s.settings.taskViewOrder?.important ?? [];
  const idx = new Map(order.map((id, i) => [id, i] as const));
  const born = (t: Task) => t.reopenedAt || t.createdAt || '';
  return s.tasks
    .filter((t) => !t.listAnchor && !t.done && t.important && lists.has(t.categoryId))
    .map((t, i) => ({ t, i, b: born(t), o: idx.get(t.id) ?? -1 }))
    .sort((a, b) => (a.b === b.b ? a.i - b.i : a.b < b.b ? 1 : -1))
    .map((r, n) => ({ ...r, n }))
    .sort((a, b) => a.o - b.o || a.n - b.n)
    .map((r) => r.t);
}

/** Dragging the important tasks: the shown order, then the tasks beyond the page. */
export function reorderImportant(s: AppState, shownIds: readonly string[], beyondIds: readonly string[]): AppState {
  const seen = new Set<string>();
  const important = [...shownIds, ...beyondIds].filter((id) => !seen.has(id) && !!seen.add(id));
  return withSettings(s, { taskViewOrder: { ...(s.settings.taskViewOrder ?? {}), important } });
}

/** The Favourites screen: the favourite lists, and the favourite cards with their lists. */
export function starredSections(s: AppState): { lists: Category[]; cards: { card: SmartCard; list: Category }[] } {
  const { pins, rest } = favoriteItems(s);
  const lists: Category[] = [];
  const cards: { card: SmartCard; list: Category }[] = [];
  for (const it of [...pins, ...rest]) {
    if (it.kind === 'list') {
      const l = byId(s.categories, it.id);
      if (l) lists.push(l);
    } else if (it.kind === 'card') {
      const card = byId(s.folders, it.id);
      const list = card && byId(s.categories, card.categoryId);
      if (card && list) cards.push({ card, list });
    }
  }
  return { lists, cards };
}
