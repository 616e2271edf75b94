// Shared helpers of the organizer operations. Every operation is a pure
// function of the state document: it returns a new document (or the same
// object when nothing changes) and never changes a record in place.

import { newId, nowIso } from '../store/ids';
import type { AppSettings, AppState } from '../store/types';

export { newId, nowIso };

export interface SignedInUser {
  uid: string;
  name?: string;
}

let currentUser: () => SignedInUser | null = () => null;

/** The sign-in layer tells the operations who is signed in (for createdBy, doneBy, logs). */
export function setSignedInUser(provider: () => SignedInUser | null): void {
  currentUser = provider;
}

export function signedInUser(): SignedInUser | null {
  try {
    return currentUser();
  } catch {
    return null;
  }
}

/** A refusal of an operation: the reason and the translation key of its message. */
export interface Refusal {
  refused: true;
  reason: string;
  /** Translation key of the message shown under the title "rules.cannotTitle". */
  message: string;
  params?: Record<string, unknown>;
}

export const REFUSAL_TITLE = 'rules.cannotTitle';
export const REFUSAL_BUTTON = 'menu.ok';

export function refusal(reason: string, message: string, params?: Record<string, unknown>): Refusal {
  return params ? { refused: true, reason, message, params } : { refused: true, reason, message };
}

export function isRefusal(v: unknown): v is Refusal {
  return !!v && typeof v === 'object' && (v as Refusal).refused === true;
}

type WithId = { id: string };

/** Replaces the record with the id through a patch function; same state when missing or unchanged. */
export function patchIn<K extends keyof AppState>(
  state: AppState,
  key: K,
  id: string,
  fn: (rec: NonNullable<AppState[K]> extends (infer R)[] ? R : never) => (NonNullable<AppState[K]> extends (infer R)[] ? R : never) | null | undefined,
): AppState {
  const list = (state[key] ?? []) as unknown as WithId[];
  const i = list.findIndex((r) => r.id === id);
  if (i < 0) return state;
  const next = fn(list[i] as never);
  if (!next || next === (list[i] as unknown)) return state;
  const copy = list.slice();
  copy[i] = next as unknown as WithId;
  return { ...state, [key]: copy };
}

export function byId<T extends WithId>(list: readonly T[] | undefined, id: string | undefined): T | undefined {
  if (!list || id == null) return undefined;
  return list.find((r) => r.id === id);
}

/** The smaller of 0 and the lowest order, minus 1 (a new first item). */
export function orderFirst(list: readonly { order?: number }[]): number {
  let min = 0;
  for (const r of list) if (typeof r.order === 'number' && r.order < min) min = r.order;
  return min - 1;
}

/** The larger of 0 and the highest order, plus 1 (a new last item). */
export function orderLast(list: readonly { order?: number }[]): number {
  let max = 0;
  for (const r of list) if (typeof r.order === 'number' && r.order > max) max = r.order;
  return max + 1;
}

export const byOrder = <T extends { order?: number }>(a: T, b: T) => (a.order ?? 0) - (b.order ?? 0);

export function sortedByOrder<T extends { order?: number }>(list: readonly T[] | undefined): T[] {
  return [...(list ?? [])].sort(byOrder);
}

/** Each listed record gets its index as order; others keep theirs. */
export function indexOrders<T extends WithId & { order: number }>(list: readonly T[], ids: readonly string[]): T[] | null {
  const pos = new Map<string, number>();
  ids.forEach((id, i) => {
    if (!pos.has(id)) pos.set(id, i);
  });
  let changed = false;
  const out = list.map((r) => {
    const p = pos.get(r.id);
    if (p === undefined || r.order === p) return r;
    changed = true;
    return { ...r, order: p };
  });
  return changed ? out : null;
}

export const without = <T>(list: readonly T[] | undefined, v: T): T[] => (list ?? []).filter((x) => x !== v);

/** Removes optional fields whose value is undefined or an empty array. */
export function dropEmpty<T extends Record<string, unknown>>(rec: T, ...keys: (keyof T)[]): T {
  let out = rec;
  for (const k of keys) {
    const v = rec[k];
    if (v === undefined || (Array.isArray(v) && v.length === 0)) {
      if (k in out) {
        if (out === rec) out = { ...rec };
        delete out[k];
      }
    }
  }
  return out;
}

export function omit<T extends object, K extends keyof T>(rec: T, ...keys: K[]): Omit<T, K> {
  const out = { ...rec };
  for (const k of keys) delete out[k];
  return out;
}

export function collapse(text: string | undefined | null): string {
  return String(text ?? '')
    .replace(/\s+/g, ' ')
    .trim();
}

/** Favourites bookkeeping shared by every container: order and pins in the settings. */
export function starSettings(settings: AppSettings, key: string, on: boolean): AppSettings {
  const favOrder = (settings.favOrder ?? []).filter((k) => k !== key);
  if (on) favOrder.push(key);
  const favPins = (settings.favPins ?? []).filter((k) => k !== key);
  const out: AppSettings = { ...settings, favOrder };
  if (settings.favPins || favPins.length) out.favPins = favPins;
  return out;
}

export function unfavourite(settings: AppSettings, keys: readonly string[]): AppSettings {
  const set = new Set(keys);
  const has = (settings.favOrder ?? []).some((k) => set.has(k)) || (settings.favPins ?? []).some((k) => set.has(k));
  if (!has) return settings;
  const out: AppSettings = { ...settings };
  if (settings.favOrder) out.favOrder = settings.favOrder.filter((k) => !set.has(k));
  if (settings.favPins) out.favPins = settings.favPins.filter((k) => !set.has(k));
  return out;
}

/** Sets or clears a record's starred mark and the favourites order. */
export function setStarredIn<K extends 'categories' | 'groups' | 'cabinets' | 'cores' | 'folders'>(
  state: AppState,
  key: K,
  id: string,
  itemKey: string,
  on: boolean,
): AppState {
  const list = (state[key] ?? []) as unknown as (WithId & { starred?: boolean })[];
  const i = list.findIndex((r) => r.id === id);
  if (i < 0) return state;
  const rec = { ...list[i] };
  if (on) rec.starred = true;
  else delete rec.starred;
  const copy = list.slice();
  copy[i] = rec;
  return { ...state, [key]: copy, settings: starSettings(state.settings, itemKey, on) };
}

export const ITEM = {
  core: (id: string) => 'q:' + id,
  cabinet: (id: string) => 'k:' + id,
  group: (id: string) => 'g:' + id,
  list: (id: string) => 'c:' + id,
  card: (id: string) => 'f:' + id,
  task: (id: string) => 't:' + id,
};
export const CORE_KEY = ITEM.core;

/** Starring is refused once the favourites hold FAV_MAX items (the count comes from the favourites module). */
export function starBlock(favoriteCount: number, max = 100): Refusal | null {
  return favoriteCount >= max ? refusal('favFull', 'starred.full', { max }) : null;
}

/** Pinning is refused at FAV_PIN_MAX pins. */
export function pinBlock(pinCount: number, max = 10): Refusal | null {
  return pinCount >= max ? refusal('pinFull', 'recent.pinFull', { max }) : null;
}

/** Cuts text to n UTF-16 units without splitting a surrogate pair (a lone half breaks JSON peers). */
export function cutText(text: string, n: number): string {
  if (text.length <= n) return text;
  const code = text.charCodeAt(n - 1);
  return text.slice(0, code >= 0xd800 && code <= 0xdbff ? n - 1 : n);
}

/**
 * The state without list `id` and what lives in it (its cards and their
 * journal entries, contact groups, entries, tasks), and without the list in
 * any core. Groups are left to the caller; `cards` are the removed card ids.
 */
export function withoutListRecords(s: AppState, id: string): { out: AppState; cards: Set<string> } {
  const cards = new Set(s.folders.filter((f) => f.categoryId === id).map((f) => f.id));
  const out: AppState = {
    ...s,
    categories: s.categories.filter((l) => l.id !== id),
    folders: s.folders.filter((f) => f.categoryId !== id),
    contactGroups: s.contactGroups.filter((g) => g.categoryId !== id),
    entries: s.entries.filter((e) => e.listId !== id),
    tasks: s.tasks.filter((t) => t.categoryId !== id),
    journal: s.journal.filter((j) => !j.folderId || !cards.has(j.folderId)),
  };
  if (s.cores) out.cores = s.cores.map((c) => (c.listIds?.includes(id) ? { ...c, listIds: c.listIds.filter((x) => x !== id) } : c));
  return { out, cards };
}
