// A simulated device for tests and benchmarks: its own cloud app, network
// switch, local bookkeeping and state, keeping its user scope in step the way
// the interface does (full and delta loads, live changes, delayed pushes).
import WebSocket from 'ws';
import { deleteApp, getAuth, getFirestore, initializeApp, memoryStore, sendSignInLinkToEmail, signInWithEmailLink, type CloudApp } from '../cloud/index';
import type { TestServer } from '../cloud/testServer';
import { initialState } from '../store/initial';
import { deletedHere, hashOf, unsentTrash } from '../store/recordKeys';
import type { AppState } from '../store/types';
import { memorySyncStorage, SyncBook, type SyncedMap, type SyncStorage } from './book';
import { applyUserDocs, carryNewSettings, META_KEY, PERSONAL_PREFIX, reconcile, resetSince, SETTINGS_KEY, toDocs } from './docs';
import { deltaCheckFor, prepareDeltaCheck, tooManyMissingIn, type DeltaCheck } from './missing';
import { SyncSwitches } from './pause';
import { SyncStatus } from './status';
import { openScope, pushScope, userScope, type PushResult, type SyncEnv } from './syncer';

/** Cuts one device off the network and lets it back, like pulling a cable. */
export class NetSwitch {
  on = true;
  private sockets = new Set<SwitchedSocket>();
  fetch = (input: RequestInfo | URL, init?: RequestInit): Promise<Response> =>
    this.on ? fetch(input, init) : Promise.reject(new TypeError('network is off'));
  WebSocket: any;
  constructor() {
    // eslint-disable-next-line @typescript-eslint/no-this-alias
    const net = this;
    this.WebSocket = class extends SwitchedSocket {
      constructor(url: string) {
        super(url, net);
      }
    };
  }
  track(s: SwitchedSocket, add: boolean) {
    if (add) this.sockets.add(s);
    else this.sockets.delete(s);
  }
  off() {
    this.on = false;
    for (const s of [...this.sockets]) s.drop();
  }
  up() {
    this.on = true;
  }
}

class SwitchedSocket {
  onopen: ((e: unknown) => void) | null = null;
  onmessage: ((e: unknown) => void) | null = null;
  onclose: ((e: unknown) => void) | null = null;
  onerror: ((e: unknown) => void) | null = null;
  private real: WebSocket | null = null;
  private closed = false;
  constructor(url: string, private readonly net: NetSwitch) {
    net.track(this, true);
    if (!net.on) {
      setTimeout(() => this.finish(), 5);
      return;
    }
    const ws = new WebSocket(url);
    this.real = ws;
    ws.onopen = (e) => this.onopen?.(e);
    ws.onmessage = (e) => this.onmessage?.({ data: typeof e.data === 'string' ? e.data : String(e.data) });
    ws.onerror = (e) => this.onerror?.(e);
    ws.onclose = () => this.finish();
  }
  send(d: string) {
    if (this.real && this.real.readyState === WebSocket.OPEN) this.real.send(d);
  }
  close() {
    this.drop();
  }
  drop() {
    const ws = this.real;
    this.real = null;
    if (ws) {
      ws.onopen = ws.onmessage = ws.onerror = ws.onclose = null;
      try {
        ws.terminate();
      } catch {
        /* already gone */
      }
    }
    this.finish();
  }
  private finish() {
    if (this.closed) return;
    this.closed = true;
    this.net.track(this, false);
    this.onclose?.({});
  }
}

let n = 0;

export interface SimOptions {
  /** The same storage again: the device restarting. */
  storage?: SyncStorage;
  state?: AppState;
  net?: NetSwitch;
  pushDelay?: number;
}

export class SimDevice {
  state: AppState;
  readonly storage: SyncStorage;
  readonly net: NetSwitch;
  readonly env: SyncEnv;
  app!: CloudApp;
  uid!: string;
  clockOffset = 0;
  loads: ('full' | 'delta' | 'refused')[] = [];
  pushes: PushResult[] = [];
  ready = false;
  private known: SyncedMap = new Map();
  private deltaCheck: DeltaCheck | null = null;
  private stopScope: (() => void) | null = null;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private inFlight = 0;
  private pushDelay: number;

  constructor(private readonly server: TestServer, opts: SimOptions = {}) {
    this.state = opts.state ?? initialState();
    this.storage = opts.storage ?? memorySyncStorage();
    this.net = opts.net ?? new NetSwitch();
    this.pushDelay = opts.pushDelay ?? 50;
    this.env = {
      book: new SyncBook({ storage: this.storage, flush: async () => true }),
      status: new SyncStatus(() => this.now()),
      switches: new SyncSwitches(),
      now: () => this.now(),
    };
  }

  now(): number {
    return Date.now() + this.clockOffset;
  }

  async signIn(email: string): Promise<void> {
    this.app = initializeApp(
      { serverUrl: this.server.url, projectId: 'test', WebSocket: this.net.WebSocket, fetch: this.net.fetch, storage: memoryStore() },
      `sim-${++n}`,
    );
    const auth = getAuth(this.app);
    await sendSignInLinkToEmail(auth, email, { url: 'app://localhost/auth' });
    const link = await this.server.lastLink(email);
    this.uid = (await signInWithEmailLink(auth, email, link)).user.uid;
  }

  get scope() {
    return userScope(getFirestore(this.app), this.uid);
  }

  /** Opens the user scope; pushes start once it has loaded. */
  open(): void {
    this.ready = false;
    this.known = new Map();
    const s = this.scope;
    this.stopScope = openScope(
      s.path,
      s.items,
      s.deletes,
      {
        isPaused: () => this.env.switches.isSyncPaused(),
        onOnline: (online, reached) => {
          this.env.status.online(online);
          if (reached) this.env.status.reached();
        },
        onFull: (docs, synced) => this.onFull(docs, synced),
        prepareDelta: (synced) => {
          this.deltaCheck = prepareDeltaCheck(this.state, synced);
        },
        onDelta: (d) => this.onDelta(d.changed, d.gone, d.synced),
        onChanges: (changes) => {
          const apply: [string, string | null][] = [];
          const written: [string, string][] = [];
          const removed: string[] = [];
          for (const c of changes) {
            if (c.type === 'removed') {
              removed.push(c.key);
              if (this.known.has(c.key)) {
                this.known.delete(c.key);
                apply.push([c.key, null]);
              }
            } else if (c.j) {
              written.push([c.key, c.j]);
              const h = hashOf(c.j);
              if (this.known.get(c.key) !== h) {
                this.known.set(c.key, h);
                apply.push([c.key, c.j]);
              }
            }
          }
          this.env.book.markSynced(s.path, written, removed);
          if (apply.length) this.state = applyUserDocs(this.state, apply);
        },
        onDeleted: (keys) => {
          const gone = keys.filter((k) => this.known.has(k));
          for (const k of gone) this.known.delete(k);
          this.env.book.markSynced(s.path, [], gone);
          if (gone.length) this.state = applyUserDocs(this.state, gone.map((k) => [k, null] as [string, null]));
        },
        onError: () => {
          this.ready = false;
        },
      },
      true,
      this.env,
    );
  }

  private isReset(json: string | undefined): boolean {
    if (!resetSince(this.state.lastResetAt, json)) return false;
    try {
      const remote = Date.parse(JSON.parse(json!).lastResetAt);
      const mine = Date.parse(this.state.lastResetAt ?? '');
      return !(Number.isFinite(remote) && Number.isFinite(mine) && mine > remote);
    } catch {
      return true;
    }
  }

  private onFull(docs: [string, string][], synced: SyncedMap | undefined): void {
    const remote = new Map(docs);
    const local = toDocs(this.state).user;
    const reset = this.isReset(remote.get(META_KEY));
    const r = reconcile(local, remote, synced ?? null, reset);
    const gone = new Set(r.gone);
    const deleted = deletedHere(this.state, remote, synced ?? null, hashOf, { reset, trashGone: (k) => gone.has(k) });
    const old = this.state;
    let next = applyUserDocs(
      old,
      docs.filter(([k]) => !r.keepLocal.has(k) && !deleted.has(k)),
    );
    next = applyUserDocs(next, r.gone.map((k) => [k, null] as [string, null]));
    if (!synced) next = carryNewSettings(old, next, remote.get(SETTINGS_KEY));
    this.state = next;
    this.known = new Map(docs.map(([k, j]) => [k, hashOf(j)]));
    this.env.book.setSynced(this.scope.path, docs);
    this.loads.push('full');
    this.ready = true;
    this.schedulePush();
  }

  private onDelta(changed: { key: string; j: string }[], gone: string[], synced: SyncedMap): boolean {
    if (changed.some((c) => c.key === META_KEY && this.isReset(c.j))) {
      this.loads.push('refused');
      return false;
    }
    const check = deltaCheckFor(this.deltaCheck, this.state, synced);
    this.deltaCheck = null;
    const local = check.local;
    if (tooManyMissingIn(check, synced, gone)) {
      this.loads.push('refused');
      return false;
    }
    const goneSet = new Set(gone);
    const changedMap = new Map(changed.map((c) => [c.key, c.j]));
    const deleted = deletedHere(this.state, changedMap, synced, hashOf, { trashGone: (k) => goneSet.has(k) });
    const apply: [string, string | null][] = [];
    for (const c of changed) {
      if (deleted.has(c.key)) continue;
      const h = hashOf(c.j);
      // Unchanged in the cloud since the last sync: the local copy stands (changed here, ours goes out).
      if (synced.get(c.key) === h && local.has(c.key)) continue;
      apply.push([c.key, c.j]);
    }
    for (const k of gone) apply.push([k, null]);
    this.state = applyUserDocs(this.state, apply);
    this.known = new Map(synced);
    for (const c of changed) this.known.set(c.key, hashOf(c.j));
    for (const k of gone) this.known.delete(k);
    this.env.book.markSynced(this.scope.path, changed.map((c) => [c.key, c.j] as [string, string]), gone);
    this.loads.push('delta');
    this.ready = true;
    this.schedulePush();
    return true;
  }

  /** A change made on this device; it goes out after the push delay. */
  edit(fn: (s: AppState) => AppState): void {
    this.state = fn(this.state);
    this.schedulePush();
  }

  schedulePush(): void {
    if (this.timer) clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = null;
      void this.push();
    }, this.pushDelay);
  }

  async push(): Promise<PushResult | null> {
    if (!this.ready || this.env.switches.isSyncPaused()) return null;
    const docs = toDocs(this.state).user;
    const unsent = unsentTrash(this.state, docs);
    const keep = (k: string) => unsent.has(k) || k.startsWith(PERSONAL_PREFIX);
    this.inFlight++;
    try {
      const r = await pushScope(this.scope, docs, this.known, keep, this.env, this.uid);
      this.pushes.push(r);
      return r;
    } finally {
      this.inFlight--;
    }
  }

  /** Nothing waiting to be sent. */
  idle(): boolean {
    return !this.timer && this.inFlight === 0;
  }

  close(): void {
    this.stopScope?.();
    this.stopScope = null;
    if (this.timer) clearTimeout(this.timer);
    this.timer = null;
    this.ready = false;
  }

  async dispose(): Promise<void> {
    this.close();
    this.env.book.dispose();
    if (this.app) await deleteApp(this.app);
  }
}
