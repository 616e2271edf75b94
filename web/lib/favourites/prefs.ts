// The three display preferences of the home favourites: kept in local storage
// and mirrored as synced preferences; a remote value replaces the local one.
import { FAV_FILTERS, type FavFilter } from './index';

export interface PrefStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

export interface PrefSpec<T> {
  storageKey: string;
  pref: string;
  /** Stored text to value; undefined when the text is not allowed. */
  read: (text: string) => T | undefined;
  write: (v: T) => string;
  fallback: T;
}

const flag = (storageKey: string, pref: string, fallback: boolean): PrefSpec<boolean> => ({
  storageKey,
  pref,
  read: (x) => (x === '1' ? true : x === '0' ? false : undefined),
  write: (v) => (v ? '1' : '0'),
  fallback,
});

export const FAV_FILTER_PREF: PrefSpec<FavFilter> = {
  storageKey: 'tallora.homeFavFilter.v1',
  pref: 'favFilter',
  read: (x) => ((FAV_FILTERS as readonly string[]).includes(x) ? (x as FavFilter) : undefined),
  write: (v) => v,
  fallback: 'lists',
};
export const FAV_HIDDEN_PREF = flag('tallora.homeFavHidden.v1', 'favHidden', false);
export const COLOR_GROUP_PREF = flag('tallora.colorGroupView.v1', 'colorGroup', false);

export interface PrefHooks {
  storage?: PrefStorage | null;
  /** Mirrors a change as a synced preference. */
  notePref?: (name: string, value: string) => void;
}

function defaultStorage(): PrefStorage | null {
  try {
    return typeof localStorage !== 'undefined' ? localStorage : null;
  } catch {
    return null;
  }
}

export interface Pref<T> {
  get(): T;
  set(v: T): void;
  /** A value received from another device. */
  remote(text: string): void;
  /** Called with the value once it is read, then on every change. */
  subscribe(fn: (v: T) => void): () => void;
}

export function createPref<T>(spec: PrefSpec<T>, hooks: PrefHooks = {}): Pref<T> {
  const storage = hooks.storage === undefined ? defaultStorage() : hooks.storage;
  let value = spec.fallback;
  try {
    const stored = storage?.getItem(spec.storageKey);
    const v = stored == null ? undefined : spec.read(stored);
    if (v !== undefined) value = v;
  } catch {
    // unreadable storage: keep the default
  }
  const subs = new Set<(v: T) => void>();
  const apply = (v: T, mirror: boolean) => {
    value = v;
    try {
      storage?.setItem(spec.storageKey, spec.write(v));
    } catch {
      // a failed write only loses the memory of the choice
    }
    if (mirror) hooks.notePref?.(spec.pref, spec.write(v));
    for (const fn of subs) fn(v);
  };
  return {
    get: () => value,
    set: (v) => apply(v, true),
    remote: (text) => {
      const v = spec.read(text);
      if (v !== undefined) apply(v, false);
    },
    subscribe(fn) {
      subs.add(fn);
      fn(value);
      return () => subs.delete(fn);
    },
  };
}
