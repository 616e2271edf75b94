// The engine that keeps one sync scope and the device in step: whole or
// delta loads, live changes, delete marks, pushes of changed records in
// batches, and the pruning that keeps the deletes document small.
import {
  collection, doc, getAuth, getDocFromServer, onSnapshot, query, serverTimestamp, setDoc, deleteField, Timestamp,
  where, whenListening, writeBatch, type CollectionReference, type DocumentReference, type DocumentSnapshot, type Firestore,
  type QuerySnapshot,
} from '../cloud/index';
import { hashOf, planWrites, SYNC_BATCH_ITEMS, type WriteOp } from '../store/recordKeys';
import { flushState, onLeave } from '../store/persist';
import { isKnownDocKey } from './docs';
import { memorySyncStorage, SyncBook, webSyncStorage, type DeltaBookmark, type SyncedMap } from './book';
import { SyncStatus, syncStatus } from './status';
import { SyncSwitches, syncSwitches } from './pause';

export const FULL_EVERY_MS = 259_200_000;
export const DELTA_SLACK_MS = 120_000;
export const PRUNE_AFTER_MS = 1_036_800_000;
export const PRUNE_PER_WRITE = 500;
export const DELETES_MAX = 6_000;
export const PUSH_DELAY_MS = 1_200;
/** A load reads its bookkeeping after the listener reached the server, waiting at most this long. */
export const LISTEN_WAIT_MS = 250;

/** Everything one page (or one simulated device) syncs with. */
export interface SyncEnv {
  book: SyncBook;
  status: SyncStatus;
  switches: SyncSwitches;
  now: () => number;
}

function pageStorage() {
  const ls = (globalThis as { localStorage?: Storage }).localStorage;
  return ls ? webSyncStorage(ls) : memorySyncStorage();
}
let pageEnv: SyncEnv | null = null;
export function defaultSyncEnv(): SyncEnv {
  if (!pageEnv) {
    const book = new SyncBook({ storage: pageStorage(), flush: () => flushState({ settle: true }) });
    onLeave(() => book.writePending());
    pageEnv = { book, status: syncStatus, switches: syncSwitches, now: Date.now };
  }
  return pageEnv;
}

export const loadDelta = (path: string) => defaultSyncEnv().book.loadDelta(path);
export const saveDelta = (path: string, b: DeltaBookmark, delay?: number) => defaultSyncEnv().book.saveDelta(path, b, delay);
export const clearDelta = () => defaultSyncEnv().book.clearDelta();
export const loadSynced = (path: string) => defaultSyncEnv().book.loadSynced(path);
export const setSynced = (path: string, docs: Iterable<readonly [string, string]>) => defaultSyncEnv().book.setSynced(path, docs);
export const markSynced = (path: string, written: Iterable<readonly [string, string]>, deleted: Iterable<string>) =>
  defaultSyncEnv().book.markSynced(path, written, deleted);
export const clearSynced = () => defaultSyncEnv().book.clearSynced();

// ---------- scopes ----------

export interface ScopeRefs {
  /** "users/<uid>/items" or "shares/<id>/items": the key of the local bookkeeping. */
  path: string;
  items: CollectionReference;
  deletes: DocumentReference;
  /** Set for a share scope. */
  shareId?: string;
}
export function userScope(db: Firestore, uid: string): ScopeRefs {
  return {
    path: `users/${uid}/items`,
    items: collection(db, 'users', uid, 'items'),
    deletes: doc(db, 'users', uid, 'meta', 'deletes'),
  };
}
export function shareScope(db: Firestore, shareId: string): ScopeRefs {
  return {
    path: `shares/${shareId}/items`,
    items: collection(db, 'shares', shareId, 'items'),
    deletes: doc(db, 'shares', shareId, 'meta', 'deletes'),
    shareId,
  };
}

// ---------- documents ----------

function millis(v: unknown): number {
  if (v instanceof Timestamp) return v.toMillis();
  if (v && typeof (v as { toMillis?: unknown }).toMillis === 'function') return (v as Timestamp).toMillis();
  if (typeof v === 'number' && Number.isFinite(v)) return v;
  return 0;
}

/** Record key -> deletion time; marks without a time are dropped. */
export function parseDeletes(data: unknown): Map<string, number> {
  const out = new Map<string, number>();
  const d = data && typeof data === 'object' ? (data as { d?: unknown }).d : undefined;
  if (d && typeof d === 'object' && !Array.isArray(d)) {
    for (const [k, v] of Object.entries(d as Record<string, unknown>)) {
      const ms = millis(v);
      if (ms > 0) out.set(k, ms);
    }
  }
  return out;
}
export function fullMark(data: unknown): number {
  return data && typeof data === 'object' ? millis((data as { full?: unknown }).full) : 0;
}
export function deletesPatch(keys: readonly string[]): { d: Record<string, unknown> } {
  const d: Record<string, unknown> = {};
  for (const k of keys) d[k] = serverTimestamp();
  return { d };
}

export interface Row {
  key: string;
  j: string;
  at: number;
  by?: string;
}
export interface Change {
  type: 'added' | 'modified' | 'removed';
  key: string;
  j: string | undefined;
  at: number;
  by?: string;
}
export interface DeltaLoad {
  changed: Row[];
  gone: string[];
  synced: SyncedMap;
}
export interface ScopeHandlers {
  isPaused(): boolean;
  onOnline?(online: boolean, reached: boolean): void;
  onFull(docs: [string, string][], synced: SyncedMap | undefined, rows: Row[]): void;
  /** A delta's answer is on its way: work that needs only the synced map can be done meanwhile. */
  prepareDelta?(synced: SyncedMap): void;
  /** false refuses the delta; the scope then loads in full. */
  onDelta(load: DeltaLoad): boolean;
  onChanges(changes: Change[]): void;
  onDeleted(keys: string[]): void;
  onError(): void;
}

function rowOf(id: string, data: Record<string, unknown> | undefined): Row | null {
  const j = data?.j;
  if (typeof j !== 'string' || j === '') return null;
  const by = data?.by;
  return { key: id, j, at: millis(data?.at), ...(typeof by === 'string' ? { by } : {}) };
}

// ---------- opening a scope ----------

export function openScope(
  path: string,
  records: CollectionReference,
  deletes: DocumentReference,
  handlers: ScopeHandlers,
  pruneDeletes: boolean,
  env: SyncEnv = defaultSyncEnv(),
): () => void {
  let stopped = false;
  let unsubs: (() => void)[] = [];
  const stopListeners = () => {
    const u = unsubs;
    unsubs = [];
    for (const f of u) f();
  };
  const m = /^shares\/([^/]+)\/items$/.exec(path);
  const shareId = m ? m[1] : undefined;
  const paused = () =>
    handlers.isPaused() || env.switches.isSyncPaused() || (shareId !== undefined && env.switches.isClosing(shareId));

  const load = async (forced: boolean): Promise<void> => {
    const B = await env.book.loadDelta(path);
    if (stopped) return;
    // A delta is asked for at once. The synced map and the delete marks that decide whether it
    // stands are read while the server answers; its snapshots wait for them in `held`.
    const delta = !forced && !!B && B.lastAt > 0 && env.now() - B.lastFull < FULL_EVERY_MS;
    let F: SyncedMap | undefined;
    let O = new Map<string, number>();
    let C = B?.lastAt ?? 0;
    let E = 0;
    const P = C - DELTA_SLACK_MS;
    const q = delta ? query(records, where('at', '>', Timestamp.fromMillis(Math.max(0, P)))) : records;
    let live = true; // this round of listeners; a restart ends it
    let held: QuerySnapshot[] | null = [];
    const restart = () => {
      if (!live || stopped) return;
      live = false;
      stopListeners();
      env.book.saveDelta(path, { lastAt: 0, lastFull: 0 });
      void load(true);
    };
    const bookmark = () => env.book.cachedDelta(path)?.lastFull ?? E;
    let loaded = false;

    const onRecords = (snap: QuerySnapshot) => {
      if (!live || stopped || paused()) return;
      const online = !snap.metadata.fromCache;
      handlers.onOnline?.(online, online && !snap.metadata.hasPendingWrites);
      if (!loaded) {
        if (!online) return; // a cached answer is never the load
        loaded = true;
        const rows: Row[] = [];
        let maxAt = 0;
        for (const d of snap.docs) {
          const r = rowOf(d.id, d.data());
          if (!r) continue;
          rows.push(r);
          if (r.at > maxAt) maxAt = r.at;
        }
        if (!delta) {
          handlers.onFull(rows.map((r) => [r.key, r.j]), F, rows);
          C = Math.max(C, maxAt);
          env.book.saveDelta(path, { lastAt: C, lastFull: env.now() });
          if (pruneDeletes) void pruneMarks(deletes, env);
          return;
        }
        const newest = new Map<string, number>();
        for (const r of rows) newest.set(r.key, Math.max(newest.get(r.key) ?? 0, r.at));
        const gone: string[] = [];
        for (const [k, mark] of O) {
          if (mark <= P) continue;
          if ((newest.get(k) ?? -1) >= mark) continue; // written again after its deletion
          if (F!.has(k)) gone.push(k);
        }
        if (handlers.onDelta({ changed: rows, gone, synced: F! })) {
          C = Math.max(C, maxAt);
          env.book.saveDelta(path, { lastAt: C, lastFull: E });
        } else restart();
        return;
      }
      const changes: Change[] = [];
      for (const ch of snap.docChanges()) {
        if (ch.doc.metadata.hasPendingWrites) continue;
        if (delta && ch.type === 'removed') continue;
        const data = ch.doc.data() as Record<string, unknown> | undefined;
        const j = typeof data?.j === 'string' ? data.j : undefined;
        if (ch.type !== 'removed' && !j) continue;
        const at = millis(data?.at);
        const by = typeof data?.by === 'string' ? data.by : undefined;
        changes.push({ type: ch.type, key: ch.doc.id, j, at, ...(by !== undefined ? { by } : {}) });
        if (ch.type !== 'removed' && at > C) {
          C = at;
          env.book.saveDelta(path, { lastAt: C, lastFull: bookmark() });
        }
      }
      if (changes.length) handlers.onChanges(changes);
    };
    unsubs.push(
      onSnapshot(
        q,
        { includeMetadataChanges: true },
        (snap: QuerySnapshot) => (held ? held.push(snap) : onRecords(snap)),
        () => {
          if (live && !stopped) handlers.onError();
        },
      ),
    );
    const marks = delta ? getDocFromServer(deletes).then((s) => ({ data: s.data() }), () => null) : null;

    // The reading below takes the thread: once the listener is with the server, the server
    // works on its answer meanwhile.
    await whenListening(records.firestore, LISTEN_WAIT_MS);
    const marked = marks ? await marks : null;
    if (stopped || !live) return;
    F = await env.book.loadSynced(path);
    if (stopped || !live) return;
    if (marks) {
      if (!F || !marked || fullMark(marked.data) > B!.lastAt - DELTA_SLACK_MS) {
        // No delta after all (nothing synced here, no marks, or a full mark since): load in full.
        live = false;
        stopListeners();
        void load(true);
        return;
      }
      handlers.prepareDelta?.(F);
      O = parseDeletes(marked.data);
      E = B!.lastFull;
    }
    const early = held;
    held = null;
    for (const snap of early) onRecords(snap);
    if (!live || stopped) return;

    let W = O;
    let J = 0;
    let first = true;
    unsubs.push(
      onSnapshot(
        deletes,
        { includeMetadataChanges: true },
        (s: DocumentSnapshot) => {
          if (!live || stopped || paused() || s.metadata.fromCache) return;
          const data = s.data();
          const fm = fullMark(data);
          if (!first && fm > J) {
            restart();
            return;
          }
          J = Math.max(J, fm);
          const map = parseDeletes(data);
          const wasFirst = first;
          first = false;
          if (wasFirst && !delta) {
            W = map;
            return;
          }
          const newer: string[] = [];
          for (const [k, ms] of map) if (ms > (W.get(k) ?? 0)) newer.push(k);
          W = map;
          if (newer.length) handlers.onDeleted(newer);
        },
        () => {
          // The record listener reports lost access; this one stays quiet.
        },
      ),
    );
  };

  void load(false);
  return () => {
    stopped = true;
    stopListeners();
  };
}

// ---------- pruning ----------

/** Drops delete marks older than 12 days; too many live marks collapse into a full mark. */
export async function pruneMarks(deletes: DocumentReference, env: SyncEnv = defaultSyncEnv()): Promise<void> {
  try {
    const s = await getDocFromServer(deletes);
    const marks = parseDeletes(s.data());
    const now = env.now();
    const old: string[] = [];
    for (const [k, ms] of marks) if (now - ms > PRUNE_AFTER_MS) old.push(k);
    if (marks.size - old.length > DELETES_MAX) {
      await setDoc(deletes, { d: {}, full: serverTimestamp() });
      return;
    }
    if (!old.length) return;
    const d: Record<string, unknown> = {};
    for (const k of old.slice(0, PRUNE_PER_WRITE)) d[k] = deleteField();
    await setDoc(deletes, { d }, { merge: true });
  } catch {
    // The next full load prunes again.
  }
}

// ---------- pushing ----------

export interface PushResult {
  /** Nothing to send, or every batch committed with nothing left out. */
  ok: boolean;
  written: string[];
  deleted: string[];
  big: string[];
}

function uidOf(db: Firestore): string | undefined {
  try {
    return getAuth(db.app).currentUser?.uid ?? undefined;
  } catch {
    return undefined;
  }
}

/**
 * Sends every document whose hash differs from the synced map, and deletes
 * synced keys the device no longer has (unless keep holds them back).
 */
export async function pushScope(
  scope: ScopeRefs,
  docs: ReadonlyMap<string, string>,
  synced: SyncedMap | undefined,
  keep: (key: string) => boolean = () => false,
  env: SyncEnv = defaultSyncEnv(),
  me: string | undefined = uidOf(scope.items.firestore),
): Promise<PushResult> {
  const none: PushResult = { ok: true, written: [], deleted: [], big: [] };
  if (env.switches.isSyncPaused()) return none;
  if (scope.shareId !== undefined && env.switches.isClosing(scope.shareId)) return none;
  const map = synced ?? env.book.markSynced(scope.path, [], []);
  const ops: WriteOp[] = [];
  for (const [key, json] of docs) if (hashOf(json) !== map.get(key)) ops.push({ key, json });
  for (const key of map.keys()) if (!docs.has(key) && !keep(key) && isKnownDocKey(key)) ops.push({ key, json: null });
  if (!ops.length) return none;

  env.status.start();
  const plan = planWrites(ops, SYNC_BATCH_ITEMS);
  if (!plan.chunks.length) {
    env.status.done(false);
    return { ok: false, written: [], deleted: [], big: plan.big };
  }
  const copy = new Map(map);
  const written: [string, string][] = [];
  const deleted: string[] = [];
  for (const chunk of plan.chunks)
    for (const op of chunk) {
      if (op.json === null) {
        map.delete(op.key);
        deleted.push(op.key);
      } else {
        map.set(op.key, hashOf(op.json));
        written.push([op.key, op.json]);
      }
    }
  try {
    for (const chunk of plan.chunks) {
      const b = writeBatch(scope.items.firestore);
      const gone: string[] = [];
      for (const op of chunk) {
        const ref = doc(scope.items, op.key);
        if (op.json === null) {
          b.delete(ref);
          gone.push(op.key);
        } else b.set(ref, me ? { j: op.json, at: serverTimestamp(), by: me } : { j: op.json, at: serverTimestamp() });
      }
      if (gone.length) b.set(scope.deletes, deletesPatch(gone), { merge: true });
      await b.commit();
    }
  } catch {
    map.clear();
    for (const [k, h] of copy) map.set(k, h);
    env.status.done(false);
    return { ok: false, written: [], deleted: [], big: plan.big };
  }
  env.book.markSynced(scope.path, written, deleted);
  env.status.done(plan.big.length === 0);
  return { ok: plan.big.length === 0, written: written.map(([k]) => k), deleted, big: plan.big };
}
