// The bytes of every document, in the web view's indexed database keyed by
// file identity, with a memory cache in front. Bytes whose write has not been
// read back from the database stay in memory for the rest of the page run, so
// a failed or refused write (a full disk, a quota) never loses a document.
import { fileIdentity } from './identity';

export const FILES_DB = 'tallora-files';
export const FILES_DB_VERSION = 1;
export const FILES_STORE = 'f';
/** Confirmed bytes kept in memory at most (64 MiB). */
export const MEMORY_MAX = 67_108_864;
/** How long a positive check is trusted with a cheap count (30 minutes). */
export const READ_OK_MS = 1_800_000;

export interface BytesStoreOptions {
  /** The indexed database factory; none when the page has no indexed database. */
  factory?: IDBFactory | null;
  now?: () => number;
  createUrl?: (blob: Blob) => string;
  revokeUrl?: (url: string) => void;
  memoryMax?: number;
}

function asBytes(v: unknown): Uint8Array | null {
  if (v instanceof Uint8Array) return v;
  if (v instanceof ArrayBuffer) return new Uint8Array(v);
  if (ArrayBuffer.isView(v)) return new Uint8Array(v.buffer, v.byteOffset, v.byteLength);
  return null;
}

export class FileBytesStore {
  private readonly factory: IDBFactory | null;
  private readonly now: () => number;
  private readonly createUrl: (blob: Blob) => string;
  private readonly revokeUrl: (url: string) => void;
  private readonly memoryMax: number;
  private db: Promise<IDBDatabase> | null = null;
  /** key -> bytes, in order of writing. */
  private readonly memory = new Map<string, Uint8Array>();
  private readonly confirmed = new Set<string>();
  private readonly okAt = new Map<string, number>();
  private readonly urls = new Map<string, Promise<string | null>>();

  constructor(options: BytesStoreOptions = {}) {
    this.factory = options.factory !== undefined ? options.factory : typeof indexedDB !== 'undefined' ? indexedDB : null;
    this.now = options.now ?? Date.now;
    this.createUrl = options.createUrl ?? ((b) => URL.createObjectURL(b));
    this.revokeUrl = options.revokeUrl ?? ((u) => URL.revokeObjectURL(u));
    this.memoryMax = options.memoryMax ?? MEMORY_MAX;
  }

  private open(): Promise<IDBDatabase> {
    if (this.db) return this.db;
    const factory = this.factory;
    const p = new Promise<IDBDatabase>((resolve, reject) => {
      if (!factory) return reject(new Error('no indexed database'));
      let req: IDBOpenDBRequest;
      try {
        req = factory.open(FILES_DB, FILES_DB_VERSION);
      } catch (e) {
        return reject(e);
      }
      req.onupgradeneeded = () => {
        if (!req.result.objectStoreNames.contains(FILES_STORE)) req.result.createObjectStore(FILES_STORE);
      };
      req.onsuccess = () => {
        const d = req.result;
        d.onversionchange = () => {
          d.close();
          if (this.db === p) this.db = null;
        };
        d.onclose = () => {
          if (this.db === p) this.db = null;
        };
        resolve(d);
      };
      req.onerror = () => reject(req.error ?? new Error('files database failed to open'));
      req.onblocked = () => reject(new Error('files database blocked'));
    });
    this.db = p;
    // A failed open is tried again at the next access.
    p.catch(() => {
      if (this.db === p) this.db = null;
    });
    return p;
  }

  /** Runs one request in one transaction; resolves with its result once the transaction completed. */
  private async run<T>(mode: IDBTransactionMode, fn: (s: IDBObjectStore) => IDBRequest<T>): Promise<T> {
    const d = await this.open();
    return new Promise<T>((resolve, reject) => {
      let tx: IDBTransaction;
      let req: IDBRequest<T>;
      try {
        tx = d.transaction(FILES_STORE, mode);
        req = fn(tx.objectStore(FILES_STORE));
      } catch (e) {
        return reject(e);
      }
      tx.oncomplete = () => resolve(req.result);
      tx.onerror = () => reject(tx.error ?? new Error('files database request failed'));
      tx.onabort = () => reject(tx.error ?? new Error('files database transaction aborted'));
    });
  }

  private async count(key: string): Promise<number> {
    try {
      return await this.run('readonly', (s) => s.count(key));
    } catch {
      return 0;
    }
  }

  private async dbRead(key: string): Promise<Uint8Array | null> {
    try {
      return asBytes(await this.run<unknown>('readonly', (s) => s.get(key)));
    } catch {
      return null;
    }
  }

  // Drops the oldest confirmed entries while memory is over its bound;
  // entries not yet read back from the database always stay.
  private trim(): void {
    let total = 0;
    for (const b of this.memory.values()) total += b.byteLength;
    for (const [key, b] of this.memory) {
      if (total <= this.memoryMax) break;
      if (!this.confirmed.has(key)) continue;
      this.memory.delete(key);
      this.confirmed.delete(key);
      total -= b.byteLength;
    }
  }

  /** Stores the bytes; true once the database holds them. */
  async writeLocal(hash: string, kind: string, bytes: Uint8Array): Promise<boolean> {
    const key = fileIdentity(hash, kind);
    this.confirmed.delete(key);
    this.memory.delete(key);
    this.memory.set(key, bytes);
    try {
      await this.run('readwrite', (s) => s.put(bytes, key));
    } catch {
      return false;
    }
    if (this.memory.get(key) === bytes && (await this.count(key)) > 0 && this.memory.get(key) === bytes) {
      this.okAt.set(key, this.now());
      this.confirmed.add(key);
      this.trim();
    }
    return true;
  }

  /** The bytes, from memory or the database; null when missing or unreadable. */
  async readLocal(hash: string, kind: string): Promise<Uint8Array | null> {
    const key = fileIdentity(hash, kind);
    return this.memory.get(key) ?? (await this.dbRead(key));
  }

  /** True when the bytes can be read on this device. */
  async hasLocal(hash: string, kind: string): Promise<boolean> {
    const key = fileIdentity(hash, kind);
    const at = this.okAt.get(key);
    if (at !== undefined && this.now() - at < READ_OK_MS && (await this.count(key)) > 0) return true;
    if (await this.dbRead(key)) {
      this.okAt.set(key, this.now());
      return true;
    }
    this.okAt.delete(key);
    return this.memory.has(key);
  }

  /** An in-page address of the bytes (made once per file), or null when they are not here. */
  localUri(hash: string, kind: string, mime: string): Promise<string | null> {
    const key = fileIdentity(hash, kind);
    const known = this.urls.get(key);
    if (known) return known;
    const made = this.readLocal(hash, kind).then((bytes) => {
      if (!bytes) return null;
      try {
        return this.createUrl(new Blob([bytes as Uint8Array<ArrayBuffer>], { type: mime }));
      } catch {
        return null;
      }
    });
    this.urls.set(key, made);
    // A miss is not remembered: the bytes may arrive later.
    void made.then((u) => {
      if (!u && this.urls.get(key) === made) this.urls.delete(key);
    });
    return made;
  }

  /** Forgets the bytes everywhere; database errors are ignored. */
  async removeLocal(hash: string, kind: string): Promise<void> {
    const key = fileIdentity(hash, kind);
    this.memory.delete(key);
    this.confirmed.delete(key);
    this.okAt.delete(key);
    const url = this.urls.get(key);
    this.urls.delete(key);
    if (url) {
      const u = await url;
      if (u) this.revokeUrl(u);
    }
    try {
      await this.run('readwrite', (s) => s.delete(key));
    } catch {
      // Left behind bytes only take room; nothing names them any more.
    }
  }

  /** Bytes held in memory (for figures and tests). */
  memoryBytes(): number {
    let n = 0;
    for (const b of this.memory.values()) n += b.byteLength;
    return n;
  }

  /** Closes the database (tests; a closed one is opened again on the next access). */
  async close(): Promise<void> {
    const p = this.db;
    this.db = null;
    if (p) {
      try {
        (await p).close();
      } catch {
        // Never opened.
      }
    }
  }
}

let pageBytes: FileBytesStore | null = null;

/** The page's one bytes store. */
export function fileBytes(): FileBytesStore {
  pageBytes ??= new FileBytesStore();
  return pageBytes;
}

/** Puts another bytes store in place of the page's (tests, or a host with its own database). */
export function setFileBytes(store: FileBytesStore | null): void {
  pageBytes = store;
}

export const writeLocal = (hash: string, kind: string, bytes: Uint8Array): Promise<boolean> => fileBytes().writeLocal(hash, kind, bytes);
export const readLocal = (hash: string, kind: string): Promise<Uint8Array | null> => fileBytes().readLocal(hash, kind);
export const hasLocal = (hash: string, kind: string): Promise<boolean> => fileBytes().hasLocal(hash, kind);
export const localUri = (hash: string, kind: string, mime: string): Promise<string | null> => fileBytes().localUri(hash, kind, mime);
export const removeLocal = (hash: string, kind: string): Promise<void> => fileBytes().removeLocal(hash, kind);
