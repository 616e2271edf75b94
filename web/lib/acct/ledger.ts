// The bookkeeping ledger: records kept outside the state document in small
// JSON shards that merge record by record, so devices converge without a server.
import type { LedgerStore } from './ledgerFs';

export const OUT_CORE = '_out';
export const MAX_BANKS = 5;
export const MAX_TEXT = 200_000;
export const LEDGER_AUTOFLUSH_MS = 400;
export const WATCH_MS = 500;

export type LedgerColl = 'docs' | 'tx' | 'profiles' | 'learn' | 'texts';
export const LEDGER_COLLS: readonly LedgerColl[] = ['docs', 'tx', 'profiles', 'learn', 'texts'];

/** Fields every stored record carries. */
export interface LedgerMeta {
  updatedAt?: string;
  by?: string;
  deletedAt?: string;
  movedTo?: string;
}

export interface LedgerDoc extends LedgerMeta {
  fileId: string;
  coreId?: string;
  guessCore?: string;
  kind?: string;
  name?: string;
  hash?: string;
  addedAt?: string;
  pages?: number;
  readPages?: number;
  textSrc?: 'ocr' | 'pdf';
  ocrEngine?: string;
  rv?: number;
  dir?: 'exp' | 'inc';
  issuer?: string;
  issuerNo?: string;
  customer?: string;
  customerNo?: string;
  docNo?: string;
  issuedAt?: string;
  currency?: string;
  net?: number;
  vat?: number;
  vatRate?: number;
  total?: number;
  derived?: unknown;
  taxInv?: boolean;
  invRcpt?: boolean;
  taxKey?: string;
  bank?: { name?: string; code?: string; branch?: string; account?: string; type?: string };
  card?: { issuer?: string; last4?: string };
  period?: { from?: string; to?: string } | { month?: string };
  balance?: { open?: number; close?: number };
  chargeAt?: string;
  payslip?: unknown;
  read?: unknown;
  acctRef?: string;
  supplierId?: string;
  staffId?: string;
  side?: 'biz' | 'home';
  sideConf?: number;
  classId?: string;
  classConf?: number;
  conf?: number;
  sure?: boolean;
  place?: string[];
  why?: string[];
  dupOf?: string;
  manual?: boolean;
  confirmedAt?: string;
  noDir?: boolean;
  matchTx?: string[];
  fx?: { rate?: number; src?: string; [k: string]: unknown };
  fxDoc?: unknown;
  totalLocal?: number;
  [key: string]: unknown;
}

export interface LedgerTx extends LedgerMeta {
  id: string;
  coreId?: string;
  at?: string;
  valueAt?: string;
  dealAt?: string;
  amount?: number;
  currency?: string;
  text?: string;
  ref?: string;
  balance?: number;
  src?: 'bank' | 'card';
  fileId?: string;
  acctRef?: string;
  origAmount?: number;
  origCurrency?: string;
  inst?: unknown;
  also?: string[];
  own?: boolean;
  cardPay?: { issuer?: string; last4?: string; docId?: string };
  docId?: string;
  matchedAt?: string;
  [key: string]: unknown;
}

export interface LedgerProfile extends LedgerMeta {
  coreId: string;
  banks?: unknown[];
  cards?: unknown[];
  currency?: string;
  country?: string;
  [key: string]: unknown;
}

export interface LearnRecord extends LedgerMeta {
  id: string;
  at?: string;
  coreId?: string;
  [key: string]: unknown;
}

export interface DocText extends LedgerMeta {
  fileId: string;
  coreId?: string;
  text?: string;
  src?: string;
  [key: string]: unknown;
}

type AnyRec = LedgerMeta & Record<string, unknown>;
export type ItemMap = Record<string, AnyRec>;

export interface LedgerShard {
  v: 1;
  coll: LedgerColl;
  items: ItemMap;
}

export interface LedgerView {
  docs: Record<string, LedgerDoc>;
  tx: Record<string, LedgerTx>;
  profiles: Record<string, LedgerProfile>;
  learn: Record<string, LearnRecord>;
  texts: Record<string, DocText>;
}

export const PLAIN_KINDS = ['info', 'other', 'letter', 'contract', 'legal', 'certificate'];
export const isPlainKind = (kind: string | null | undefined) => !!kind && PLAIN_KINDS.includes(kind);

export const emptyView = (): LedgerView => ({ docs: {}, tx: {}, profiles: {}, learn: {}, texts: {} });

// ---- shard paths

const KEY_FIELD: Record<LedgerColl, string> = { docs: 'fileId', tx: 'id', profiles: 'coreId', learn: 'id', texts: 'fileId' };
export const keyOf = (coll: LedgerColl, rec: Record<string, unknown>): string => String(rec[KEY_FIELD[coll]] ?? '');

const monthOf = (t: unknown): string | null => (typeof t === 'string' && /^\d{4}-\d{2}/.test(t) ? t.slice(0, 7) : null);

// A core id becomes a folder name; characters a path may not hold are replaced
// so that an odd id cannot make its records unwritable.
const coreFolder = (c: unknown): string => {
  const s = typeof c === 'string' && c ? c.replace(/[^A-Za-z0-9_-]/g, '_') : '_';
  return s;
};

export function shardPath(coll: LedgerColl, rec: Record<string, unknown>): string {
  const c = coreFolder(rec.coreId);
  switch (coll) {
    case 'profiles':
      return c + '/profile.json';
    case 'learn': {
      const at = typeof rec.at === 'string' ? rec.at.slice(0, 4) : '';
      return 'learn-' + (/^\d{4}$/.test(at) ? at : '0000') + '.json';
    }
    case 'texts': {
      const ch = String(rec.fileId ?? '').charAt(0).toLowerCase();
      return c + '/text-' + (/^[a-z0-9]$/.test(ch) ? ch : '_') + '.json';
    }
    case 'docs': {
      const m = monthOf(rec.issuedAt) ?? monthOf(rec.addedAt);
      return c + '/' + (m ? 'docs-' + m : 'nodate-docs') + '.json';
    }
    case 'tx': {
      const m = monthOf(rec.at);
      return c + '/' + (m ? 'tx-' + m : 'nodate-tx') + '.json';
    }
  }
}

const SHARD_RE = /^(?:([A-Za-z0-9_-]+)\/)?(profile|docs-[0-9-]+|tx-[0-9-]+|text-[a-z0-9_]|nodate-docs|nodate-tx|learn-\d{4})\.json$/;

export const isShardPath = (path: string): boolean => typeof path === 'string' && SHARD_RE.test(path);

export function coreOfPath(path: string): string | undefined {
  const m = SHARD_RE.exec(path);
  return m?.[1] || undefined;
}

export function collOfPath(path: string): LedgerColl | undefined {
  const m = SHARD_RE.exec(path);
  if (!m) return undefined;
  const f = m[2];
  if (f === 'profile') return 'profiles';
  if (f.startsWith('docs-') || f === 'nodate-docs') return 'docs';
  if (f.startsWith('tx-') || f === 'nodate-tx') return 'tx';
  if (f.startsWith('text-')) return 'texts';
  return 'learn';
}

// ---- merge rule

/** Whether record a wins over record b. */
export function newer(a: AnyRec | null | undefined, b: AnyRec | null | undefined): boolean {
  if (!a) return false;
  if (!b) return true;
  const au = String(a.updatedAt ?? '');
  const bu = String(b.updatedAt ?? '');
  if (au !== bu) return au > bu;
  const ab = String(a.by ?? '');
  const bb = String(b.by ?? '');
  if (ab !== bb) return ab > bb;
  return JSON.stringify(a) > JSON.stringify(b);
}

/** The items of a with every record of b that is newer. */
export function mergeRecords(a: ItemMap, b: ItemMap): ItemMap {
  const out: ItemMap = { ...a };
  for (const k of Object.keys(b)) if (newer(b[k], out[k])) out[k] = b[k];
  return out;
}

// Between shards: a moved stub and the record it points to carry the same
// stamp; the record itself wins.
function beats(a: AnyRec, b: AnyRec | undefined): boolean {
  if (!b) return true;
  if (a.updatedAt === b.updatedAt && a.by === b.by && !a.movedTo !== !b.movedTo) return !a.movedTo;
  return newer(a, b);
}

export function shardText(coll: LedgerColl, items: ItemMap): string {
  const sorted: ItemMap = {};
  for (const k of Object.keys(items).sort()) sorted[k] = items[k];
  return JSON.stringify({ v: 1, coll, items: sorted });
}

/** The items of a shard text, or null when it is no shard of that collection. */
export function parseShard(text: string | null | undefined, coll?: LedgerColl): ItemMap | null {
  if (typeof text !== 'string') return null;
  let v: unknown;
  try {
    v = JSON.parse(text);
  } catch {
    return null;
  }
  if (!v || typeof v !== 'object') return null;
  const s = v as Partial<LedgerShard>;
  if (s.v !== 1 || !s.items || typeof s.items !== 'object' || Array.isArray(s.items)) return null;
  if (coll && s.coll !== coll) return null;
  const out: ItemMap = {};
  for (const [k, r] of Object.entries(s.items)) if (r && typeof r === 'object' && !Array.isArray(r)) out[k] = r as AnyRec;
  return out;
}

// ---- the database

export interface LedgerTransport {
  list(): Promise<string[]>;
  get(path: string): Promise<string | null | undefined>;
  put(path: string, text: string): Promise<void>;
}

export interface SyncResult {
  pulled: number;
  pushed: number;
  skipped: number;
}

export type LedgerListener = (view: LedgerView) => void;

export interface LedgerDb {
  load(): Promise<void>;
  get(): LedgerView;
  putDoc(partial: Partial<LedgerDoc> & { fileId: string }): void;
  putTx(partial: Partial<LedgerTx> & { id: string }): void;
  putProfile(partial: Partial<LedgerProfile> & { coreId: string }): void;
  putLearn(partial: Partial<LearnRecord> & { id: string }): void;
  putText(partial: Partial<DocText> & { fileId: string }): void;
  removeDoc(fileId: string): void;
  removeTx(id: string): void;
  removeLearn(id: string): void;
  batch(fn: () => void): void;
  subscribe(listener: LedgerListener): () => void;
  flush(): Promise<void>;
  sync(transport: LedgerTransport, opts?: { cores?: readonly string[] }): Promise<SyncResult>;
  mergeShardText(path: string, text: string): boolean;
  close(): Promise<void>;
  readonly ready: boolean;
  readonly closed: boolean;
  readonly deviceId: string;
  readonly dirtyCount: number;
  readonly paths: string[];
}

interface Shard {
  coll: LedgerColl;
  items: ItemMap;
}

const isLive = (r: AnyRec | undefined) => !!r && !r.deletedAt && !r.movedTo;

export function createLedgerDb(
  store: LedgerStore,
  deviceId: string,
  now: () => number = Date.now,
  opts: { autoFlushMs?: number } = {},
): LedgerDb {
  const shards = new Map<string, Shard>();
  // Per collection and key: where the winning record lives.
  const winners: Record<LedgerColl, Map<string, { rec: AnyRec; path: string }>> = {
    docs: new Map(), tx: new Map(), profiles: new Map(), learn: new Map(), texts: new Map(),
  };
  const dirty = new Set<string>();
  const readFromStore = new Set<string>();
  const listeners = new Set<LedgerListener>();
  let view: LedgerView | null = null;
  let ready = false;
  let closed = false;
  let lastStamp = 0;
  let depth = 0;
  let pending = false;
  let timer: ReturnType<typeof setTimeout> | null = null;
  let chain: Promise<unknown> = Promise.resolve();

  const enqueue = <T>(job: () => Promise<T>): Promise<T> => {
    const p = chain.then(job, job);
    chain = p.catch(() => undefined);
    return p;
  };

  function rebuildWinners(): void {
    for (const c of LEDGER_COLLS) winners[c].clear();
    for (const [path, sh] of shards) {
      const w = winners[sh.coll];
      for (const [k, rec] of Object.entries(sh.items)) {
        const cur = w.get(k);
        if (beats(rec, cur?.rec)) w.set(k, { rec, path });
      }
    }
    view = null;
  }

  function buildView(): LedgerView {
    const v = emptyView();
    for (const c of LEDGER_COLLS) {
      const out = v[c] as Record<string, AnyRec>;
      for (const [k, { rec }] of winners[c]) if (isLive(rec)) out[k] = rec;
    }
    return v;
  }

  function notify(): void {
    view = null;
    const v = get();
    for (const l of [...listeners]) {
      try {
        l(v);
      } catch {
        // A failing listener must not stop the others.
      }
    }
  }

  function get(): LedgerView {
    if (!view) view = buildView();
    return view;
  }

  function startTimer(): void {
    const ms = opts.autoFlushMs;
    if (!ms || ms <= 0 || timer || closed) return;
    timer = setTimeout(() => {
      timer = null;
      flush().catch(() => undefined);
    }, ms);
  }

  function changed(): void {
    if (depth > 0) {
      pending = true;
      return;
    }
    notify();
    startTimer();
  }

  function stamp(prev: unknown): string {
    const prevMs = typeof prev === 'string' ? Date.parse(prev) : NaN;
    let t = Math.max(now(), lastStamp + 1);
    if (Number.isFinite(prevMs) && t <= prevMs) t = prevMs + 1;
    lastStamp = t;
    return new Date(t).toISOString();
  }

  function shardOf(path: string, coll: LedgerColl): Shard {
    let sh = shards.get(path);
    if (!sh) {
      sh = { coll, items: {} };
      shards.set(path, sh);
    }
    return sh;
  }

  /** Puts a stamped record where it belongs, leaving a moved stub where it was. */
  function write(coll: LedgerColl, key: string, rec: AnyRec, path: string): void {
    const cur = winners[coll].get(key);
    if (cur && cur.path !== path) {
      const stub: AnyRec = { updatedAt: rec.updatedAt, by: rec.by, movedTo: path };
      shardOf(cur.path, coll).items[key] = stub;
      dirty.add(cur.path);
    }
    shardOf(path, coll).items[key] = rec;
    dirty.add(path);
    winners[coll].set(key, { rec, path });
    view = null;
    changed();
  }

  function put(coll: LedgerColl, partial: Record<string, unknown>, fix?: (rec: AnyRec, isNew: boolean) => void): void {
    if (closed) return;
    const key = keyOf(coll, partial);
    if (!key) throw new Error(`ledger: a ${coll} record needs its ${KEY_FIELD[coll]}`);
    const cur = winners[coll].get(key)?.rec;
    const live = isLive(cur) ? cur : undefined;
    const rec: AnyRec = { ...(live ?? {}), ...partial } as AnyRec;
    for (const k of Object.keys(rec)) if (rec[k] === undefined) delete rec[k];
    delete rec.deletedAt;
    delete rec.movedTo;
    fix?.(rec, !live);
    rec.updatedAt = stamp(cur?.updatedAt);
    rec.by = deviceId;
    write(coll, key, rec, shardPath(coll, rec));
  }

  function remove(coll: LedgerColl, key: string): void {
    if (closed) return;
    const cur = winners[coll].get(key);
    if (!cur || !isLive(cur.rec)) return;
    const at = stamp(cur.rec.updatedAt);
    write(coll, key, { updatedAt: at, by: deviceId, deletedAt: at }, cur.path);
  }

  function batch(fn: () => void): void {
    if (closed) return;
    depth++;
    try {
      fn();
    } finally {
      depth--;
      if (depth === 0 && pending) {
        pending = false;
        notify();
        startTimer();
      }
    }
  }

  /** Merges items into a shard in memory; whether the shard changed. */
  function mergeInto(path: string, coll: LedgerColl, items: ItemMap): boolean {
    const sh = shardOf(path, coll);
    const before = shardText(coll, sh.items);
    sh.items = mergeRecords(sh.items, items);
    return shardText(coll, sh.items) !== before;
  }

  async function flushNow(): Promise<void> {
    if (!dirty.size) return;
    const todo = [...dirty].sort();
    dirty.clear();
    let merged = false;
    for (let i = 0; i < todo.length; i++) {
      const path = todo[i];
      const sh = shards.get(path);
      if (!sh) continue;
      try {
        if (!readFromStore.has(path)) {
          // Another tab or the mirror may have written this shard.
          const stored = parseShard(await store.read(path), sh.coll);
          if (stored && mergeInto(path, sh.coll, stored)) merged = true;
          readFromStore.add(path);
        }
        await store.write(path, shardText(sh.coll, sh.items));
      } catch (e) {
        for (const p of todo.slice(i)) dirty.add(p);
        if (merged) {
          rebuildWinners();
          notify();
        }
        startTimer();
        throw e;
      }
    }
    if (merged) {
      rebuildWinners();
      notify();
    }
  }

  function flush(): Promise<void> {
    if (closed) return Promise.resolve();
    return enqueue(flushNow);
  }

  async function load(): Promise<void> {
    if (closed) return;
    await enqueue(async () => {
      let paths: string[] = [];
      try {
        paths = (await store.list()).filter(isShardPath);
      } catch {
        // Nothing readable now; a flush still merges the stored shards before writing.
      }
      for (const path of paths) {
        const coll = collOfPath(path)!;
        try {
          const items = parseShard(await store.read(path), coll);
          if (items) mergeInto(path, coll, items);
          readFromStore.add(path);
        } catch {
          // Unread: merged at its first write instead.
        }
      }
      rebuildWinners();
      ready = true;
    });
    if (!closed) notify();
  }

  function mergeShardText(path: string, text: string): boolean {
    if (closed || !isShardPath(path)) return false;
    const coll = collOfPath(path)!;
    const items = parseShard(text, coll);
    if (!items) return false;
    if (!mergeInto(path, coll, items)) return false;
    dirty.add(path);
    rebuildWinners();
    changed();
    return true;
  }

  async function sync(transport: LedgerTransport, o: { cores?: readonly string[] } = {}): Promise<SyncResult> {
    const res: SyncResult = { pulled: 0, pushed: 0, skipped: 0 };
    if (closed) return res;
    return enqueue(async () => {
      try {
        try {
          await flushNow();
        } catch {
          // Unwritten shards stay dirty; the exchange still runs from memory.
        }
        const listed = new Set((await transport.list()).filter(isShardPath));
        const all = new Set<string>([...[...shards.keys()].filter(isShardPath), ...listed]);
        const cores = o.cores ? new Set(o.cores) : null;
        for (const path of [...all].sort()) {
          const core = coreOfPath(path);
          if (cores && core && !cores.has(core)) {
            res.skipped++;
            continue;
          }
          const coll = collOfPath(path)!;
          let remoteText: string | null = null;
          let remote: ItemMap | null = null;
          if (listed.has(path)) {
            try {
              remoteText = (await transport.get(path)) ?? null;
            } catch {
              remoteText = null;
            }
            remote = parseShard(remoteText, coll);
            if (!remote) {
              res.skipped++;
              continue;
            }
          }
          const local = shards.get(path)?.items ?? {};
          const localText = shardText(coll, local);
          const mergedItems = remote ? mergeRecords(local, remote) : local;
          const mergedText = shardText(coll, mergedItems);
          if (mergedText !== localText) {
            shardOf(path, coll).items = mergedItems;
            try {
              await store.write(path, mergedText);
              readFromStore.add(path);
            } catch {
              dirty.add(path);
            }
            res.pulled++;
          }
          if (remoteText !== mergedText) {
            try {
              await transport.put(path, mergedText);
              res.pushed++;
            } catch {
              // Pushed again at the next sync.
            }
          }
        }
        return res;
      } finally {
        rebuildWinners();
        notify();
        if (dirty.size) startTimer();
      }
    });
  }

  async function close(): Promise<void> {
    if (closed) return;
    if (timer) clearTimeout(timer);
    timer = null;
    try {
      await flush();
    } catch {
      // Closing never fails; what could not be written was kept as long as it could be.
    }
    closed = true;
    listeners.clear();
  }

  const db: LedgerDb = {
    load,
    get,
    putDoc: (p) =>
      put('docs', p, (rec, isNew) => {
        if (isNew && !rec.kind) rec.kind = 'other';
      }),
    putTx: (p) => put('tx', p),
    putProfile: (p) =>
      put('profiles', p, (rec) => {
        if (Array.isArray(rec.banks) && rec.banks.length > MAX_BANKS) rec.banks = rec.banks.slice(0, MAX_BANKS);
      }),
    putLearn: (p) => put('learn', p),
    putText: (p) =>
      put('texts', p, (rec) => {
        if (typeof rec.text === 'string' && rec.text.length > MAX_TEXT) rec.text = rec.text.slice(0, MAX_TEXT);
      }),
    removeDoc: (fileId) =>
      batch(() => {
        for (const t of Object.values(get().tx)) {
          if (t.fileId === fileId) remove('tx', t.id);
          else if (t.docId === fileId) put('tx', { ...t, docId: undefined, matchedAt: undefined });
        }
        remove('docs', fileId);
      }),
    removeTx: (id) => remove('tx', id),
    removeLearn: (id) => remove('learn', id),
    batch,
    subscribe(listener) {
      if (closed) return () => {};
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    flush,
    sync,
    mergeShardText,
    close,
    get ready() {
      return ready;
    },
    get closed() {
      return closed;
    },
    deviceId,
    get dirtyCount() {
      return dirty.size;
    },
    get paths() {
      return [...shards.keys()].sort();
    },
  };
  return db;
}

// ---- the page-wide ledger

let openDb: LedgerDb | null = null;
let openOwner: string | null = null;
let opening: Promise<LedgerDb> | null = null;

/** Opens the page's ledger for owner, or reuses the one open for the same owner. */
export async function initLedger(store: LedgerStore, deviceId: string, owner: string): Promise<LedgerDb> {
  if (openDb && openOwner === owner && !openDb.closed) return opening ?? openDb;
  if (openDb) await closeLedger();
  const db = createLedgerDb(store, deviceId, Date.now, { autoFlushMs: LEDGER_AUTOFLUSH_MS });
  openDb = db;
  openOwner = owner;
  const p = db.load().then(() => db);
  opening = p;
  try {
    return await p;
  } finally {
    if (opening === p) opening = null;
  }
}

export async function closeLedger(): Promise<void> {
  const db = openDb;
  openDb = null;
  openOwner = null;
  opening = null;
  if (db) await db.close();
}

export const ledgerOwner = () => openOwner;
export const ledgerDb = () => openDb;
export const ledgerReady = () => !!openDb?.ready;
export const readyDb = (): LedgerDb | null => (openDb?.ready ? openDb : null);
export const getLedger = (): LedgerView => (openDb ? openDb.get() : emptyView());

/** Polls whether the open ledger object changed; returns the stop function. */
export function watchLedger(listener: (db: LedgerDb | null) => void): () => void {
  let last = readyDb();
  const id = setInterval(() => {
    const cur = readyDb();
    if (cur !== last) {
      last = cur;
      listener(cur);
    }
  }, WATCH_MS);
  return () => clearInterval(id);
}

export const docsOf = (v: LedgerView, coreId?: string): LedgerDoc[] => Object.values(v.docs).filter((d) => coreId === undefined || d.coreId === coreId);
export const txOf = (v: LedgerView, coreId?: string): LedgerTx[] => Object.values(v.tx).filter((t) => coreId === undefined || t.coreId === coreId);
