// Which tree cards are marked: the item on show and every container above it.
import { useSyncExternalStore } from 'react';
import { coreAbove } from '../organizer/hierarchy';
import type { AppState } from '../store/types';

export type MarkParentLookup = (s: AppState, key: string) => string | null | undefined;

const lookups: MarkParentLookup[] = [];
const routePrefix = new Map<string, string>([
  ['category', 'c'], ['picklist', 'c'], ['finance', 'fin'], ['folder', 'f'], ['group', 'g'], ['grouptasks', 'g'], ['pickgroup', 'g'],
  ['cabinet', 'k'], ['pickcabinet', 'k'], ['core', 'core'], ['pickcore', 'core'],
]);
const CHAIN_STEPS = 8;

export function registerMarkParent(lookup: MarkParentLookup): () => void {
  lookups.push(lookup);
  return () => {
    const i = lookups.indexOf(lookup);
    if (i >= 0) lookups.splice(i, 1);
  };
}

export function registerMarkRoute(route: string, prefix: string): void {
  routePrefix.set(route, prefix);
}

const split = (key: string) => {
  const i = key.indexOf(':');
  return i < 0 ? null : { kind: key.slice(0, i), id: key.slice(i + 1) };
};

/** The key of the container right above a marked item. */
export function markParentOf(s: AppState, key: string): string | null {
  for (const l of lookups) {
    const r = l(s, key);
    if (r) return r;
  }
  const k = split(key);
  if (!k) return null;
  const core = (kind: 'cabinet' | 'group' | 'list') => {
    const c = coreAbove(s, kind, k.id);
    return c ? 'core:' + c.id : null;
  };
  switch (k.kind) {
    case 'f': {
      const card = s.folders.find((f) => f.id === k.id);
      return card?.categoryId ? 'c:' + card.categoryId : null;
    }
    case 'fin':
      return 'c:' + k.id;
    case 'c': {
      const g = s.groups.find((x) => x.listIds.includes(k.id));
      return g ? 'g:' + g.id : core('list');
    }
    case 'g': {
      const d = s.cabinets.find((x) => x.groupIds.includes(k.id));
      return d ? 'k:' + d.id : core('group');
    }
    case 'k':
      return core('cabinet');
    default:
      return null;
  }
}

const coreKeyOf = (s: AppState, key: string): string | null => {
  const k = split(key);
  if (!k) return null;
  const kind = k.kind === 'k' ? 'cabinet' : k.kind === 'g' ? 'group' : k.kind === 'c' ? 'list' : null;
  const c = kind ? coreAbove(s, kind, k.id) : undefined;
  return c ? 'core:' + c.id : null;
};

/** The key and its parents (at most 8 steps, stopping at a repeat), then the cores above them. */
export function markChainOf(s: AppState, key: string): string[] {
  const chain = [key];
  let cur: string | null = key;
  for (let i = 0; i < CHAIN_STEPS; i++) {
    cur = markParentOf(s, cur);
    if (!cur || chain.includes(cur)) break;
    chain.push(cur);
  }
  for (const k of [...chain]) {
    const c = coreKeyOf(s, k);
    if (c && !chain.includes(c)) chain.push(c);
  }
  return chain;
}

export function markKeyOfRoute(route: string, id: string | null | undefined): string | null {
  const p = routePrefix.get(route);
  return p && id ? p + ':' + id : null;
}

/** The mark key of an address: a route followed by an id, or a one-segment route with ?id=. */
export function markKeyOfPath(path: string): string | null {
  const [pathname, query = ''] = path.split('?');
  const segs = pathname.split('/').filter(Boolean);
  if (segs.length >= 2) return markKeyOfRoute(segs[0], decodeURIComponent(segs[1]));
  if (segs.length === 1) return markKeyOfRoute(segs[0], new URLSearchParams(query).get('id'));
  return null;
}

// ---- the item shown on narrow windows

let phoneShown: string | null = null;
const subs = new Set<() => void>();
const emit = () => subs.forEach((f) => f());

export function setPhoneShown(key: string | null): void {
  if (phoneShown === key) return;
  phoneShown = key;
  emit();
}
export const getPhoneShown = () => phoneShown;

/** Closing the shown item moves the mark to its parent. */
export function closePhoneShown(s: AppState, key: string): void {
  if (phoneShown === key) setPhoneShown(markParentOf(s, key));
}

export function usePhoneShown(): string | null {
  return useSyncExternalStore(
    (f) => {
      subs.add(f);
      return () => subs.delete(f);
    },
    getPhoneShown,
    getPhoneShown,
  );
}

export interface MarkState {
  shownSelf: boolean;
  ancestor: boolean;
}

/** Marks of a card with the given keys against a chain. */
export function marksFor(chain: readonly string[], keys: readonly string[]): MarkState {
  if (!chain.length) return { shownSelf: false, ancestor: false };
  const shownSelf = keys.includes(chain[0]);
  return { shownSelf, ancestor: !shownSelf && chain.slice(1).some((k) => keys.includes(k)) };
}

/** Whether a card lies within 44 px of both window edges (and not at both): it then reaches them. */
export function bleedOf(left: number, right: number, max = 44): { on: boolean; left: number; right: number } {
  const inside = (d: number) => d >= 0 && d <= max;
  const on = inside(left) && inside(right) && !(left === 0 && right === 0);
  return on ? { on, left, right } : { on: false, left: 0, right: 0 };
}

/** The first ceil(l / n) pieces beside the rest, when something non-blank remains. */
export function splitBeside(text: string, pieces: readonly string[], n: number, l: number): [string, string] | null {
  const take = Math.max(1, Math.ceil(l / n));
  if (pieces.length <= take) return null;
  const head = pieces.slice(0, take).join('');
  if (!text.startsWith(head)) return null;
  const rest = text.slice(head.length);
  if (!rest.trim()) return null;
  return [head.replace(/\s+$/, ''), rest];
}

export const TREE_SPACE = 4.316666666666666;
export const CONTAINER_SPACE = TREE_SPACE;
export const NEST_GAP = 12.333333333333334;
export const FOLDER_TITLE = { list: 1.25, group: 1.15 } as const;
export const MENU_CARD = { paddingHorizontal: 10, gap: 6 } as const;

/** Connector geometry for a size factor. */
export function magnetGeometry(e: number) {
  return { linkW: 20 * e, linkH: 29 * e, hookH: 47 * e, shift: 18 * e, crossTop: 17.5 * e, crossH: 12 * e, border: 5 * e };
}
export const NESTED_FACTOR = 0.434;
export const FLUSH_FIRST_FACTOR = 0.3906;
