// Where the state document is kept. The web view's local storage has a fixed
// quota of about 5 MB per origin, which one large document (and its recovery
// copy) can exceed, so the document keys live in an indexed database, which
// has room. Values found only in local storage (written by an older build or a
// test fixture) are still read, and move over at their next write.
import { webStorage, type KeyValueStore } from './persist';

export const KV_DB = 'tallora';
export const KV_STORE = 'kv';

export function idbStorage(
  factory: IDBFactory | undefined = typeof indexedDB !== 'undefined' ? indexedDB : undefined,
  legacy: Storage | null = typeof localStorage !== 'undefined' ? localStorage : null,
  dbName = KV_DB,
): KeyValueStore {
  let db: Promise<IDBDatabase> | null = null;
  const open = (): Promise<IDBDatabase> => {
    if (db) return db;
    db = new Promise<IDBDatabase>((resolve, reject) => {
      if (!factory) return reject(new Error('no indexed database'));
      const req = factory.open(dbName, 1);
      req.onupgradeneeded = () => {
        if (!req.result.objectStoreNames.contains(KV_STORE)) req.result.createObjectStore(KV_STORE);
      };
      req.onsuccess = () => {
        const d = req.result;
        d.onversionchange = () => {
          d.close();
          db = null;
        };
        d.onclose = () => {
          db = null;
        };
        resolve(d);
      };
      req.onerror = () => reject(req.error ?? new Error('indexed database failed to open'));
      req.onblocked = () => reject(new Error('indexed database blocked'));
    });
    // A failed open is tried again at the next access.
    db.catch(() => {
      db = null;
    });
    return db;
  };
  const run = <T,>(mode: IDBTransactionMode, fn: (s: IDBObjectStore) => IDBRequest<T> | void): Promise<T | undefined> =>
    open().then(
      (d) =>
        new Promise<T | undefined>((resolve, reject) => {
          const tx = d.transaction(KV_STORE, mode);
          let result: T | undefined;
          const req = fn(tx.objectStore(KV_STORE));
          if (req) req.onsuccess = () => (result = req.result);
          // Resolve only once the transaction is durable, not when the request succeeds.
          tx.oncomplete = () => resolve(result);
          tx.onerror = () => reject(tx.error ?? new Error('indexed database write failed'));
          tx.onabort = () => reject(tx.error ?? new Error('indexed database write aborted'));
        }),
    );

  return {
    async getItem(key) {
      const v = await run<unknown>('readonly', (s) => s.get(key));
      if (typeof v === 'string') return v;
      return legacy?.getItem(key) ?? null;
    },
    async setItem(key, value) {
      await run('readwrite', (s) => void s.put(value, key));
      try {
        legacy?.removeItem(key);
      } catch {
        // The old copy only takes room; the indexed one is read first.
      }
    },
  };
}

// Reads started before the page's store exists, so the database works while
// the rest of the script is still being evaluated. Taken once, by that store.
let primed: { store: KeyValueStore; first: Map<string, Promise<string | null | undefined>> } | null = null;

export function primeStateStorage(
  keys: readonly string[],
  factory: IDBFactory | undefined = typeof indexedDB !== 'undefined' ? indexedDB : undefined,
  legacy: Storage | null = typeof localStorage !== 'undefined' ? localStorage : null,
): void {
  if (primed || !factory) return;
  const store = idbStorage(factory, legacy);
  const first = new Map<string, Promise<string | null | undefined>>();
  for (const k of keys) {
    const p = Promise.resolve(store.getItem(k));
    // A failed early read is read again when asked for; nothing waits on this one.
    p.catch(() => undefined);
    first.set(k, p);
  }
  primed = { store, first };
}

/** The primed storage, answering each primed key once from its early read; null when none was primed. */
export function takePrimedStateStorage(): KeyValueStore | null {
  if (!primed) return null;
  const { store, first } = primed;
  primed = null;
  return {
    getItem(key) {
      const p = first.get(key);
      if (!p) return store.getItem(key);
      first.delete(key);
      return p;
    },
    setItem(key, value) {
      first.delete(key);
      return store.setItem(key, value);
    },
  };
}

/** The store of the state document: the indexed database, else local storage. */
export function stateStorage(): KeyValueStore {
  return typeof indexedDB !== 'undefined' ? idbStorage() : webStorage();
}
