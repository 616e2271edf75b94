// The signed-out account's local copy: kept in the indexed database, or in
// local storage when that cannot be used.
import { initialState } from '../store/initial';
import type { AppState } from '../store/types';

export const COPY_DB = 'tallora-local149';
export const COPY_STORE = 'c';
export const COPY_KEY_PREFIX = 'tallora.local149.';

export interface CopyBackend {
  get(key: string): Promise<string | undefined>;
  put(key: string, value: string): Promise<void>;
  remove(key: string): Promise<void>;
}

function req<T>(r: IDBRequest<T>): Promise<T> {
  return new Promise((ok, fail) => {
    r.onsuccess = () => ok(r.result);
    r.onerror = () => fail(r.error);
  });
}
export function idbCopies(idb: IDBFactory | undefined = (globalThis as { indexedDB?: IDBFactory }).indexedDB): CopyBackend | null {
  if (!idb) return null;
  let db: Promise<IDBDatabase> | null = null;
  const open = () =>
    (db ??= new Promise((ok, fail) => {
      const r = idb.open(COPY_DB, 1);
      r.onupgradeneeded = () => r.result.createObjectStore(COPY_STORE);
      r.onsuccess = () => ok(r.result);
      r.onerror = () => fail(r.error);
    }));
  const store = async (mode: IDBTransactionMode) => (await open()).transaction(COPY_STORE, mode).objectStore(COPY_STORE);
  return {
    get: async (k) => (await req((await store('readonly')).get(k))) as string | undefined,
    put: async (k, v) => void (await req((await store('readwrite')).put(v, k))),
    remove: async (k) => void (await req((await store('readwrite')).delete(k))),
  };
}

/** No more content than a fresh document and no reset backup: nothing worth keeping. */
export function noContent(state: AppState): boolean {
  if (state.resetBackup) return false;
  const fresh = initialState() as unknown as Record<string, unknown>;
  const s = state as unknown as Record<string, unknown>;
  for (const [k, v] of Object.entries(s)) {
    if (!Array.isArray(v)) continue;
    const base = fresh[k];
    if (v.length > (Array.isArray(base) ? base.length : 0)) return false;
  }
  return true;
}

export interface LocalCopies {
  keep(uid: string | null | undefined, state: AppState): Promise<'skipped' | 'failed' | 'saved'>;
  remove(uid: string): Promise<void>;
  read(uid: string): Promise<{ at: number; state: AppState } | null>;
}

export function localCopies(
  backend: CopyBackend | null = idbCopies(),
  ls: Pick<Storage, 'getItem' | 'setItem' | 'removeItem'> | null = (globalThis as { localStorage?: Storage }).localStorage ?? null,
  now: () => number = Date.now,
): LocalCopies {
  return {
    async keep(uid, state) {
      if (!uid || noContent(state)) return 'skipped';
      let text: string;
      try {
        text = JSON.stringify({ at: now(), state });
      } catch {
        return 'failed';
      }
      if (backend) {
        try {
          const before = await backend.get(uid);
          if (before !== undefined) await backend.put(uid + '.prev', before);
          await backend.put(uid, text);
          return 'saved';
        } catch {
          // fall back to local storage
        }
      }
      try {
        if (!ls) return 'failed';
        ls.setItem(COPY_KEY_PREFIX + uid, text);
        return 'saved';
      } catch {
        return 'failed';
      }
    },
    async remove(uid) {
      try {
        await backend?.remove(uid);
        await backend?.remove(uid + '.prev');
      } catch {
        // gone already or unreachable
      }
      try {
        ls?.removeItem(COPY_KEY_PREFIX + uid);
      } catch {
        // as above
      }
    },
    async read(uid) {
      let text: string | undefined | null;
      try {
        text = await backend?.get(uid);
      } catch {
        text = undefined;
      }
      if (text === undefined || text === null) text = ls?.getItem(COPY_KEY_PREFIX + uid);
      try {
        return text ? JSON.parse(text) : null;
      } catch {
        return null;
      }
    },
  };
}
