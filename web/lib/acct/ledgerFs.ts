// Where a device keeps its copy of the ledger shards: the indexed database,
// one value per shard text, keyed by the user's namespace and the shard path.
// Without an indexed database the shards live in memory for the page's life.

export const LEDGER_DB = 'tallora-acct-ledger';
export const LEDGER_DB_VERSION = 1;
export const LEDGER_OS = 'files';
const NS_MAX = 128;

/** What the ledger reads and writes its shards through. Paths are relative to the user's namespace. */
export interface LedgerStore {
  list(): Promise<string[]>;
  read(path: string): Promise<string | null>;
  write(path: string, text: string): Promise<void>;
}

/** The namespace of a user: "u/" and the id with unsafe characters replaced. */
export function ledgerNs(uid: string | null | undefined): string {
  const id = String(uid ?? '').replace(/[^A-Za-z0-9_-]/g, '_').slice(0, NS_MAX);
  return 'u/' + (id || '_');
}

/** Only plain characters and no empty, "." or ".." segment: a path that cannot step out of its namespace. */
export function isSafeLedgerPath(path: string): boolean {
  if (typeof path !== 'string' || !path || !/^[A-Za-z0-9_\-./]+$/.test(path)) return false;
  return path.split('/').every((seg) => seg !== '' && seg !== '.' && seg !== '..');
}

function badPath(): Error {
  return new Error('bad path');
}

const reqDone = <T>(req: IDBRequest<T>): Promise<T> =>
  new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error ?? new Error('indexed database request failed'));
  });

function openDb(factory: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let req: IDBOpenDBRequest;
    try {
      req = factory.open(LEDGER_DB, LEDGER_DB_VERSION);
    } catch (e) {
      reject(e);
      return;
    }
    req.onupgradeneeded = () => {
      const db = req.result;
      if (!db.objectStoreNames.contains(LEDGER_OS)) db.createObjectStore(LEDGER_OS);
    };
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error ?? new Error('indexed database open failed'));
    req.onblocked = () => reject(new Error('indexed database blocked'));
  });
}

function defaultFactory(): IDBFactory | null {
  try {
    return typeof indexedDB !== 'undefined' && indexedDB ? indexedDB : null;
  } catch {
    return null;
  }
}

// Keys are read whole and filtered: the key-range constructor belongs to the
// global scope, which an injected factory does not come with.
async function keysWith(os: IDBObjectStore, prefix: string): Promise<string[]> {
  const keys = (await reqDone(os.getAllKeys())) as IDBValidKey[];
  return keys.filter((k): k is string => typeof k === 'string' && k.startsWith(prefix));
}

function idbStore(factory: IDBFactory, ns: string): LedgerStore {
  let dbp: Promise<IDBDatabase> | null = null;
  const db = () => {
    if (!dbp) {
      dbp = openDb(factory).then((d) => {
        // Another tab upgrading the database: let go, reopen at the next call.
        d.onversionchange = () => {
          d.close();
          dbp = null;
        };
        return d;
      });
      // A failed open is tried again at the next call.
      dbp.catch(() => (dbp = null));
    }
    return dbp;
  };
  const prefix = ns + '/';
  const tx = async (mode: IDBTransactionMode) => (await db()).transaction(LEDGER_OS, mode).objectStore(LEDGER_OS);
  return {
    async list() {
      const os = await tx('readonly');
      return (await keysWith(os, prefix)).map((k) => k.slice(prefix.length));
    },
    async read(path) {
      if (!isSafeLedgerPath(path)) return null;
      const os = await tx('readonly');
      const v = await reqDone(os.get(prefix + path));
      return typeof v === 'string' ? v : null;
    },
    async write(path, text) {
      if (!isSafeLedgerPath(path)) throw badPath();
      const t = (await db()).transaction(LEDGER_OS, 'readwrite');
      const done = new Promise<void>((resolve, reject) => {
        t.oncomplete = () => resolve();
        t.onerror = () => reject(t.error ?? new Error('indexed database write failed'));
        t.onabort = () => reject(t.error ?? new Error('indexed database write aborted'));
      });
      t.objectStore(LEDGER_OS).put(String(text), prefix + path);
      await done;
    },
  };
}

const memoryShards = new Map<string, string>();

/** An in-memory store; the page-wide fallback, or a private one for tests. */
export function memoryLedgerStore(ns = 'u/_', map: Map<string, string> = memoryShards): LedgerStore {
  const prefix = ns + '/';
  return {
    async list() {
      return [...map.keys()].filter((k) => k.startsWith(prefix)).map((k) => k.slice(prefix.length));
    },
    async read(path) {
      return isSafeLedgerPath(path) ? map.get(prefix + path) ?? null : null;
    },
    async write(path, text) {
      if (!isSafeLedgerPath(path)) throw badPath();
      map.set(prefix + path, String(text));
    },
  };
}

/** The device's ledger store of a user. */
export function deviceLedgerStore(uid: string | null | undefined, factory: IDBFactory | null = defaultFactory()): LedgerStore {
  const ns = ledgerNs(uid);
  return factory ? idbStore(factory, ns) : memoryLedgerStore(ns);
}

/** The namespace of a user's reset copy: the shards a reset of all data put aside. */
export function resetLedgerNs(uid: string | null | undefined): string {
  return 'r/' + ledgerNs(uid).slice(2);
}

function txDone(t: IDBTransaction): Promise<void> {
  return new Promise<void>((resolve, reject) => {
    t.oncomplete = () => resolve();
    t.onerror = () => reject(t.error ?? new Error('indexed database write failed'));
    t.onabort = () => reject(t.error ?? new Error('indexed database write aborted'));
  });
}

/**
 * Puts every shard of namespace `from` under `to`, replacing what `to` held, and empties `from`
 * unless `keep`. An empty `from` leaves `to` alone. The writes are one transaction: either all or none.
 */
export async function moveLedgerNs(from: string, to: string, o: { keep?: boolean; factory?: IDBFactory | null } = {}): Promise<number> {
  const factory = o.factory === undefined ? defaultFactory() : o.factory;
  const fromP = from + '/';
  const toP = to + '/';
  if (!factory) {
    const moved = [...memoryShards.entries()].filter(([k]) => k.startsWith(fromP));
    if (!moved.length) return 0;
    for (const k of [...memoryShards.keys()]) if (k.startsWith(toP)) memoryShards.delete(k);
    for (const [k, v] of moved) {
      memoryShards.set(toP + k.slice(fromP.length), v);
      if (!o.keep) memoryShards.delete(k);
    }
    return moved.length;
  }
  const db = await openDb(factory);
  try {
    const os = db.transaction(LEDGER_OS, 'readonly').objectStore(LEDGER_OS);
    const keys = (await reqDone(os.getAllKeys())) as IDBValidKey[];
    const values = (await reqDone(db.transaction(LEDGER_OS, 'readonly').objectStore(LEDGER_OS).getAll())) as unknown[];
    const moved: [string, unknown][] = [];
    const old: string[] = [];
    keys.forEach((k, i) => {
      if (typeof k !== 'string') return;
      if (k.startsWith(fromP)) moved.push([k, values[i]]);
      else if (k.startsWith(toP)) old.push(k);
    });
    if (!moved.length) return 0;
    const t = db.transaction(LEDGER_OS, 'readwrite');
    const done = txDone(t);
    const w = t.objectStore(LEDGER_OS);
    for (const k of old) w.delete(k);
    for (const [k, v] of moved) {
      w.put(v, toP + k.slice(fromP.length));
      if (!o.keep) w.delete(k);
    }
    await done;
    return moved.length;
  } finally {
    db.close();
  }
}

/** Removes every shard of a namespace from this device. */
export async function wipeLedgerNs(ns: string, factory: IDBFactory | null = defaultFactory()): Promise<void> {
  const prefix = ns + '/';
  if (!factory) {
    for (const k of [...memoryShards.keys()]) if (k.startsWith(prefix)) memoryShards.delete(k);
    return;
  }
  const db = await openDb(factory);
  try {
    const keys = await keysWith(db.transaction(LEDGER_OS, 'readonly').objectStore(LEDGER_OS), prefix);
    if (!keys.length) return;
    const t = db.transaction(LEDGER_OS, 'readwrite');
    const done = txDone(t);
    const os = t.objectStore(LEDGER_OS);
    for (const k of keys) os.delete(k);
    await done;
  } finally {
    db.close();
  }
}

/** Removes every shard of the user from this device, the reset copy included. */
export async function wipeAcctDevice(uid: string | null | undefined, factory: IDBFactory | null = defaultFactory()): Promise<void> {
  await wipeLedgerNs(ledgerNs(uid), factory);
  await wipeLedgerNs(resetLedgerNs(uid), factory);
}
