// View preferences that live under local storage keys of their own yet follow
// the user to other devices. The registry holds their current texts, tells the
// sync side about local changes and applies values that arrive from the cloud.
// Owners write their own storage key and then call notePref; remote values are
// written here, since no owner is involved in their arrival.

export const PREF_KEYS = {
  diaryOldFirst: 'tallora.journalOldFirst.v1',
  calView: 'tallora.calLastView',
  calcSci: 'tallora.calcScientific.v1',
  favHidden: 'tallora.homeFavHidden.v1',
  favFilter: 'tallora.homeFavFilter.v1',
  colorGroup: 'tallora.colorGroupView.v1',
  workMode: 'tallora.workMode.v1',
  alarms: 'tallora.alarms.sync.v1',
} as const;

export type PrefKey = keyof typeof PREF_KEYS;
export type PrefValues = Partial<Record<PrefKey, string>>;

const KEYS = Object.keys(PREF_KEYS) as PrefKey[];

/** Where the preferences are kept; one read for all keys at start. */
export interface PrefStorage {
  multiGet(keys: readonly string[]): Promise<ReadonlyArray<readonly [string, unknown]>> | ReadonlyArray<readonly [string, unknown]>;
  setItem(key: string, value: string): Promise<void> | void;
}

/** The web view's local storage as a preference store. */
export function localPrefStorage(ls: Storage | null = typeof localStorage !== 'undefined' ? localStorage : null): PrefStorage {
  return {
    multiGet(keys) {
      if (!ls) throw new Error('no local storage');
      return keys.map((k) => [k, ls.getItem(k)] as const);
    },
    setItem(key, value) {
      if (!ls) throw new Error('no local storage');
      ls.setItem(key, value);
    },
  };
}

export interface PrefsRegistry {
  /** Completes once the stored values were read (also when the read failed). */
  readonly prefsReady: Promise<void>;
  isReady(): boolean;
  notePref(key: PrefKey, value: string): void;
  prefsSnapshot(): PrefValues;
  subscribePrefs(listener: () => void): () => void;
  onRemotePref(key: PrefKey, listener: (value: string) => void): () => void;
  applyRemotePrefs(map: Record<string, unknown> | null | undefined): void;
}

export const isPrefKey = (k: string): k is PrefKey => Object.prototype.hasOwnProperty.call(PREF_KEYS, k);

export function createPrefsRegistry(storage: PrefStorage | null): PrefsRegistry {
  const values = new Map<PrefKey, string>();
  // Keys set before the start read finished: their newer value wins over the stored one.
  const touched = new Set<PrefKey>();
  const local = new Set<() => void>();
  const remote = new Map<PrefKey, Set<(value: string) => void>>();
  let ready = false;

  const read = async () => {
    try {
      if (!storage) return;
      const pairs = await storage.multiGet(KEYS.map((k) => PREF_KEYS[k]));
      const byStorageKey = new Map(pairs.map(([k, v]) => [k, v] as const));
      for (const key of KEYS) {
        const v = byStorageKey.get(PREF_KEYS[key]);
        if (typeof v === 'string' && !touched.has(key)) values.set(key, v);
      }
    } catch {
      // An unreadable store leaves the registry empty; owners keep their defaults.
    } finally {
      ready = true;
    }
  };
  const prefsReady = read();

  const write = (key: PrefKey, value: string) => {
    try {
      const r = storage?.setItem(PREF_KEYS[key], value);
      if (r && typeof (r as Promise<void>).catch === 'function') (r as Promise<void>).catch(() => {});
    } catch {
      // A failed write only loses the local copy; the value still holds for this run.
    }
  };

  const set = (key: PrefKey, value: string) => {
    values.set(key, value);
    if (!ready) touched.add(key);
  };

  return {
    prefsReady,
    isReady: () => ready,
    notePref(key, value) {
      if (!isPrefKey(key) || typeof value !== 'string') return;
      if (values.get(key) === value) return;
      set(key, value);
      for (const fn of [...local]) {
        try {
          fn();
        } catch {
          // One failing listener must not keep the others from hearing.
        }
      }
    },
    prefsSnapshot() {
      return Object.fromEntries(values) as PrefValues;
    },
    subscribePrefs(listener) {
      local.add(listener);
      return () => void local.delete(listener);
    },
    onRemotePref(key, listener) {
      let set = remote.get(key);
      if (!set) remote.set(key, (set = new Set()));
      set.add(listener);
      return () => void set!.delete(listener);
    },
    applyRemotePrefs(map) {
      if (!map || typeof map !== 'object') return;
      for (const key of KEYS) {
        const v = (map as Record<string, unknown>)[key];
        if (typeof v !== 'string' || values.get(key) === v) continue;
        set(key, v);
        write(key, v);
        for (const fn of [...(remote.get(key) ?? [])]) {
          try {
            fn(v);
          } catch {
            // An owner that fails on a value must not stop the other owners.
          }
        }
      }
    },
  };
}

let page: PrefsRegistry | null = null;

/** The page's one registry, reading local storage at first use. */
export function pagePrefs(): PrefsRegistry {
  page ??= createPrefsRegistry(typeof localStorage !== 'undefined' ? localPrefStorage() : null);
  return page;
}

export const notePref = (key: PrefKey, value: string): void => pagePrefs().notePref(key, value);
export const prefsSnapshot = (): PrefValues => pagePrefs().prefsSnapshot();
export const subscribePrefs = (listener: () => void): (() => void) => pagePrefs().subscribePrefs(listener);
export const onRemotePref = (key: PrefKey, listener: (value: string) => void): (() => void) => pagePrefs().onRemotePref(key, listener);
export const applyRemotePrefs = (map: Record<string, unknown> | null | undefined): void => pagePrefs().applyRemotePrefs(map);
/** Completes once the page registry has read its stored values. */
export const prefsReady = (): Promise<void> => pagePrefs().prefsReady;
