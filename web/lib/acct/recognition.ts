// The recognition engine of the signed-in user: the open ledger, the queue of documents to read,
// the text provider that reads them, saving what was found, and the exchange rates of foreign ones.

import { PACKS } from './countryPacks';
import type { DocTextIn } from './docText';
import { initLedger, closeLedger, type LedgerDb, type LedgerDoc, type LedgerTransport, type LedgerTx, type LedgerView, type SyncResult } from './ledger';
import { deviceLedgerStore, type LedgerStore } from './ledgerFs';
import { cardPayments, ownTransfers } from './matching';
import { round2 } from './money';
import { BACKGROUND, createQueue, type NewJob, type Queue, type RecognitionJob } from './queue';
import { applyDocRate, rateIo, type FxFields } from './rates';
import { MAX_PAGES, RECOG_VER, recognize, type RecogContext, type RecogCore, type RecogResult } from './recognize';
import type { SupplierCardInfo } from './parsers';
import type { UserClass } from './classes';
import { learnEvent, type SupplierMap } from './learning';

export const FX_PATH = 'local/fx.json';
export const ALL_PAGES = 10_000;
export const PROVIDER_WAIT_MS = 20_000;
export const RATE_REFRESH_MS = 600_000;
export const RATE_REFRESH_MAX = 60;

/** Reads a document's pages: the PDF's text layer, else its page images through OCR. */
export type TextProvider = (job: RecognitionJob, maxPages: number) => Promise<DocTextIn>;

export interface RecognitionConfig {
  cores: () => RecogCore[];
  suppliers: () => { cards: SupplierCardInfo[]; canon?: SupplierMap | null };
  view: (v: LedgerView) => LedgerView;
  profile: (coreId: string) => Record<string, unknown> | null;
  hint: (job: RecognitionJob) => 'bank' | 'card' | null;
  out: (job: RecognitionJob) => boolean;
  country: () => string | null;
  userClasses: () => UserClass[];
  hiddenClass: (coreId: string, classId: string) => boolean;
}

const noConfig: RecognitionConfig = {
  cores: () => [], suppliers: () => ({ cards: [] }), view: (v) => v, profile: () => null, hint: () => null, out: () => false,
  country: () => null, userClasses: () => [], hiddenClass: () => false,
};

let config: RecognitionConfig = noConfig;
export function configureRecognition(next: Partial<RecognitionConfig> | null): void {
  config = { ...noConfig, ...(next ?? {}) };
}

// ---- The text provider ---------------------------------------------------------------------------

let provider: TextProvider | null = null;
/** The installed text provider (the recognition host's), if any. */
export const textProvider = () => provider;
let providerWaiters: (() => void)[] = [];
export function setTextProvider(next: TextProvider | null): void {
  provider = next;
  if (next) {
    const w = providerWaiters;
    providerWaiters = [];
    for (const f of w) f();
  }
}

function waitProvider(ms: number): Promise<TextProvider> {
  if (provider) return Promise.resolve(provider);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      providerWaiters = providerWaiters.filter((f) => f !== go);
      reject(new Error('noHost'));
    }, ms);
    const go = () => {
      clearTimeout(timer);
      resolve(provider!);
    };
    providerWaiters.push(go);
  });
}

type RecognizedListener = (result: RecogResult, job: RecognitionJob) => void;
const recognizedListeners = new Set<RecognizedListener>();
export function onRecognized(listener: RecognizedListener): () => void {
  recognizedListeners.add(listener);
  return () => recognizedListeners.delete(listener);
}

// ---- Engine state --------------------------------------------------------------------------------

interface Running {
  uid: string;
  deviceId: string;
  gen: number;
  db: LedgerDb;
  store: LedgerStore;
  queue: Queue;
  fx: Record<string, number>;
  lastRates: number;
}

let gen = 0;
let running: Running | null = null;
let starting: { uid: string; promise: Promise<Running> } | null = null;
let foreground = () => typeof document === 'undefined' || document.visibilityState !== 'hidden';
let now = () => Date.now();
let storeFor: (uid: string) => LedgerStore = (uid) => deviceLedgerStore(uid);
let providerWaitMs = PROVIDER_WAIT_MS;

/** Tests put in their own store, clock, foreground and provider wait. */
export function setRecognitionEnv(o: { storeFor?: (uid: string) => LedgerStore; now?: () => number; foreground?: () => boolean; providerWaitMs?: number }): void {
  if (o.storeFor) storeFor = o.storeFor;
  if (o.now) now = o.now;
  if (o.foreground) foreground = o.foreground;
  if (o.providerWaitMs !== undefined) providerWaitMs = o.providerWaitMs;
}

export const recognitionUid = () => running?.uid ?? null;
export const recognitionQueue = () => running?.queue ?? null;

const today = () => new Date(now()).toISOString().slice(0, 10);

function coreCurrencyOf(db: LedgerDb, coreId: string | undefined): string {
  const prof = coreId ? (db.get().profiles[coreId] as Record<string, unknown> | undefined) : undefined;
  const core = config.cores().find((c) => c.coreId === coreId);
  const country = (prof?.country as string) || core?.country || config.country() || 'IL';
  return (prof?.currency as string) || core?.currency || (PACKS[country] ?? PACKS.IL).currency;
}

export async function startRecognition(deviceId: string, uid: string): Promise<Running> {
  if (!uid) throw new Error('noUid');
  if (running && running.uid === uid) return running;
  if (starting && starting.uid === uid) return starting.promise;
  if (running || starting) await stopRecognition();
  const myGen = ++gen;
  const promise = (async () => {
    const store = storeFor(uid);
    const db = await initLedger(store, deviceId, uid);
    let fx: Record<string, number> = {};
    try {
      const parsed = JSON.parse((await store.read(FX_PATH)) ?? '{}');
      if (parsed && typeof parsed === 'object') fx = parsed;
    } catch {
      fx = {};
    }
    const r: Running = { uid, deviceId, gen: myGen, db, store, fx, lastRates: 0, queue: null as unknown as Queue };
    r.queue = createQueue({ store, deviceId, foreground, now, run: (job) => runJob(r, job) });
    if (gen !== myGen) throw new Error(BACKGROUND);
    running = r;
    await r.queue.load();
    rereadOlder(r);
    void refreshRates(true);
    return r;
  })();
  starting = { uid, promise };
  try {
    return await promise;
  } finally {
    if (starting?.promise === promise) starting = null;
  }
}

// Documents this device read with an older recognition, and nobody confirmed, are read again.
function rereadOlder(r: Running): void {
  const mine = new Set(r.queue.list().map((j) => j.fileId));
  for (const d of Object.values(r.db.get().docs)) {
    if (d.deletedAt || d.confirmedAt || d.manual || typeof d.rv !== 'number' || d.rv >= RECOG_VER || !mine.has(d.fileId)) continue;
    r.queue.enqueue({
      fileId: d.fileId, cardId: d.fileId, uri: '', name: d.name ?? d.fileId, mime: 'application/pdf', hash: d.hash ?? '', addedAt: d.addedAt ?? new Date(now()).toISOString(),
      ...(d.coreId && d.coreId !== '_out' ? { target: d.coreId } : {}),
    });
  }
}

export async function stopRecognition(uid?: string): Promise<void> {
  if (uid && running && running.uid !== uid) return;
  gen++;
  const r = running;
  running = null;
  const s = starting;
  starting = null;
  if (s) await s.promise.catch(() => undefined);
  if (r) {
    await r.queue.stop();
    r.fx = {};
  }
  await closeLedger();
}

/** Adds a document to the queue of the running engine (waiting for a start in progress). */
export async function enqueueDoc(job: NewJob): Promise<boolean> {
  const r = running ?? (starting ? await starting.promise.catch(() => null) : null);
  return r ? r.queue.enqueue(job) : false;
}

export async function syncLedger(transport: LedgerTransport, uid: string, opts?: { cores?: readonly string[] }): Promise<SyncResult | null> {
  const r = running;
  if (!r || r.uid !== uid) return null;
  return r.db.sync(transport, opts);
}

/** When the app returns to the foreground: go on with the queue and fill missing rates. */
export function recognitionForeground(): void {
  running?.queue.kick();
  void refreshRates(false);
}

// ---- Running one job -----------------------------------------------------------------------------

function contextFor(r: Running, job: RecognitionJob, view: LedgerView): RecogContext {
  const stored = view.docs[job.fileId];
  let hint: RecogContext['hint'] = config.hint(job);
  if (stored?.confirmedAt) hint = stored.kind === 'bank' || stored.kind === 'card' ? stored.kind : null;
  const cores = config.cores();
  const profiles: RecogContext['profiles'] = {};
  for (const c of cores) {
    const p = (view.profiles[c.coreId] as Record<string, unknown> | undefined) ?? config.profile(c.coreId) ?? undefined;
    if (p) profiles[c.coreId] = p;
  }
  return {
    hint, cores, profiles, ledger: view, suppliers: config.suppliers(), target: job.target ?? null, country: config.country(),
    userClasses: config.userClasses(), hiddenClass: config.hiddenClass, deviceId: r.deviceId,
  };
}

async function runJob(r: Running, job: RecognitionJob): Promise<void> {
  const alive = () => running === r && r.gen === gen && !r.db.closed;
  if (!alive()) throw new Error(BACKGROUND);
  const read = await waitProvider(providerWaitMs);
  let pages = await read(job, MAX_PAGES);
  if (!alive()) throw new Error(BACKGROUND);
  const facts = { fileId: job.fileId, name: job.name, hash: job.hash, addedAt: job.addedAt };
  const view = config.view(r.db.get());
  let result = recognize(pages, { ...facts, pages: pages.pagesTotal }, contextFor(r, job, view));
  let partial = false;
  if (result.needsAllPages) {
    pages = await read(job, ALL_PAGES);
    if (!alive()) throw new Error(BACKGROUND);
    result = recognize(pages, { ...facts, pages: pages.pagesTotal }, contextFor(r, job, config.view(r.db.get())));
    if (result.needsAllPages) {
      partial = true;
      result.doc.sure = false;
      result.doc.conf = Math.min(result.doc.conf ?? 0.9, 0.9);
      result.doc.why = [...new Set([...(result.doc.why ?? []), 'partialPages'])];
      if (!result.route.lists.includes('toIdentify')) result.route.lists.push('toIdentify');
      result.route.pending = true;
      result.doc.place = result.route.lists;
    }
  }
  if (config.out(job)) saveOutside(r.db, result);
  else saveNormal(r.db, result, pages, partial);
  const saved = r.db.get().docs[job.fileId];
  if (saved && saved.coreId && saved.coreId !== '_out') await fillRate(r, saved);
  if (!alive()) throw new Error(BACKGROUND);
  for (const l of [...recognizedListeners]) {
    try {
      l(result, job);
    } catch {
      /* listeners keep their faults */
    }
  }
}

const KEEP_ON_CONFIRMED = ['kind', 'dir', 'issuer', 'issuerNo', 'customer', 'customerNo', 'docNo', 'issuedAt', 'currency', 'net', 'vat', 'total', 'supplierId', 'classId', 'side', 'coreId', 'place', 'sure', 'conf', 'confirmedAt', 'manual'];

function saveOutside(db: LedgerDb, result: RecogResult): void {
  const old = db.get().docs[result.doc.fileId];
  if (old?.manual && old.coreId === '_out') return;
  const dupKept = !!old && (old.why ?? []).includes('dupKept');
  db.putDoc({ ...result.doc, coreId: '_out', guessCore: result.route.coreId ?? undefined, ...(result.dup && !dupKept && !old?.manual ? { dupOf: result.dup.docId } : { dupOf: undefined }) });
}

/** The signature of a statement line: the same line read from two files is one line. */
export function lineSignature(t: Partial<LedgerTx> & Record<string, unknown>): string {
  const inst = t.inst as { n?: number; of?: number } | undefined;
  return [
    String(t.dealAt ?? t.at ?? ''),
    typeof t.amount === 'number' ? t.amount.toFixed(2) : '',
    String(t.text ?? '').toLowerCase().replace(/\s+/g, ' ').trim(),
    typeof t.balance === 'number' ? (t.balance as number).toFixed(2) : '',
    inst?.n && inst?.of ? `${inst.n}/${inst.of}` : '',
  ].join('|');
}

function saveNormal(db: LedgerDb, result: RecogResult, pages: DocTextIn, partial: boolean): void {
  const view = db.get();
  const old = view.docs[result.doc.fileId];
  const doc: LedgerDoc = { ...result.doc };
  db.batch(() => {
    if (old?.confirmedAt) {
      for (const k of KEEP_ON_CONFIRMED) if (old[k] !== undefined) (doc as Record<string, unknown>)[k] = old[k];
      if (old.kind === result.doc.kind && (old.kind === 'bank' || old.kind === 'card')) {
        if (old.kind === 'bank') {
          doc.bank = { ...old.bank, ...Object.fromEntries(Object.entries(result.doc.bank ?? {}).filter(([, v]) => v !== undefined && v !== '')) };
          doc.period = result.doc.period ?? old.period;
          doc.balance = result.doc.balance ?? old.balance;
        } else {
          doc.card = result.doc.card ?? old.card;
          doc.chargeAt = result.doc.chargeAt ?? old.chargeAt;
          const oldSum = Object.values(view.tx).filter((t) => t.fileId === old.fileId && !t.deletedAt).reduce((a, t) => a + Math.abs(t.amount ?? 0), 0);
          if (typeof result.doc.total === 'number' && typeof old.total === 'number' && Math.abs(old.total - oldSum) <= 1) doc.total = result.doc.total;
        }
      }
    } else if (old && (old.currency !== doc.currency || old.total !== doc.total || old.issuedAt !== doc.issuedAt || old.coreId !== doc.coreId) && !(old.matchTx ?? []).length) {
      doc.fx = undefined;
      doc.fxDoc = undefined;
      doc.totalLocal = undefined;
    } else if (old) {
      for (const k of ['fx', 'fxDoc', 'totalLocal'] as const) if (old[k] !== undefined && doc[k] === undefined) (doc as Record<string, unknown>)[k] = old[k];
    }
    if (result.dup && !(old?.why ?? []).includes('dupKept')) doc.dupOf = result.dup.docId;
    db.putDoc(doc);
    const refresh = !old?.confirmedAt || (old.kind === result.doc.kind && !partial);
    if (refresh && result.txs.length) storeLines(db, doc, result.txs);
    db.putText({ fileId: doc.fileId, text: result.text, src: pages.src === 'ocr' ? 'ocr' : 'pdf', coreId: doc.coreId } as never);
  });
  if (result.txs.length && doc.coreId) markOwn(db, doc.coreId);
}

function storeLines(db: LedgerDb, doc: LedgerDoc, lines: LedgerTx[]): void {
  const view = db.get();
  const mine = Object.values(view.tx).filter((t) => t.fileId === doc.fileId && !t.deletedAt);
  // Lines already stored from another statement of the same account: the n-th repeat pairs with the n-th.
  const others = new Map<string, LedgerTx[]>();
  for (const t of Object.values(view.tx)) {
    if (t.deletedAt || t.fileId === doc.fileId || t.coreId !== doc.coreId) continue;
    if (t.acctRef && doc.acctRef && t.acctRef !== doc.acctRef) continue;
    const sig = lineSignature(t as never);
    others.set(sig, [...(others.get(sig) ?? []), t]);
  }
  const seen = new Map<string, number>();
  const taken = new Set<string>();
  const keyOf = (t: Partial<LedgerTx> & Record<string, unknown>) => `${String(t.dealAt ?? t.at ?? '')}|${String(t.text ?? '').toLowerCase().replace(/\d/g, '').replace(/\s+/g, ' ').trim()}`;
  const fresh: LedgerTx[] = [];
  for (const line of lines) {
    const sig = lineSignature(line as never);
    const n = seen.get(sig) ?? 0;
    seen.set(sig, n + 1);
    const dup = others.get(sig)?.[n];
    if (dup) {
      const also = [...new Set([...((dup.also as string[] | undefined) ?? []), doc.fileId])];
      db.putTx({ id: dup.id, also } as never);
      continue;
    }
    const same = mine.filter((m) => !taken.has(m.id) && keyOf(m as never) === keyOf(line as never));
    const pick = same.find((m) => Math.abs((m.amount ?? 0) - (line.amount ?? 0)) <= 0.005) ?? same[0];
    if (pick) {
      taken.add(pick.id);
      const changed = round2(pick.amount ?? 0) !== round2(line.amount ?? 0);
      db.putTx({ ...line, id: pick.id, ...(changed ? { docId: undefined, own: undefined, cardPay: undefined } : {}) } as never);
    } else fresh.push(line);
  }
  const used = new Set(Object.keys(view.tx));
  for (const line of fresh) {
    let id = line.id;
    for (let k = 2; used.has(id); k++) id = `${line.id}.${k}`;
    used.add(id);
    db.putTx({ ...line, id } as never);
  }
  for (const m of mine) {
    if (taken.has(m.id) || lines.some((l) => l.id === m.id)) continue;
    const userData = m.docId || m.noInvoice || m.later || m.classId || m.supplierId || ((m.rejDocs as unknown[]) ?? []).length || ((m.also as unknown[]) ?? []).length || m.own || m.cardPay;
    if (!userData) db.removeTx(m.id);
  }
}

function markOwn(db: LedgerDb, coreId: string): void {
  const view = db.get();
  const core = config.cores().find((c) => c.coreId === coreId);
  const first = PACKS[core?.country ?? config.country() ?? 'IL'] ?? PACKS.IL;
  const packs = [...new Set([first, PACKS.IL, PACKS.US, PACKS.GB])];
  const profile = (view.profiles[coreId] as never) ?? (config.profile(coreId) as never);
  try {
    db.batch(() => {
      for (const id of ownTransfers(view as never, coreId, profile, packs)) db.putTx({ id, own: true } as never);
      for (const p of cardPayments(view as never, coreId, packs)) db.putTx({ id: p.txId, cardPay: { issuer: p.issuer, last4: p.last4, docId: p.docId } } as never);
    });
  } catch {
    /* marking is a help, never a reason to lose the document */
  }
}

async function fillRate(r: Running, doc: LedgerDoc): Promise<FxFields | null> {
  if (doc.totalLocal !== undefined || !doc.currency || typeof doc.total !== 'number') return null;
  const cur = coreCurrencyOf(r.db, doc.coreId);
  if (doc.currency === cur) return null;
  const io = rateIo(r.fx, () => void r.store.write(FX_PATH, JSON.stringify(r.fx)).catch(() => undefined), today);
  const fx = await applyDocRate(doc, cur, io);
  if (fx && running === r && !r.db.closed) r.db.putDoc({ fileId: doc.fileId, ...fx });
  return fx;
}

/** Fills missing local amounts of foreign documents, at most every ten minutes unless forced. */
export async function refreshRates(force = false): Promise<number> {
  const r = running;
  if (!r) return 0;
  if (!force && now() - r.lastRates < RATE_REFRESH_MS) return 0;
  r.lastRates = now();
  const cores = new Set(config.cores().map((c) => c.coreId));
  const todo = Object.values(r.db.get().docs)
    .filter((d) => !d.deletedAt && d.coreId && cores.has(d.coreId) && d.currency && typeof d.total === 'number' && d.totalLocal === undefined && d.currency !== coreCurrencyOf(r.db, d.coreId))
    .slice(0, RATE_REFRESH_MAX);
  let n = 0;
  for (const d of todo) {
    if (running !== r) break;
    if (await fillRate(r, d)) n++;
  }
  return n;
}

// ---- The user's confirmation ---------------------------------------------------------------------

export async function confirmDoc(fileId: string, fields: Partial<LedgerDoc>, at: string): Promise<boolean> {
  return changeDoc(fileId, fields, at, true);
}

export async function correctDoc(fileId: string, fields: Partial<LedgerDoc>): Promise<boolean> {
  return changeDoc(fileId, fields, new Date(now()).toISOString(), false);
}

async function changeDoc(fileId: string, fields: Partial<LedgerDoc>, at: string, confirm: boolean): Promise<boolean> {
  const r = running;
  if (!r) return false;
  const view = r.db.get();
  const old = view.docs[fileId];
  if (!old) return false;
  const next: LedgerDoc = { ...old, ...fields, fileId };
  if (fields.dir) next.noDir = undefined;
  const moved = fields.coreId !== undefined && fields.coreId !== old.coreId;
  const rateChanged = moved || (fields.currency !== undefined && fields.currency !== old.currency);
  if (rateChanged) {
    next.fx = undefined;
    next.fxDoc = undefined;
    next.totalLocal = undefined;
  } else if (fields.issuedAt !== undefined && fields.issuedAt !== old.issuedAt) {
    next.fxDoc = undefined;
    if ((old.fx as { src?: string } | undefined)?.src === 'cb') {
      next.fx = undefined;
      next.totalLocal = undefined;
    }
  } else if (fields.total !== undefined && fields.total !== old.total && typeof old.fx?.rate === 'number' && typeof fields.total === 'number') {
    next.totalLocal = round2(fields.total * old.fx.rate);
  }
  if (confirm) {
    next.sure = true;
    next.conf = 1;
    next.confirmedAt = at;
  }
  if (Object.keys(fields).length) next.manual = true;
  r.db.batch(() => {
    r.db.putDoc(next);
    if (moved) {
      for (const t of Object.values(view.tx)) if (t.fileId === fileId && !t.deletedAt) r.db.putTx({ id: t.id, coreId: next.coreId } as never);
      const text = view.texts[fileId];
      if (text) r.db.putText({ ...text, fileId, coreId: next.coreId } as never);
    }
    if (confirm) {
      const text = String((view.texts[fileId] as { text?: string } | undefined)?.text ?? '');
      const lines = text.split('\n').filter(Boolean);
      r.db.putLearn(learnEvent({
        id: `l_${fileId}_${now().toString(36)}`, at,
        was: { kind: old.kind ?? null, dir: old.dir ?? null, issuer: (old.dir === 'inc' ? old.customer : old.issuer) ?? null, no: old.issuerNo ?? null },
        dir: next.dir ?? null, issuer: next.issuer ?? null, bizNo: next.issuerNo ?? null, lines,
        supplierId: next.supplierId ?? null, classId: next.classId ?? null, kind: next.kind ?? null, side: next.side ?? null, coreId: next.coreId ?? null,
      }) as never);
    }
  });
  const saved = r.db.get().docs[fileId];
  if (saved?.coreId && saved.coreId !== '_out') await fillRate(r, saved);
  return true;
}
