// Share scopes for one signed-in account: the shares query that lists the
// account's shares, one record scope per share, and the pushes into them.
import { collection, onSnapshot, query, where, type Firestore } from '../cloud/index';
import { hashOf } from '../store/recordKeys';
import type { AppState, ShareRecord } from '../store/types';
import type { SyncedMap } from '../sync/book';
import { applyShareDocs, removeShareDoc, toDocs } from '../sync/docs';
import { openScope, pushScope, shareScope, type PushResult, type Row, type SyncEnv } from '../sync/syncer';
import { guardShareDocs, keepOwnLists, shareNotHere, type IncomingDoc } from './docGuard';
import { addPings, type PingEntry } from './pings';
import { blockedShares } from './attach';
import { shareById, shareFromDoc } from './records';

export interface ShareStore {
  getState(): AppState;
  update(fn: (s: AppState) => AppState, opts?: { remote?: boolean }): void;
}

/** How the state takes a new share list, and lets go of a share that is gone. */
export interface ShareLocal {
  setShares(state: AppState, shares: ShareRecord[]): AppState;
  /** A share of mine that went away: its records stay as mine. */
  detach(state: AppState, shareId: string): AppState;
  /** Someone else's share that went away: its records leave the device. */
  drop(state: AppState, shareId: string): AppState;
}

const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

function markRoots(state: AppState, shares: ShareRecord[]): AppState {
  const byRoot = new Map<string, ShareRecord>();
  for (const s of shares) if (s.rootId) byRoot.set(`${s.kind === 'list' ? 'l' : s.kind === 'group' ? 'g' : 'c'}:${s.rootId}`, s);
  const mark = <T extends { id: string; shareId?: unknown }>(list: T[] | undefined, tag: string): T[] | undefined => {
    if (!list) return list;
    let changed = false;
    const out = list.map((r) => {
      const s = byRoot.get(`${tag}:${r.id}`);
      if (!s || r.shareId === s.id) return r;
      changed = true;
      return { ...r, shareId: s.id };
    });
    return changed ? out : list;
  };
  const categories = mark(state.categories, 'l');
  const groups = mark(state.groups, 'g');
  const cabinets = mark(state.cabinets as { id: string; shareId?: unknown }[] | undefined, 'c');
  if (categories === state.categories && groups === state.groups && cabinets === state.cabinets) return state;
  return { ...state, categories: categories!, groups: groups!, ...(cabinets ? { cabinets } : {}) } as AppState;
}

function withoutShare(state: AppState, shareId: string): AppState {
  const clear = <T extends { shareId?: unknown }>(list: T[] | undefined): T[] | undefined =>
    list?.map((r) => {
      if (r.shareId !== shareId) return r;
      const { shareId: _gone, ...rest } = r;
      return rest as T;
    });
  return {
    ...state,
    shares: (state.shares ?? []).filter((s) => s.id !== shareId),
    categories: clear(state.categories)!,
    groups: clear(state.groups)!,
  } as AppState;
}

/**
 * The plain forms: roots get their share id; a share that goes away is let
 * go by clearing the marks, which the attachment rules replace when installed.
 */
export const plainShareLocal: ShareLocal = {
  setShares: (state, shares) => markRoots(same(state.shares ?? [], shares) ? state : { ...state, shares }, shares),
  detach: withoutShare,
  drop: (state, shareId) => {
    const keys = [...(toDocs(state).shares.get(shareId)?.keys() ?? [])];
    let s = state;
    for (const k of keys) s = removeShareDoc(s, shareId, k, false);
    return withoutShare(s, shareId);
  },
};

let shareLocal: ShareLocal = plainShareLocal;
export function installShareLocal(l: Partial<ShareLocal>): void {
  shareLocal = { ...shareLocal, ...l };
}
export function currentShareLocal(): ShareLocal {
  return shareLocal;
}

interface OpenScope {
  stop: () => void;
  known: SyncedMap;
  ready: boolean;
  /** Documents held back: applying them would overwrite a record of mine alone. */
  held: Map<string, IncomingDoc>;
  recheck?: () => void;
}

export class ShareScopes {
  private stopQuery: (() => void) | null = null;
  private scopes = new Map<string, OpenScope>();
  /** The shares the server last listed for this account. */
  shares: ShareRecord[] = [];
  /** Set once the shares query has answered. */
  ready = false;
  pushes: PushResult[] = [];

  constructor(
    private readonly db: Firestore,
    private readonly uid: string,
    private readonly store: ShareStore,
    private readonly env: SyncEnv,
    private readonly onChange: (ids: string[]) => void = () => {},
    private readonly userKnows: (key: string) => boolean = () => false,
  ) {}

  get ids(): string[] {
    return [...this.scopes.keys()];
  }

  start(): void {
    if (this.stopQuery) return;
    const q = query(collection(this.db, 'shares'), where('memberIds', 'array-contains', this.uid));
    this.stopQuery = onSnapshot(
      q,
      { includeMetadataChanges: true },
      (snap) => {
        // A cached answer may be empty or old; only the server's list moves shares.
        if (snap.metadata.fromCache) return;
        const next = snap.docs.map((d) => shareFromDoc(d.id, d.data(), this.uid));
        this.ready = true;
        this.take(next);
      },
      () => {
        this.ready = true;
      },
    );
  }

  stop(): void {
    this.stopQuery?.();
    this.stopQuery = null;
    this.blocked.clear();
    for (const s of this.scopes.values()) s.stop();
    this.scopes.clear();
    this.onChange([]);
  }

  /** Shares refused since the query started; asked twice, the second time with the grown set. */
  readonly blocked = new Set<string>();

  private take(incoming: ShareRecord[]): void {
    const st = this.store.getState();
    for (const id of blockedShares(st, incoming, this.blocked)) this.blocked.add(id);
    const refused = blockedShares(st, incoming, this.blocked);
    const next = incoming.filter((s) => !refused.has(s.id));
    this.shares = next;
    const nextIds = new Set(next.map((s) => s.id));
    for (const [id, s] of this.scopes) {
      if (nextIds.has(id)) continue;
      s.stop();
      this.scopes.delete(id);
    }
    this.store.update((st) => {
      // Shares this device still holds that the account is no longer in (also
      // those that went while the page was closed).
      let out = st;
      for (const old of st.shares ?? []) {
        if (!old || nextIds.has(old.id)) continue;
        out = old.role === 'owner' && !old.got ? shareLocal.detach(out, old.id) : shareLocal.drop(out, old.id);
      }
      return shareLocal.setShares(out, next);
    }, { remote: true });
    for (const s of next) if (!this.scopes.has(s.id)) this.open(s.id);
    this.onChange(this.ids);
  }

  private open(shareId: string): void {
    const scope = shareScope(this.db, shareId);
    const entry: OpenScope = { stop: () => {}, known: new Map(), ready: false, held: new Map() };
    this.scopes.set(shareId, entry);
    const uid = this.uid;
    /** Documents that may land now; the others wait (held) or are thrown away. */
    const guard = (rows: IncomingDoc[]): { pass: IncomingDoc[]; skipped: Set<string> } => {
      const g = guardShareDocs(this.store.getState(), shareId, rows, this.userKnows, uid);
      for (const r of rows) {
        if (g.held.has(r.key)) entry.held.set(r.key, r);
        else entry.held.delete(r.key);
      }
      // Reloaded in full at the next start, so what waited is looked at again.
      if (g.held.size) this.env.book.saveDelta(scope.path, { lastAt: 0, lastFull: 0 }, 0);
      const skipped = new Set([...g.held, ...g.dropped]);
      return { pass: rows.filter((r) => !skipped.has(r.key)), skipped };
    };
    const byOthers = (rows: { key: string; json: string; by?: string; at?: number }[]): PingEntry[] =>
      rows.filter((r) => r.by && r.by !== uid).map((r) => ({ key: r.key, json: r.json, at: r.at ?? this.env.now() }));
    const apply = (docs: [string, string][], gone: string[], pings: PingEntry[], always = false) => {
      if (!docs.length && !gone.length && !always) return;
      this.store.update((s) => {
        let out = docs.length ? applyShareDocs(s, shareId, docs) : s;
        for (const k of gone) out = removeShareDoc(out, shareId, k, this.userKnows(k));
        out = keepOwnLists(s, out, shareId, this.userKnows);
        return addPings(s, out, shareId, pings, this.env.now());
      }, { remote: true });
    };
    const removalPings = (keys: string[]): PingEntry[] => {
      const local = toDocs(this.store.getState()).shares.get(shareId);
      return keys.map((k) => ({ key: k, json: local?.get(k) ?? '{}', at: this.env.now() }));
    };
    const rowsOf = (rows: Row[]): IncomingDoc[] => rows.map((r) => ({ key: r.key, json: r.j, ...(r.by ? { by: r.by } : {}), at: r.at }) as IncomingDoc & { at: number });
    entry.recheck = () => {
      if (!entry.held.size || this.env.switches.isSyncPaused() || this.env.switches.isClosing(shareId)) return;
      const waiting = [...entry.held.values()];
      const g = guardShareDocs(this.store.getState(), shareId, waiting, this.userKnows, uid);
      const local = toDocs(this.store.getState()).shares.get(shareId) ?? new Map();
      const free: [string, string][] = [];
      for (const d of waiting) {
        if (g.held.has(d.key)) continue;
        entry.held.delete(d.key);
        if (g.dropped.has(d.key) || (local.has(d.key) && !d.key.startsWith('suppliers~'))) continue;
        free.push([d.key, d.json]);
      }
      if (!free.length) return;
      for (const [k, j] of free) entry.known.set(k, hashOf(j));
      this.env.book.markSynced(scope.path, free, []);
      apply(free, [], []);
    };
    entry.stop = openScope(
      scope.path,
      scope.items,
      scope.deletes,
      {
        isPaused: () => this.env.switches.isSyncPaused() || this.env.switches.isClosing(shareId),
        onFull: (docs, synced, rows) => {
          const { pass } = guard(rows.length ? rowsOf(rows) : docs.map(([key, json]) => ({ key, json })));
          const passing = pass.map((d) => [d.key, d.json] as [string, string]);
          entry.known = new Map(passing.map(([k, j]) => [k, hashOf(j)]));
          // Gone from the cloud since the last sync: someone deleted it there.
          const remote = new Set(docs.map(([k]) => k));
          const gone = synced ? [...synced.keys()].filter((k) => !remote.has(k)) : [];
          apply(passing, gone, byOthers(pass), true);
          this.env.book.setSynced(scope.path, passing);
          entry.ready = true;
          // Records that waited for the scope to load can go out now.
          this.onChange(this.ids);
        },
        onDelta: (d) => {
          // Records synced here before but missing now: a full load brings them back.
          const state = this.store.getState();
          if (shareNotHere(shareById(state, shareId), toDocs(state).shares.get(shareId), d.synced, d.gone)) return false;
          const { pass, skipped } = guard(rowsOf(d.changed));
          entry.known = new Map([...d.synced].filter(([k]) => !skipped.has(k)));
          for (const c of pass) entry.known.set(c.key, hashOf(c.json));
          for (const k of d.gone) entry.known.delete(k);
          const passing = pass.map((c) => [c.key, c.json] as [string, string]);
          apply(passing, d.gone, byOthers(pass));
          this.env.book.markSynced(scope.path, passing, [...d.gone, ...skipped]);
          entry.ready = true;
          this.onChange(this.ids);
          return true;
        },
        onChanges: (changes) => {
          const incoming = changes.filter((c) => c.type !== 'removed' && c.j).map((c) => ({ key: c.key, json: c.j!, ...(c.by ? { by: c.by } : {}), at: c.at }));
          const { pass } = guard(incoming);
          const passKeys = new Set(pass.map((p) => p.key));
          const docs: [string, string][] = [];
          const gone: string[] = [];
          const pings: PingEntry[] = [];
          for (const c of changes) {
            if (c.type === 'removed') {
              entry.held.delete(c.key);
              if (entry.known.has(c.key)) {
                pings.push(...removalPings([c.key]));
                entry.known.delete(c.key);
                gone.push(c.key);
              }
            } else if (c.j && passKeys.has(c.key) && entry.known.get(c.key) !== hashOf(c.j)) {
              entry.known.set(c.key, hashOf(c.j));
              docs.push([c.key, c.j]);
              if (c.by && c.by !== uid) pings.push({ key: c.key, json: c.j, at: c.at });
            }
          }
          this.env.book.markSynced(scope.path, docs, gone);
          apply(docs, gone, pings);
        },
        onDeleted: (keys) => {
          for (const k of keys) entry.held.delete(k);
          const gone = keys.filter((k) => entry.known.has(k));
          const pings = removalPings(gone);
          for (const k of gone) entry.known.delete(k);
          this.env.book.markSynced(scope.path, [], gone);
          apply([], gone, pings);
        },
        onError: () => {
          entry.ready = false;
        },
      },
      true,
      this.env,
    );
  }

  /** Documents that waited for a collision to go are looked at again after a state change. */
  recheckHeld(): void {
    for (const e of this.scopes.values()) e.recheck?.();
  }

  /** Sends each ready share scope's changed documents. */
  async push(state: AppState = this.store.getState()): Promise<PushResult[]> {
    const docs = toDocs(state).shares;
    const out: PushResult[] = [];
    for (const [id, entry] of this.scopes) {
      if (!entry.ready) continue;
      const r = await pushScope(shareScope(this.db, id), docs.get(id) ?? new Map(), entry.known, () => false, this.env, this.uid);
      this.pushes.push(r);
      out.push(r);
    }
    return out;
  }
}
