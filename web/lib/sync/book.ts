// Local bookkeeping of each sync scope: the delta bookmark and the map of
// hashes last known to be in the cloud. Both are saved only after the state
// they describe has reached storage, so a restart never skips a change.
import { hashOf } from '../store/recordKeys';

export const DELTA_PREFIX = 'tallora.delta.v1:';
export const SYNCED_PREFIX = 'tallora.synced.v1:';
export const DELTA_SAVE_MS = 800;
export const SYNCED_SAVE_MS = 600;
export const SAVE_RETRY_MS = 30_000;

export interface DeltaBookmark {
  /** Newest "at" seen in the scope, in milliseconds. */
  lastAt: number;
  /** Device time of the last full load. */
  lastFull: number;
}
export type SyncedMap = Map<string, string>;

export interface SyncStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
  keys(): string[];
}

export function webSyncStorage(ls: Storage): SyncStorage {
  return {
    getItem: (k) => ls.getItem(k),
    setItem: (k, v) => ls.setItem(k, v),
    removeItem: (k) => ls.removeItem(k),
    keys: () => {
      const out: string[] = [];
      for (let i = 0; i < ls.length; i++) {
        const k = ls.key(i);
        if (k !== null) out.push(k);
      }
      return out;
    },
  };
}

export function memorySyncStorage(): SyncStorage & { data: Map<string, string> } {
  const data = new Map<string, string>();
  return {
    data,
    getItem: (k) => data.get(k) ?? null,
    setItem: (k, v) => void data.set(k, v),
    removeItem: (k) => void data.delete(k),
    keys: () => [...data.keys()],
  };
}

function quietly(fn: () => void): void {
  try {
    fn();
  } catch {
    // Storage full or gone: the next start loads in full, which is safe.
  }
}

// A synced map is stored as one flat list, key then hash: reading it back is
// about three times faster than an object with as many names. Maps stored
// as objects by earlier versions still read.
export function writeSynced(map: SyncedMap): string {
  const flat: string[] = [];
  for (const [k, h] of map) flat.push(k, h);
  return JSON.stringify(flat);
}
export function readSynced(v: unknown): SyncedMap | null {
  if (Array.isArray(v)) {
    if (v.length % 2 !== 0) return null;
    const map: SyncedMap = new Map();
    for (let i = 0; i < v.length; i += 2) {
      const k = v[i];
      const h = v[i + 1];
      if (typeof k === 'string' && typeof h === 'string') map.set(k, h);
    }
    return map;
  }
  if (!v || typeof v !== 'object') return null;
  const map: SyncedMap = new Map();
  for (const [k, h] of Object.entries(v as Record<string, unknown>)) if (typeof h === 'string') map.set(k, h);
  return map;
}

type Timer = ReturnType<typeof setTimeout>;

export interface SyncBookOptions {
  storage: SyncStorage;
  /** Writes the state document; false when that did not finish. */
  flush: () => Promise<boolean>;
}

export class SyncBook {
  private deltas = new Map<string, DeltaBookmark>();
  private deltaTimers = new Map<string, Timer>();
  private deltaSeq = new Map<string, number>();
  private synced = new Map<string, SyncedMap | null>();
  private syncedTimers = new Map<string, Timer>();
  private clearing: Promise<void> | null = null;

  constructor(private readonly opts: SyncBookOptions) {}

  // ---- bookmarks

  async loadDelta(path: string): Promise<DeltaBookmark | undefined> {
    const hit = this.deltas.get(path);
    if (hit) return hit;
    let text: string | null = null;
    quietly(() => (text = this.opts.storage.getItem(DELTA_PREFIX + path)));
    if (text === null) return undefined;
    try {
      const v = JSON.parse(text) as Partial<DeltaBookmark> | null;
      if (!v || typeof v.lastAt !== 'number' || typeof v.lastFull !== 'number') return undefined;
      const bm = { lastAt: v.lastAt, lastFull: v.lastFull };
      this.deltas.set(path, bm);
      return bm;
    } catch {
      return undefined;
    }
  }

  /** The bookmark as it stands in memory (saved or waiting to be). */
  cachedDelta(path: string): DeltaBookmark | undefined {
    return this.deltas.get(path);
  }

  saveDelta(path: string, bookmark: DeltaBookmark, delay = DELTA_SAVE_MS): void {
    this.deltas.set(path, { lastAt: bookmark.lastAt, lastFull: bookmark.lastFull });
    const seq = (this.deltaSeq.get(path) ?? 0) + 1;
    this.deltaSeq.set(path, seq);
    const old = this.deltaTimers.get(path);
    if (old) clearTimeout(old);
    this.deltaTimers.set(
      path,
      setTimeout(() => void this.storeDelta(path, seq), delay),
    );
  }

  private async storeDelta(path: string, seq: number): Promise<void> {
    if (this.deltaSeq.get(path) === seq) this.deltaTimers.delete(path);
    let ok = false;
    try {
      ok = await this.opts.flush();
    } catch {
      ok = false;
    }
    const bm = this.deltas.get(path);
    if (!bm) return; // cleared meanwhile
    if (ok) {
      quietly(() => this.opts.storage.setItem(DELTA_PREFIX + path, JSON.stringify(bm)));
    } else if (this.deltaSeq.get(path) === seq) {
      this.saveDelta(path, bm, SAVE_RETRY_MS);
    }
  }

  clearDelta(): void {
    for (const t of this.deltaTimers.values()) clearTimeout(t);
    this.deltaTimers.clear();
    this.deltas.clear();
    this.deltaSeq.clear();
    quietly(() => {
      for (const k of this.opts.storage.keys()) if (k.startsWith(DELTA_PREFIX)) this.opts.storage.removeItem(k);
    });
  }

  // ---- synced maps

  async loadSynced(path: string): Promise<SyncedMap | undefined> {
    if (this.clearing) await this.clearing;
    if (this.synced.has(path)) return this.synced.get(path) ?? undefined;
    let text: string | null = null;
    quietly(() => (text = this.opts.storage.getItem(SYNCED_PREFIX + path)));
    let map: SyncedMap | null = null;
    if (text !== null) {
      try {
        map = readSynced(JSON.parse(text) as unknown);
      } catch {
        map = null;
      }
    }
    // A path can be filled while we read; keep what is newer.
    if (this.synced.has(path)) return this.synced.get(path) ?? undefined;
    this.synced.set(path, map);
    return map ?? undefined;
  }

  /** The map now in memory, without reading storage. */
  cachedSynced(path: string): SyncedMap | undefined {
    return this.synced.get(path) ?? undefined;
  }

  setSynced(path: string, docs: Iterable<readonly [string, string]>): SyncedMap {
    const map: SyncedMap = new Map();
    for (const [k, j] of docs) map.set(k, hashOf(j));
    this.synced.set(path, map);
    this.scheduleSynced(path, map);
    return map;
  }

  markSynced(path: string, written: Iterable<readonly [string, string]>, deleted: Iterable<string>): SyncedMap {
    let map = this.synced.get(path);
    if (!map) {
      map = new Map();
      this.synced.set(path, map);
    }
    for (const [k, j] of written) map.set(k, hashOf(j));
    for (const k of deleted) map.delete(k);
    this.scheduleSynced(path, map);
    return map;
  }

  private scheduleSynced(path: string, map: SyncedMap): void {
    const old = this.syncedTimers.get(path);
    if (old) clearTimeout(old);
    this.syncedTimers.set(
      path,
      setTimeout(() => void this.storeSynced(path, map), SYNCED_SAVE_MS),
    );
  }

  private async storeSynced(path: string, map: SyncedMap, retry = false): Promise<void> {
    if (!retry) this.syncedTimers.delete(path);
    let ok = false;
    try {
      ok = await this.opts.flush();
    } catch {
      ok = false;
    }
    if (this.synced.get(path) !== map) return; // replaced: its own timer stores it
    if (!ok) {
      if (!this.syncedTimers.has(path))
        this.syncedTimers.set(
          path,
          setTimeout(() => {
            this.syncedTimers.delete(path);
            void this.storeSynced(path, map, true);
          }, SAVE_RETRY_MS),
        );
      return;
    }
    quietly(() => this.opts.storage.setItem(SYNCED_PREFIX + path, writeSynced(map)));
  }

  /** Forgets every synced map and bookmark (sign-out, another account). */
  clearSynced(): Promise<void> {
    this.clearDelta();
    for (const t of this.syncedTimers.values()) clearTimeout(t);
    this.syncedTimers.clear();
    this.synced.clear();
    const run = Promise.resolve().then(() => {
      quietly(() => {
        for (const k of this.opts.storage.keys()) if (k.startsWith(SYNCED_PREFIX)) this.opts.storage.removeItem(k);
      });
    });
    const mine = run.finally(() => {
      if (this.clearing === mine) this.clearing = null;
    });
    this.clearing = mine;
    return mine;
  }

  /**
   * Writes every bookmark and synced map still waiting on its timer, at once.
   * Only for a page about to go away, after its state is written: otherwise a
   * reload loses the record of a push, and the next load lets the cloud's
   * older copy win over the edits made here.
   */
  writePending(): void {
    for (const [path, t] of this.syncedTimers) {
      clearTimeout(t);
      const map = this.synced.get(path);
      if (map) quietly(() => this.opts.storage.setItem(SYNCED_PREFIX + path, writeSynced(map)));
    }
    this.syncedTimers.clear();
    for (const [path, t] of this.deltaTimers) {
      clearTimeout(t);
      const bm = this.deltas.get(path);
      if (bm) quietly(() => this.opts.storage.setItem(DELTA_PREFIX + path, JSON.stringify(bm)));
    }
    this.deltaTimers.clear();
  }

  /** Stops every timer (a device going away in tests). */
  dispose(): void {
    for (const t of this.deltaTimers.values()) clearTimeout(t);
    for (const t of this.syncedTimers.values()) clearTimeout(t);
    this.deltaTimers.clear();
    this.syncedTimers.clear();
  }
}
