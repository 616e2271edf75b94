// Documents: references, queries, reads, queued writes, batches,
// transactions and live listeners over one WebSocket.
import { call, CloudApp, CloudError, errorOf, getApp, NetworkError, service } from './app';
import { Auth, getAuth, onIdTokenChanged } from './auth';

export type FirestoreErrorCode =
  | 'cancelled' | 'unknown' | 'invalid-argument' | 'deadline-exceeded' | 'not-found' | 'already-exists'
  | 'permission-denied' | 'resource-exhausted' | 'failed-precondition' | 'aborted' | 'out-of-range'
  | 'unimplemented' | 'internal' | 'unavailable' | 'data-loss' | 'unauthenticated';

export class FirestoreError extends CloudError {
  constructor(code: FirestoreErrorCode | string, message?: string) {
    super(code, message);
    this.name = 'CloudError';
  }
}

// ---------- values ----------

export class Timestamp {
  constructor(readonly seconds: number, readonly nanoseconds: number) {}
  static fromMillis(ms: number) {
    const s = Math.floor(ms / 1000);
    return new Timestamp(s, Math.round((ms - s * 1000) * 1e6));
  }
  static fromDate(d: Date) {
    return Timestamp.fromMillis(d.getTime());
  }
  static now() {
    return Timestamp.fromMillis(Date.now());
  }
  toMillis() {
    return this.seconds * 1000 + Math.floor(this.nanoseconds / 1e6);
  }
  toDate() {
    return new Date(this.toMillis());
  }
  isEqual(o: Timestamp) {
    return o instanceof Timestamp && o.seconds === this.seconds && o.nanoseconds === this.nanoseconds;
  }
  valueOf() {
    return String(this.toMillis()).padStart(20, '0');
  }
  toJSON() {
    return { seconds: this.seconds, nanoseconds: this.nanoseconds };
  }
}

export class FieldValue {
  constructor(readonly _kind: 'serverTimestamp' | 'delete' | 'arrayUnion' | 'arrayRemove', readonly _els: unknown[] = []) {}
  isEqual(o: FieldValue) {
    return o instanceof FieldValue && o._kind === this._kind && JSON.stringify(o._els) === JSON.stringify(this._els);
  }
}
export const serverTimestamp = () => new FieldValue('serverTimestamp');
export const deleteField = () => new FieldValue('delete');
export const arrayUnion = (...els: unknown[]) => new FieldValue('arrayUnion', els);
export const arrayRemove = (...els: unknown[]) => new FieldValue('arrayRemove', els);

export class FieldPath {
  readonly segments: string[];
  constructor(...segments: string[]) {
    if (!segments.length || segments.some((s) => typeof s !== 'string' || !s))
      throw new FirestoreError('invalid-argument', 'Invalid field path');
    this.segments = segments;
  }
  isEqual(o: FieldPath) {
    return o instanceof FieldPath && o.segments.join('\u0000') === this.segments.join('\u0000');
  }
}

function encode(v: unknown, inArray = false): unknown {
  if (v === null) return null;
  if (v === undefined) throw new FirestoreError('invalid-argument', 'Unsupported field value: undefined');
  if (v instanceof Timestamp) return { $t: v.toMillis() };
  if (v instanceof Date) return { $t: v.getTime() };
  if (v instanceof FieldValue) {
    if (inArray) throw new FirestoreError('invalid-argument', `${v._kind}() cannot be used inside arrays`);
    if (v._kind === 'arrayUnion' || v._kind === 'arrayRemove') return { $sv: v._kind, v: v._els.map((e) => encode(e, true)) };
    return { $sv: v._kind };
  }
  if (Array.isArray(v)) return v.map((e) => encode(e, true));
  if (typeof v === 'number') {
    if (!Number.isFinite(v)) throw new FirestoreError('invalid-argument', 'Numbers must be finite');
    return v;
  }
  if (typeof v === 'string' || typeof v === 'boolean') return v;
  if (typeof v === 'object') {
    if (v instanceof DocumentReference) return v.path;
    const out: Record<string, unknown> = {};
    for (const [k, e] of Object.entries(v as object)) {
      if (k.startsWith('$')) throw new FirestoreError('invalid-argument', `Field names may not start with $: ${k}`);
      out[k] = encode(e, inArray);
    }
    return out;
  }
  throw new FirestoreError('invalid-argument', `Unsupported field value: ${typeof v}`);
}

function decode(v: any): any {
  if (v === null || typeof v !== 'object') return v;
  if (Array.isArray(v)) return v.map(decode);
  const keys = Object.keys(v);
  if (keys.length === 1 && keys[0] === '$t' && typeof v.$t === 'number') return Timestamp.fromMillis(v.$t);
  const out: Record<string, unknown> = {};
  for (const k of keys) out[k] = decode(v[k]);
  return out;
}

// ---------- references ----------

export class Firestore {
  readonly type = 'firestore';
  /** @internal */ _net: Net;
  constructor(readonly app: CloudApp, readonly _auth: Auth) {
    this._net = new Net(this);
  }
  /** @internal */ _close() {
    this._net.close();
  }
}

export function getFirestore(app: CloudApp = getApp()): Firestore {
  return service(app, 'firestore', () => new Firestore(app, getAuth(app)));
}

const AUTO_ID = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';
export function autoId(): string {
  const bytes = new Uint8Array(40);
  crypto.getRandomValues(bytes);
  let out = '';
  for (const b of bytes) {
    if (b < 248) out += AUTO_ID[b % 62];
    if (out.length === 20) break;
  }
  return out.length === 20 ? out : autoId();
}

export class DocumentReference<T = any> {
  readonly type = 'document';
  constructor(readonly firestore: Firestore, readonly path: string) {}
  get id() {
    return this.path.slice(this.path.lastIndexOf('/') + 1);
  }
  get parent(): CollectionReference<T> {
    return new CollectionReference<T>(this.firestore, this.path.slice(0, this.path.lastIndexOf('/')));
  }
  withConverter() {
    return this;
  }
}

export class Query<T = any> {
  readonly type: 'query' | 'collection' = 'query';
  constructor(
    readonly firestore: Firestore,
    /** @internal */ readonly _parent: string,
    /** @internal */ readonly _where: { field: string[]; op: string; value: unknown }[] = [],
    /** @internal */ readonly _limit = 0,
  ) {}
  withConverter() {
    return this;
  }
}

export class CollectionReference<T = any> extends Query<T> {
  override readonly type = 'collection';
  constructor(firestore: Firestore, readonly path: string) {
    super(firestore, path);
  }
  get id() {
    return this.path.slice(this.path.lastIndexOf('/') + 1);
  }
  get parent(): DocumentReference | null {
    const i = this.path.lastIndexOf('/');
    return i < 0 ? null : new DocumentReference(this.firestore, this.path.slice(0, i));
  }
}

function joinPath(base: string, segs: string[]): string {
  const parts = [base, ...segs].filter((s) => s !== '').join('/').split('/');
  if (parts.some((p) => !p)) throw new FirestoreError('invalid-argument', 'Invalid path');
  return parts.join('/');
}

export function collection(parent: Firestore | DocumentReference | CollectionReference, path: string, ...more: string[]): CollectionReference {
  const db = parent instanceof Firestore ? parent : parent.firestore;
  const base = parent instanceof Firestore ? '' : parent.path;
  const full = joinPath(base, [path, ...more]);
  if (full.split('/').length % 2 !== 1) throw new FirestoreError('invalid-argument', 'A collection path has an odd number of segments');
  return new CollectionReference(db, full);
}

export function doc(parent: Firestore | CollectionReference | DocumentReference, path?: string, ...more: string[]): DocumentReference {
  const db = parent instanceof Firestore ? parent : parent.firestore;
  const base = parent instanceof Firestore ? '' : parent.path;
  if (path === undefined) {
    if (!(parent instanceof CollectionReference)) throw new FirestoreError('invalid-argument', 'An automatic id needs a collection');
    return new DocumentReference(db, `${parent.path}/${autoId()}`);
  }
  const full = joinPath(base, [path, ...more]);
  if (full.split('/').length % 2 !== 0) throw new FirestoreError('invalid-argument', 'A document path has an even number of segments');
  return new DocumentReference(db, full);
}

type Constraint = { kind: 'where'; field: string[]; op: string; value: unknown } | { kind: 'limit'; n: number };

function segmentsOf(field: string | FieldPath): string[] {
  if (field instanceof FieldPath) return field.segments;
  if (typeof field !== 'string' || !field) throw new FirestoreError('invalid-argument', 'Invalid field path');
  const segs = field.split('.');
  if (segs.some((s) => !s)) throw new FirestoreError('invalid-argument', `Invalid field path: ${field}`);
  return segs;
}

export function where(field: string | FieldPath, op: '==' | '>' | 'array-contains', value: unknown): Constraint {
  if (op !== '==' && op !== '>' && op !== 'array-contains') throw new FirestoreError('invalid-argument', `Unsupported operator ${op}`);
  return { kind: 'where', field: segmentsOf(field), op, value };
}
export function limit(n: number): Constraint {
  return { kind: 'limit', n };
}
export function query<T>(q: Query<T>, ...cs: Constraint[]): Query<T> {
  let wh = [...q._where];
  let lim = q._limit;
  for (const c of cs) {
    if (c.kind === 'where') wh = [...wh, { field: c.field, op: c.op, value: c.value }];
    else lim = c.n;
  }
  return new Query<T>(q.firestore, q._parent, wh, lim);
}

function wireQuery(q: Query) {
  return {
    parent: q._parent,
    where: q._where.map((w) => ({ field: w.field, op: w.op, value: encode(w.value) })),
    limit: q._limit,
  };
}

// ---------- snapshots ----------

export interface SnapshotMetadata {
  fromCache: boolean;
  hasPendingWrites: boolean;
  isEqual(o: SnapshotMetadata): boolean;
}
function meta(fromCache: boolean): SnapshotMetadata {
  return { fromCache, hasPendingWrites: false, isEqual: (o) => o.fromCache === fromCache && !o.hasPendingWrites };
}

interface WireDoc {
  path: string;
  data: any;
  createTime: number;
  updateTime: number;
}

export class DocumentSnapshot<T = any> {
  constructor(
    readonly ref: DocumentReference<T>,
    /** @internal */ readonly _doc: WireDoc | null,
    readonly metadata: SnapshotMetadata,
  ) {}
  get id() {
    return this.ref.id;
  }
  exists(): boolean {
    return !!this._doc;
  }
  data(): T | undefined {
    return this._doc ? (decode(this._doc.data) as T) : undefined;
  }
  get(field: string | FieldPath): any {
    let v: any = this.data();
    for (const s of segmentsOf(field)) v = v == null ? undefined : v[s];
    return v;
  }
  /** @internal */ get _updateTime() {
    return this._doc?.updateTime ?? 0;
  }
}

export class QueryDocumentSnapshot<T = any> extends DocumentSnapshot<T> {
  override data(): T {
    return super.data() as T;
  }
}

export interface DocumentChange<T = any> {
  type: 'added' | 'modified' | 'removed';
  doc: QueryDocumentSnapshot<T>;
  oldIndex: number;
  newIndex: number;
}

export class QuerySnapshot<T = any> {
  private listed: QueryDocumentSnapshot<T>[] | null;
  private readonly count: number;
  // A listener's snapshot lists its documents only when asked: most handlers
  // read just the changes, and a long listing would be built for nothing.
  constructor(
    readonly query: Query<T>,
    docs: QueryDocumentSnapshot<T>[] | { count: number; list: () => QueryDocumentSnapshot<T>[] },
    readonly metadata: SnapshotMetadata,
    private readonly changes: DocumentChange<T>[],
  ) {
    if (Array.isArray(docs)) {
      this.listed = docs;
      this.count = docs.length;
      this.make = null;
    } else {
      this.listed = null;
      this.count = docs.count;
      this.make = docs.list;
    }
  }
  private make: (() => QueryDocumentSnapshot<T>[]) | null;
  get docs(): QueryDocumentSnapshot<T>[] {
    if (!this.listed) {
      this.listed = this.make!();
      this.make = null;
    }
    return this.listed;
  }
  get size() {
    return this.count;
  }
  get empty() {
    return this.count === 0;
  }
  forEach(fn: (d: QueryDocumentSnapshot<T>) => void) {
    this.docs.forEach(fn);
  }
  docChanges(_opts?: { includeMetadataChanges?: boolean }): DocumentChange<T>[] {
    return this.changes;
  }
}

function docSnap(db: Firestore, path: string, d: WireDoc | null, fromCache: boolean) {
  return new QueryDocumentSnapshot(new DocumentReference(db, path), d, meta(fromCache));
}

// ---------- reads ----------

async function dbCall(db: Firestore, op: string, body: unknown): Promise<any> {
  let token: string | null = null;
  if (db._auth.currentUser) token = await db._auth._token().catch((e) => {
    throw new FirestoreError(e.code === 'auth/network-request-failed' ? 'unavailable' : 'unauthenticated', e.message);
  });
  let r;
  try {
    r = await call(db.app, 'POST', `/v1/db/${op}`, { body, token });
  } catch (e) {
    if (e instanceof NetworkError) throw new FirestoreError('unavailable', 'The server cannot be reached.');
    throw e;
  }
  if (r.status === 401) throw new FirestoreError('permission-denied', 'Sign-in required.');
  if (r.status !== 200) {
    const e = errorOf(r);
    throw new FirestoreError(e.code, e.message);
  }
  return r.body;
}

export async function getDoc<T>(ref: DocumentReference<T>): Promise<DocumentSnapshot<T>> {
  const r = await dbCall(ref.firestore, 'get', { path: ref.path });
  return new DocumentSnapshot(ref, r.exists ? r.doc : null, meta(false));
}
export const getDocFromServer = getDoc;

export async function getDocs<T>(q: Query<T>): Promise<QuerySnapshot<T>> {
  const r = await dbCall(q.firestore, 'query', wireQuery(q));
  const docs = (r.docs as WireDoc[]).map((d) => docSnap(q.firestore, d.path, d, false));
  return new QuerySnapshot(q, docs, meta(false), docs.map((d, i) => ({ type: 'added', doc: d, oldIndex: -1, newIndex: i })));
}
export const getDocsFromServer = getDocs;

// ---------- writes ----------

interface WireWrite {
  op: 'set' | 'update' | 'delete';
  path: string;
  data?: unknown;
  merge?: boolean;
  fields?: { path: string[]; value: unknown }[];
  exists?: boolean;
}

function setWrite(ref: DocumentReference, data: object, opts?: { merge?: boolean }): WireWrite {
  if (!data || typeof data !== 'object' || Array.isArray(data)) throw new FirestoreError('invalid-argument', 'Data must be an object');
  return { op: 'set', path: ref.path, data: encode(data), merge: !!opts?.merge };
}

function updateWrite(ref: DocumentReference, a: any, rest: unknown[]): WireWrite {
  const fields: { path: string[]; value: unknown }[] = [];
  if (typeof a === 'string' || a instanceof FieldPath) {
    const pairs = [a, ...rest];
    if (pairs.length % 2) throw new FirestoreError('invalid-argument', 'Field paths and values must pair up');
    for (let i = 0; i < pairs.length; i += 2) fields.push({ path: segmentsOf(pairs[i] as string | FieldPath), value: encode(pairs[i + 1]) });
  } else {
    for (const [k, v] of Object.entries(a ?? {})) fields.push({ path: segmentsOf(k), value: encode(v) });
  }
  if (!fields.length) throw new FirestoreError('invalid-argument', 'Nothing to update');
  return { op: 'update', path: ref.path, fields };
}

export function setDoc(ref: DocumentReference, data: object, opts?: { merge?: boolean }): Promise<void> {
  return ref.firestore._net.enqueue([setWrite(ref, data, opts)]);
}
export function updateDoc(ref: DocumentReference, a: any, ...rest: unknown[]): Promise<void> {
  return ref.firestore._net.enqueue([updateWrite(ref, a, rest)]);
}
export function deleteDoc(ref: DocumentReference): Promise<void> {
  return ref.firestore._net.enqueue([{ op: 'delete', path: ref.path }]);
}
export async function addDoc(coll: CollectionReference, data: object): Promise<DocumentReference> {
  const ref = doc(coll);
  await coll.firestore._net.enqueue([setWrite(ref, data)]);
  return ref;
}

export class WriteBatch {
  private writes: WireWrite[] = [];
  private done = false;
  constructor(private readonly db: Firestore) {}
  set(ref: DocumentReference, data: object, opts?: { merge?: boolean }) {
    this.writes.push(setWrite(ref, data, opts));
    return this;
  }
  update(ref: DocumentReference, a: any, ...rest: unknown[]) {
    this.writes.push(updateWrite(ref, a, rest));
    return this;
  }
  delete(ref: DocumentReference) {
    this.writes.push({ op: 'delete', path: ref.path });
    return this;
  }
  commit(): Promise<void> {
    if (this.done) return Promise.reject(new FirestoreError('failed-precondition', 'A batch commits once'));
    this.done = true;
    if (!this.writes.length) return Promise.resolve();
    return this.db._net.enqueue(this.writes);
  }
}
export function writeBatch(db: Firestore): WriteBatch {
  return new WriteBatch(db);
}

export class Transaction {
  /** @internal */ _reads = new Map<string, number>();
  /** @internal */ _writes: WireWrite[] = [];
  constructor(private readonly db: Firestore) {}
  async get<T>(ref: DocumentReference<T>): Promise<DocumentSnapshot<T>> {
    if (this._writes.length) throw new FirestoreError('invalid-argument', 'Reads come before writes in a transaction');
    const s = await getDoc(ref);
    this._reads.set(ref.path, s._updateTime);
    return s;
  }
  set(ref: DocumentReference, data: object, opts?: { merge?: boolean }) {
    this._writes.push(setWrite(ref, data, opts));
    return this;
  }
  update(ref: DocumentReference, a: any, ...rest: unknown[]) {
    this._writes.push(updateWrite(ref, a, rest));
    return this;
  }
  delete(ref: DocumentReference) {
    this._writes.push({ op: 'delete', path: ref.path });
    return this;
  }
}

export async function runTransaction<R>(db: Firestore, fn: (t: Transaction) => Promise<R>, opts?: { maxAttempts?: number }): Promise<R> {
  const attempts = opts?.maxAttempts ?? 5;
  let last: unknown;
  for (let i = 0; i < attempts; i++) {
    const t = new Transaction(db);
    const result = await fn(t);
    try {
      await dbCall(db, 'commit', {
        writes: t._writes,
        reads: [...t._reads].map(([path, updateTime]) => ({ path, updateTime })),
      });
      return result;
    } catch (e) {
      last = e;
      if ((e as FirestoreError).code !== 'aborted') throw e;
      await new Promise((r) => setTimeout(r, 20 * (i + 1) + Math.random() * 30));
    }
  }
  throw last;
}

// ---------- listeners ----------

type Next<T> = (s: T) => void;
type Err = (e: FirestoreError) => void;

// A listing is in path order, as the server sorts it.
const byPath = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

function sortedPaths(m: Map<string, WireDoc>): string[] {
  return [...m.keys()].sort(byPath);
}

/** Where `path` stands in `order` (or would stand, when it is not there). */
function slotOf(order: readonly string[], path: string): number {
  let lo = 0;
  let hi = order.length;
  while (lo < hi) {
    const mid = (lo + hi) >>> 1;
    if (order[mid] < path) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}
function placeOf(order: readonly string[], path: string): number {
  const i = slotOf(order, path);
  return order[i] === path ? i : -1;
}

/**
 * The listing after a few changes, from the one before: only the documents
 * that came or went move, so a change costs in proportion to the changes,
 * not to the listing. Many changes at once sort anew.
 */
function reordered(order: string[], prev: Map<string, WireDoc>, next: Map<string, WireDoc>, changed: { path: string }[]): string[] {
  const moved = new Set<string>();
  for (const c of changed) if (prev.has(c.path) !== next.has(c.path)) moved.add(c.path);
  if (!moved.size) return order;
  if (moved.size > 64 && moved.size * 8 > order.length) return sortedPaths(next);
  const out = order.slice();
  for (const p of moved) {
    const i = slotOf(out, p);
    if (next.has(p)) out.splice(i, 0, p);
    else out.splice(i, 1);
  }
  return out;
}

interface ListenState {
  id: string;
  target: { doc: string } | { query: ReturnType<typeof wireQuery> };
  isDoc: boolean;
  ref: DocumentReference | Query;
  metadataChanges: boolean;
  next: Next<any>;
  error?: Err;
  docs: Map<string, WireDoc> | null; // null until the server answered once
  order: string[]; // the paths of docs in listing order; a snapshot's own, never changed after
  seq: number;
  fromCache: boolean;
  sentOffline: boolean;
}

export interface SnapshotListenOptions {
  includeMetadataChanges?: boolean;
}

type Unsubscribe = () => void;
export function onSnapshot<T>(ref: DocumentReference<T>, next: (s: DocumentSnapshot<T>) => void, error?: (e: FirestoreError) => void): Unsubscribe;
export function onSnapshot<T>(ref: DocumentReference<T>, options: SnapshotListenOptions, next: (s: DocumentSnapshot<T>) => void, error?: (e: FirestoreError) => void): Unsubscribe;
export function onSnapshot<T>(ref: DocumentReference<T>, observer: { next?: (s: DocumentSnapshot<T>) => void; error?: (e: FirestoreError) => void }): Unsubscribe;
export function onSnapshot<T>(ref: Query<T>, next: (s: QuerySnapshot<T>) => void, error?: (e: FirestoreError) => void): Unsubscribe;
export function onSnapshot<T>(ref: Query<T>, options: SnapshotListenOptions, next: (s: QuerySnapshot<T>) => void, error?: (e: FirestoreError) => void): Unsubscribe;
export function onSnapshot<T>(ref: Query<T>, observer: { next?: (s: QuerySnapshot<T>) => void; error?: (e: FirestoreError) => void }): Unsubscribe;
export function onSnapshot(ref: DocumentReference | Query, ...args: any[]): Unsubscribe {
  let opts: SnapshotListenOptions = {};
  if (args[0] && typeof args[0] === 'object' && !('next' in args[0]) && typeof args[0] !== 'function') opts = args.shift();
  let next: Next<any>;
  let error: Err | undefined;
  if (typeof args[0] === 'function') {
    next = args[0];
    error = args[1];
  } else {
    next = (s) => args[0].next?.(s);
    error = (e) => args[0].error?.(e);
  }
  const db = ref.firestore;
  const isDoc = ref instanceof DocumentReference;
  const st: ListenState = {
    id: autoId(),
    target: isDoc ? { doc: (ref as DocumentReference).path } : { query: wireQuery(ref as Query) },
    isDoc,
    ref,
    metadataChanges: !!opts.includeMetadataChanges,
    next,
    error,
    docs: null,
    order: [],
    seq: 0,
    fromCache: true,
    sentOffline: false,
  };
  db._net.listen(st);
  return () => db._net.unlisten(st);
}

/**
 * Resolves once the live connection has handed its listeners to the server, or has failed, and
 * at the latest after maxMs; at once when no connection is being made.
 */
export function whenListening(db: Firestore, maxMs: number): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, maxMs);
    db._net.whenSettled(() => {
      clearTimeout(timer);
      resolve();
    });
  });
}

// ---------- the connection ----------

interface Pending {
  writes: WireWrite[];
  resolve: () => void;
  reject: (e: unknown) => void;
}

class Net {
  private queue: Pending[] = [];
  private sending = false;
  private retryMs = 250;
  private ws: any = null;
  private wsReady = false;
  private listeners = new Map<string, ListenState>();
  private reconnectTimer: any = null;
  private reconnectMs = 250;
  private closed = false;
  private offToken: (() => void) | null = null;
  private uid: string | null | undefined = undefined; // the account the socket speaks for
  private settling: (() => void)[] = [];

  constructor(private readonly db: Firestore) {}

  // Writes leave one after another; a dropped connection keeps them queued
  // and they go again once the server answers.
  enqueue(writes: WireWrite[]): Promise<void> {
    return new Promise((resolve, reject) => {
      this.queue.push({ writes, resolve, reject });
      void this.pump();
    });
  }

  private async pump() {
    if (this.sending) return;
    this.sending = true;
    try {
      while (this.queue.length && !this.closed) {
        const p = this.queue[0];
        try {
          await dbCall(this.db, 'commit', { writes: p.writes });
          this.queue.shift();
          this.retryMs = 250;
          p.resolve();
        } catch (e) {
          if ((e as FirestoreError).code === 'unavailable') {
            await new Promise((r) => setTimeout(r, this.retryMs));
            this.retryMs = Math.min(this.retryMs * 2, 5000);
            continue;
          }
          this.queue.shift();
          p.reject(e);
        }
      }
    } finally {
      this.sending = false;
    }
  }

  /** Calls fn once the socket being opened is ready (its listeners sent) or lost; at once when none is. */
  whenSettled(fn: () => void) {
    if (!this.ws || this.wsReady) fn();
    else this.settling.push(fn);
  }

  private settled() {
    for (const fn of this.settling.splice(0)) fn();
  }

  listen(st: ListenState) {
    this.listeners.set(st.id, st);
    if (!this.offToken) {
      this.offToken = onIdTokenChanged(this.db._auth, (u) => this.tokenChanged(u?.uid ?? null));
    }
    if (this.wsReady) this.sendListen(st);
    else this.connect();
  }

  unlisten(st: ListenState) {
    if (!this.listeners.delete(st.id)) return;
    if (this.wsReady) this.ws.send(JSON.stringify({ t: 'unlisten', id: st.id }));
    if (!this.listeners.size) this.dropSocket();
  }

  close() {
    this.closed = true;
    this.listeners.clear();
    this.offToken?.();
    this.dropSocket();
    for (const p of this.queue.splice(0)) p.reject(new FirestoreError('cancelled', 'The app was closed.'));
  }

  private tokenChanged(uid: string | null) {
    if (!this.ws || this.uid === undefined) return;
    if (uid !== this.uid) {
      // Another account: start over so nothing of the old one is delivered.
      this.dropSocket();
      if (this.listeners.size) this.connect();
      return;
    }
    if (this.wsReady) void this.sendAuth();
  }

  private dropSocket() {
    clearTimeout(this.reconnectTimer);
    this.reconnectTimer = null;
    const ws = this.ws;
    this.ws = null;
    this.wsReady = false;
    this.uid = undefined;
    this.settled();
    if (ws) {
      ws.onclose = ws.onmessage = ws.onopen = null;
      ws.onerror = () => {};
      try {
        ws.close();
      } catch {
        /* already closed */
      }
    }
  }

  private connect() {
    if (this.ws || this.closed || !this.listeners.size) return;
    const WS = this.db.app.options.WebSocket ?? (globalThis as any).WebSocket;
    if (!WS) throw new FirestoreError('unimplemented', 'No WebSocket here');
    const url = this.db.app.options.serverUrl.replace(/^http/, 'ws') + '/v1/db/listen';
    const ws = new WS(url);
    this.ws = ws;
    ws.onopen = () => void this.sendAuth();
    ws.onmessage = (ev: any) => this.onMessage(typeof ev.data === 'string' ? ev.data : String(ev.data));
    ws.onclose = () => this.lost();
    ws.onerror = () => {
      /* onclose follows */
    };
  }

  private async sendAuth() {
    const ws = this.ws;
    try {
      const token = this.db._auth.currentUser ? await this.db._auth._token() : '';
      this.uid = this.db._auth.currentUser?.uid ?? null;
      if (ws === this.ws) ws.send(JSON.stringify({ t: 'auth', idToken: token }));
    } catch {
      if (ws === this.ws) ws.close();
    }
  }

  private lost() {
    this.ws = null;
    this.uid = undefined;
    this.wsReady = false;
    this.settled();
    // Every listener learns that it now shows what it had: from the cache.
    for (const st of this.listeners.values()) {
      if (!st.fromCache || !st.sentOffline) {
        st.fromCache = true;
        if (st.metadataChanges || !st.docs) {
          st.sentOffline = true;
          this.emit(st, [], true);
        }
      }
    }
    if (this.closed || !this.listeners.size) return;
    clearTimeout(this.reconnectTimer);
    this.reconnectTimer = setTimeout(() => {
      this.reconnectTimer = null;
      this.connect();
    }, this.reconnectMs);
    this.reconnectMs = Math.min(this.reconnectMs * 2, 5000);
  }

  private failAll() {
    const all = [...this.listeners.values()];
    this.listeners.clear();
    this.dropSocket();
    for (const st of all) st.error?.(new FirestoreError('permission-denied', 'Missing or insufficient permissions.'));
  }

  private sendListen(st: ListenState) {
    const msg: any = { t: 'listen', id: st.id, target: st.target };
    if (st.docs && st.seq) msg.resume = st.seq;
    this.ws.send(JSON.stringify(msg));
  }

  private onMessage(text: string) {
    let m: any;
    try {
      m = JSON.parse(text);
    } catch {
      return;
    }
    if (m.t === 'ready') {
      this.wsReady = true;
      this.reconnectMs = 250;
      for (const st of this.listeners.values()) this.sendListen(st);
      this.settled();
      return;
    }
    if (m.t === 'error' && !m.id && m.code === 'unauthenticated') {
      if (this.db._auth.currentUser) {
        // Perhaps only the token: get a fresh one and say who we are again.
        this.db._auth._token(true).then(() => this.sendAuth(), () => this.failAll());
      } else {
        this.failAll();
      }
      return;
    }
    if (m.t === 'error') {
      const st = this.listeners.get(m.id);
      if (!st) return;
      this.listeners.delete(m.id);
      const code = m.code === 'unauthenticated' ? 'permission-denied' : m.code;
      st.error?.(new FirestoreError(code, code === 'permission-denied' ? 'Missing or insufficient permissions.' : code));
      return;
    }
    if (m.t !== 'snap') return;
    const st = this.listeners.get(m.id);
    if (!st) return;
    const prev = st.docs ?? new Map<string, WireDoc>();
    const next = new Map(prev);
    const changed: { path: string; doc: WireDoc | null }[] = [];
    if (m.full) {
      const seen = new Set<string>();
      for (const d of m.docs as WireDoc[]) {
        seen.add(d.path);
        next.set(d.path, d);
        changed.push({ path: d.path, doc: d });
      }
      for (const p of prev.keys()) if (!seen.has(p)) {
        next.delete(p);
        changed.push({ path: p, doc: null });
      }
    } else {
      for (const c of m.changes as { path: string; doc?: WireDoc }[]) {
        if (c.doc) next.set(c.path, c.doc);
        else next.delete(c.path);
        changed.push({ path: c.path, doc: c.doc ?? null });
      }
    }
    const first = st.docs === null;
    const prevOrder = st.order;
    st.docs = next;
    st.order = m.full ? sortedPaths(next) : reordered(prevOrder, prev, next, changed);
    st.seq = m.seq ?? st.seq;
    const wasCache = st.fromCache;
    st.fromCache = false;
    st.sentOffline = false;
    const changes = this.diff(prev, prevOrder, next, st.order, changed);
    if (changes.length || first || (wasCache && st.metadataChanges)) this.emit(st, changes, false);
  }

  private diff(
    prev: Map<string, WireDoc>,
    prevOrder: string[],
    next: Map<string, WireDoc>,
    nextOrder: string[],
    changed: { path: string; doc: WireDoc | null }[],
  ) {
    const out: DocumentChange[] = [];
    for (const c of changed) {
      const had = prev.get(c.path);
      const now = next.get(c.path);
      const snap = (d: WireDoc) => docSnap(this.db, d.path, d, false);
      if (!had && now) out.push({ type: 'added', doc: snap(now), oldIndex: -1, newIndex: placeOf(nextOrder, c.path) });
      else if (had && !now) out.push({ type: 'removed', doc: snap(had), oldIndex: placeOf(prevOrder, c.path), newIndex: -1 });
      else if (had && now && had.updateTime !== now.updateTime)
        out.push({ type: 'modified', doc: snap(now), oldIndex: placeOf(prevOrder, c.path), newIndex: placeOf(nextOrder, c.path) });
    }
    return out;
  }

  private emit(st: ListenState, changes: DocumentChange[], fromCache: boolean) {
    const docs = st.docs ?? new Map<string, WireDoc>();
    try {
      if (st.isDoc) {
        const ref = st.ref as DocumentReference;
        st.next(new DocumentSnapshot(ref, docs.get(ref.path) ?? null, meta(fromCache)));
      } else {
        const order = st.order;
        const list = () => order.map((p) => docSnap(this.db, p, docs.get(p)!, fromCache));
        const ch = fromCache ? [] : changes;
        st.next(new QuerySnapshot(st.ref as Query, { count: order.length, list }, meta(fromCache), ch));
      }
    } catch (e) {
      // A failing handler must not stop the other listeners.
      setTimeout(() => {
        throw e;
      });
    }
  }
}
