// The bookkeeping interface logic bound to the stores: it places recognised
// documents, takes the user's confirmations and corrections (teaching the
// learned models), keeps or cancels duplicates, and proposes and confirms
// matches with bank and card lines.
import type { FilePlace, FilesState } from '../files/types';
import { getFiles, setFiles, subscribeFiles } from '../files/store';
import type { AppState } from '../store/types';
import { acctCoreById, acctCoreOf, acctListByKey, acctLists, acctOf, acctSuppliers, isAcctCore } from './cores';
import { registerAcctMoved, registerAcctRoute, registerAcctSnap, registerAcctSolo } from './guard';
import { learnEvent } from './learning';
import { coreCurrency, dirOfKey, MONEY_KINDS } from './kinds';
import { packOf } from './countryPacks';
import { vatFromDigits } from './parsers';
import { RECOG_VER } from './recognize';
import { setupOf } from './side';
import { getLedger, readyDb, type LedgerDoc, type LedgerTx } from './ledger';
import { confirmMatch, neighbourCores, proposeMatches, rejectMatch, undoMatch, type MatchLedger, type MatchProposal } from './matching';
import { isMirrorKey } from './placing';
import { OUT_CORE } from './ledger';
import { coreCards, coreListIds, finalPlaces, planPlacement, repairBookCards, routeKeys, showTargets, supplierCardFor, targetsFor, mirrorPlaces, type AcctFileCard } from './placing';

export interface AcctUiBinding {
  get: () => AppState;
  update: (fn: (s: AppState) => AppState) => void;
}

export interface RecognitionJob {
  fileId: string;
  coreId?: string;
  source?: 'drop' | 'auto' | 'move';
  hint?: 'bank' | 'cards';
}

export interface RecognitionResult {
  doc: LedgerDoc;
  txs?: LedgerTx[];
  route?: { coreId?: string; lists?: string[]; pending?: boolean; why?: string[]; supplier?: string | null; side?: string };
  name?: string;
  dup?: { docId: string; why: string } | null;
  supplier?: { name?: string; id?: string | null; isNew?: boolean } | null;
}

export interface DupNotice {
  fileId: string;
  existing: string;
}

let binding: AcctUiBinding | null = null;
let queueFn: ((job: RecognitionJob) => boolean | void) | null = null;
let dupListener: ((n: DupNotice) => void) | null = null;
let unsubFiles: (() => void) | null = null;
let unroute: (() => void) | null = null;
let unhandlers: (() => void)[] = [];

export const bindAcctUi = (b: AcctUiBinding | null) => {
  binding = b;
};
/** The recognition engine hands in its queue; without one documents wait in their place. */
export function setRecognitionQueue(fn: ((job: RecognitionJob) => boolean | void) | null): () => void {
  queueFn = fn;
  return () => {
    if (queueFn === fn) queueFn = null;
  };
}
export const setDupListener = (l: ((n: DupNotice) => void) | null) => {
  dupListener = l;
};
const queue = (job: RecognitionJob) => {
  try {
    return !!queueFn && queueFn(job) !== false;
  } catch {
    return false;
  }
};

const stateNow = () => binding?.get() ?? null;
const update = (fn: (s: AppState) => AppState) => binding?.update(fn);
const nowIso = () => new Date().toISOString();
const cardOf = (id: string) => getFiles().cards[id] as AcctFileCard | undefined;
const patchCard = (files: FilesState, id: string, patch: Partial<AcctFileCard>): FilesState => {
  const c = files.cards[id];
  return c ? { ...files, cards: { ...files.cards, [id]: { ...c, ...patch } as AcctFileCard } } : files;
};
/** A field set to undefined is removed. */
const clean = <T extends object>(o: T): T => {
  for (const k of Object.keys(o) as (keyof T)[]) if (o[k] === undefined) delete o[k];
  return o;
};

/** The core of a card: its identification core, else the core of the list it sits in. */
export function coreOfCard(state: AppState, card: AcctFileCard): string | undefined {
  if (card.idCore && acctCoreById(state, card.idCore)) return card.idCore;
  const core = card.place ? acctCoreOf(state, card.place.list) : undefined;
  return core && isAcctCore(core) ? core.id : undefined;
}

function applyPlaces(fileId: string, coreId: string, places: FilePlace[], patch: Partial<AcctFileCard>, prune: boolean): void {
  const state = stateNow();
  if (!state) return;
  const lists = coreListIds(state, coreId);
  setFiles((f) => patchCard(planPlacement(f, fileId, places, { prune, inCore: (p) => lists.has(p.list) }), fileId, patch));
  // References follow the source's identification state.
  setFiles((f) => {
    let out = f;
    const src = f.cards[fileId] as AcctFileCard | undefined;
    for (const c of Object.values(f.cards))
      if (c.dupOf === fileId && !c.deletedAt) out = patchCard(out, c.id, { idState: patch.idState ?? src?.idState, idCore: coreId, ...(src?.title && !c.copy ? { title: src.title } : {}) });
    return out;
  });
  update((s) => showTargets(s, places));
}

// ---- recognition results

/** Places a document after its recognition. */
export function placeRecognition(result: RecognitionResult, job: RecognitionJob): void {
  const state = stateNow();
  const db = readyDb();
  const card = cardOf(job.fileId);
  if (!state || !card || card.deletedAt) return;
  if (card.outAcct) {
    if (result.dup) dupListener?.({ fileId: job.fileId, existing: result.dup.docId });
    return;
  }
  const doc = { ...result.doc, fileId: job.fileId };
  if (!card.idState && !card.idCore && !card.place) {
    db?.removeDoc(job.fileId);
    return;
  }
  if (doc.confirmedAt) {
    if (card.idState === 'pending' && doc.coreId) placeFinal(job.fileId, doc);
    return;
  }
  const coreId = result.route?.coreId ?? doc.coreId ?? job.coreId;
  if (!coreId || !acctCoreById(state, coreId)) {
    setFiles((f) => patchCard(f, job.fileId, { idState: 'none' }));
    return;
  }
  // The supplier card: the recognised one when it exists in the core, else one made from the name.
  let supplierId = result.supplier?.id && acctSuppliers(state, coreId).some((c) => c.id === result.supplier!.id) ? result.supplier.id : doc.supplierId;
  // Only an expense that is paid to someone gets a supplier card: never a statement or a payslip.
  const paid = ['invoice', 'taxInvoice', 'invRcpt', 'receipt', 'credit', 'payment', 'order', 'transfer'].includes(doc.kind ?? '');
  if (paid && (!supplierId || !acctSuppliers(state, coreId).some((c) => c.id === supplierId)) && doc.dir !== 'inc' && (result.supplier?.name || doc.issuer)) {
    let made: string | null = null;
    update((s) => {
      const r = supplierCardFor(s, coreId, String(result.supplier?.name || doc.issuer));
      made = r.id;
      return r.state;
    });
    supplierId = made ?? undefined;
  }
  if (supplierId && supplierId !== doc.supplierId) db?.putDoc({ fileId: job.fileId, supplierId });
  const s2 = stateNow()!;
  // The recogniser names the supplier's card "supplier": it lies in the suppliers list.
  const keys = result.route?.lists?.length ? result.route.lists.map((k) => (k === 'supplier' ? 'suppliers' : k)) : routeKeys(s2, coreId, { ...doc, supplierId });
  const pending = !!result.route?.pending || !doc.sure;
  const keyOf = (p: FilePlace) => s2.categories.find((l) => l.id === p.list)?.acctKey;
  const auto = targetsFor(s2, coreId, keys, supplierId);
  const places = mirrorPlaces({ auto, off: card.off, keyOf, pin: card.solo && card.place ? card.place : null });
  const general = acctListByKey(s2, coreId, 'general');
  const where = places.length ? places : general ? [{ list: general.id }] : [];
  if (result.dup) {
    applyPlaces(job.fileId, coreId, where.slice(0, 1), { idState: 'pending', idCore: coreId, idGuess: where[0] }, false);
    dupListener?.({ fileId: job.fileId, existing: result.dup.docId });
    return;
  }
  const name = result.name ? result.name.replace(/\.pdf$/i, '').slice(0, 70) : '';
  const titled = !card.title && name && name !== (card.files[0]?.name ?? '').replace(/\.pdf$/i, '') ? { title: name } : {};
  applyPlaces(job.fileId, coreId, where, { idState: pending ? 'pending' : 'ok', idCore: coreId, idGuess: where[0], autoAt: nowIso(), ...titled }, true);
}

// ---- the user's confirmation

export interface ReviewFields {
  coreId?: string;
  kind?: string;
  dir?: 'exp' | 'inc';
  side?: 'biz' | 'home';
  supplierName?: string;
  supplierId?: string;
  classId?: string;
  issuedAt?: string;
  docNo?: string;
  total?: number;
  vat?: number;
  currency?: string;
  title?: string;
  none?: boolean;
  bank?: { name?: string; branch?: string; account?: string };
  card?: { last4?: string; issuer?: string };
  staffId?: string;
}

const digits = (v: unknown) => String(v ?? '').replace(/\D/g, '');

/** The account a statement belongs to: the setup bank of the same account digits, else the one it had, or the card's last four. */
export function statementRef(coreId: string, kind: string, bank: ReviewFields['bank'], card: ReviewFields['card'], had?: string): string | undefined {
  if (kind === 'card') return card?.last4 ? 'card:' + digits(card.last4).slice(-4) : had;
  const acc = digits(bank?.account);
  const setup = setupOf(coreId);
  const mine = acc ? setup.banks.find((b) => digits(b.account) === acc) : undefined;
  return mine ? 'bank:' + mine.id : had ?? (acc ? 'acct:' + acc : undefined);
}

/** The final places of a confirmed document, replacing the places it no longer belongs to. */
export function placeFinal(fileId: string, doc: Partial<LedgerDoc> & { fileId: string }): void {
  const state = stateNow();
  if (!state || !doc.coreId) return;
  const places = finalPlaces(state, getFiles(), doc.coreId, doc);
  applyPlaces(fileId, doc.coreId, places, { idState: 'ok', idCore: doc.coreId, defAt: nowIso(), autoAt: undefined }, true);
}

/** Confirms or corrects a document as the user saved it in the review sheet; false when it cannot be saved. */
export function confirmReview(fileId: string, fields: ReviewFields): boolean {
  const db = readyDb();
  const state = stateNow();
  const card = cardOf(fileId);
  if (!db || !state || !card) return false;
  const before = getLedger().docs[fileId];
  const coreId = fields.coreId ?? before?.coreId ?? coreOfCard(state, card);
  if (!coreId || !acctCoreById(state, coreId)) return false;
  const at = nowIso();
  setFiles((f) => {
    let out = patchCard(f, fileId, { outAcct: undefined });
    for (const c of Object.values(f.cards)) if (c.dupOf === fileId) out = patchCard(out, c.id, { outAcct: undefined });
    return out;
  });
  let supplierId = fields.supplierId;
  const typed = fields.supplierName?.trim();
  if (typed) {
    let made: string | null = null;
    update((s) => {
      const r = supplierCardFor(s, coreId, typed);
      made = r.id;
      return r.state;
    });
    supplierId = made ?? supplierId;
  }
  const kind = fields.kind ?? before?.kind ?? 'other';
  const next: Partial<LedgerDoc> & { fileId: string } = { fileId, coreId, kind, confirmedAt: at, sure: true };
  if (fields.none) {
    undoMatch(db as unknown as MatchLedger, fileId);
    Object.assign(next, { dir: undefined, side: undefined, supplierId: undefined, classId: undefined, total: undefined, vat: undefined, net: undefined, currency: undefined, read: before ? { issuer: before.issuer, total: before.total } : undefined });
  } else {
    if (fields.dir) next.dir = fields.dir;
    if (fields.side) next.side = fields.side;
    if (supplierId !== undefined) next.supplierId = supplierId;
    if (fields.classId !== undefined) next.classId = fields.classId || undefined;
    if (fields.issuedAt !== undefined) next.issuedAt = fields.issuedAt;
    if (fields.docNo !== undefined) next.docNo = fields.docNo;
    if (fields.staffId) next.staffId = fields.staffId;
    if (fields.currency) next.currency = fields.currency;
    if (typeof fields.total === 'number') {
      next.total = fields.total;
      next.vat = fields.vat ?? 0;
      next.net = Math.round((fields.total - (fields.vat ?? 0)) * 100) / 100;
      if (typeof before?.totalLocal === 'number' && typeof before.total === 'number' && before.total && before.total !== fields.total) {
        next.totalLocal = Math.round(before.totalLocal * (fields.total / before.total) * 100) / 100;
      }
    }
    if (fields.dir && before?.dir && fields.dir !== before.dir && typed && before.customer && typed.toLowerCase() === before.customer.trim().toLowerCase()) {
      next.issuer = before.customer;
      next.customer = before.issuer;
    }
  }
  const statement = !fields.none && (kind === 'bank' || kind === 'card');
  if (statement) {
    if (fields.bank) next.bank = { ...(before?.bank ?? {}), ...fields.bank };
    if (fields.card) next.card = { ...(before?.card ?? {}), ...fields.card };
    next.acctRef = statementRef(coreId, kind, next.bank ?? before?.bank, next.card ?? before?.card, before?.acctRef);
    Object.assign(next, { dir: undefined, supplierId: undefined, classId: undefined, vat: undefined, net: undefined });
  }
  const lines = String(getLedger().texts[fileId]?.text ?? '').split('\n').slice(0, 40);
  db.batch(() => {
    db.putDoc(clean(next as Record<string, unknown>) as Partial<LedgerDoc> & { fileId: string });
    if (statement && next.acctRef) for (const t of Object.values(getLedger().tx)) if (t.fileId === fileId && t.acctRef !== next.acctRef) db.putTx({ id: t.id, acctRef: next.acctRef });
    if (!fields.none) {
      db.putLearn(
        learnEvent({
          id: 'review:' + fileId + ':' + at,
          at,
          issuer: before?.issuer ?? null,
          bizNo: before?.issuerNo ?? null,
          supplierId: next.supplierId ?? before?.supplierId ?? null,
          classId: next.classId ?? before?.classId ?? null,
          kind,
          side: next.side ?? before?.side ?? null,
          coreId,
          dir: next.dir ?? before?.dir ?? null,
          was: { kind: before?.kind ?? null, dir: before?.dir ?? null, issuer: before?.issuer ?? null, no: before?.issuerNo ?? null },
          lines,
        }) as unknown as Parameters<typeof db.putLearn>[0],
      );
    }
  });
  if (fields.title !== undefined) setFiles((f) => patchCard(f, fileId, { title: fields.title?.trim() || undefined }));
  placeFinal(fileId, { ...before, ...next } as LedgerDoc);
  return true;
}

// ---- leaving bookkeeping

/**
 * Takes a document out of bookkeeping: its matches undone, its ledger document removed, its
 * references in the core deleted, its identification cleared; marked out it stays out.
 */
export function leaveAcct(fileId: string, markOut: boolean): void {
  const state = stateNow();
  const db = readyDb();
  const card = cardOf(fileId);
  if (!state || !card) return;
  const coreId = coreOfCard(state, card);
  if (db && getLedger().docs[fileId]) {
    undoMatch(db as unknown as MatchLedger, fileId);
    db.removeDoc(fileId);
  }
  const lists = coreId ? coreListIds(state, coreId) : new Set<string>();
  const general = coreId ? acctListByKey(state, coreId, 'general') : undefined;
  setFiles((f) => {
    const cards = { ...f.cards };
    for (const c of Object.values(f.cards)) if (c.dupOf === fileId && !c.copy && c.place && lists.has(c.place.list)) delete cards[c.id];
    const src = cards[fileId] as AcctFileCard;
    const { idState: _s, idCore: _c, idGuess: _g, autoAt: _a, ...rest } = src;
    const place = src.place && lists.has(src.place.list) && general ? { list: general.id } : src.place;
    cards[fileId] = clean({ ...rest, place, outAcct: markOut ? true : undefined } as AcctFileCard);
    return { ...f, cards };
  });
}

export const markOutAcct = (fileId: string) => leaveAcct(fileId, true);

// ---- duplicates

export function keepDuplicate(fileId: string): void {
  const db = readyDb();
  const d = getLedger().docs[fileId];
  db?.putDoc({ fileId, dupKept: true });
  setFiles((f) => patchCard(f, fileId, { dupKept: true }));
  if (d?.coreId && d.sure && !d.manual) placeFinal(fileId, { ...d, fileId });
}

export function cancelDuplicate(fileId: string): void {
  setFiles((f) => {
    const cards = { ...f.cards };
    for (const c of Object.values(f.cards)) if (c.id === fileId || c.dupOf === fileId) delete cards[c.id];
    return { ...f, cards };
  });
  readyDb()?.removeDoc(fileId);
}

// ---- documents still to identify

/** Source cards of accounting cores waiting for identification, newest first. */
export function toIdentify(state: AppState, files: FilesState): AcctFileCard[] {
  const lists = new Set<string>();
  for (const c of state.cores ?? []) if (isAcctCore(c) && !c.archivedAt) for (const l of acctLists(state, c.id)) if (l.acctKey !== 'notes') lists.add(l.id);
  return (Object.values(files.cards) as AcctFileCard[])
    .filter((c) => !c.deletedAt && !c.dupOf && !c.outAcct && !c.defAt && c.place && lists.has(c.place.list) && c.idState === 'pending')
    .sort((a, b) => String(b.createdAt ?? '').localeCompare(String(a.createdAt ?? '')));
}

/** Documents identified today, per core. */
export function identifiedToday(files: FilesState, day: string): number {
  return Object.values(files.cards).filter((c) => !c.dupOf && typeof c.defAt === 'string' && c.defAt.slice(0, 10) === day).length;
}

// ---- matches with bank and card lines

export function matchesFor(coreId: string, docId?: string): MatchProposal[] {
  const state = stateNow();
  const a = acctOf(state ? acctCoreById(state, coreId) : undefined);
  if (!state || !a) return [];
  const suppliers = acctSuppliers(state, coreId).map((c) => ({ id: c.id, name: c.name, coreId }));
  const all = proposeMatches(getLedger() as never, coreId, { coreCurrency: coreCurrency(state, coreId), suppliers, linked: neighbourCores(state, coreId) });
  return docId ? all.filter((p) => p.docId === docId) : all;
}

export function acceptMatch(p: MatchProposal): void {
  const state = stateNow();
  const db = readyDb();
  const d = getLedger().docs[p.docId];
  const a = acctOf(state && d?.coreId ? acctCoreById(state, d.coreId) : undefined);
  if (!db || !state || !a || !d?.coreId) return;
  const suppliers = acctSuppliers(state, d.coreId).map((c) => ({ id: c.id, name: c.name, coreId: d.coreId }));
  confirmMatch(db as unknown as MatchLedger, p, coreCurrency(state, d.coreId), nowIso(), suppliers);
}
export function declineMatch(p: MatchProposal): void {
  const db = readyDb();
  if (db) rejectMatch(db as unknown as MatchLedger, p);
}
/** Undoes a document's matches; the card waits for a check again. */
export function cancelMatch(fileId: string): void {
  const db = readyDb();
  if (!db) return;
  undoMatch(db as unknown as MatchLedger, fileId);
  setFiles((f) => patchCard(f, fileId, { idState: 'pending' }));
}

// ---- start and the scan of file cards

/** Documents handed to a core (dropped on it, or moved in): placed in its general list and queued. */
export function routeIntoCore(fileIds: readonly string[], coreId: string, source: RecognitionJob['source'] = 'drop'): boolean {
  const state = stateNow();
  const general = state ? acctListByKey(state, coreId, 'general') : undefined;
  if (!state || !general) return false;
  const inCore = coreListIds(state, coreId);
  setFiles((f) => {
    let out = f;
    for (const id of fileIds) {
      const c = out.cards[id] as AcctFileCard | undefined;
      if (!c || c.deletedAt) continue;
      const place = c.place && inCore.has(c.place.list) ? c.place : { list: general.id };
      out = patchCard(out, id, { place, idState: 'pending', idCore: coreId, autoAt: nowIso() });
    }
    return out;
  });
  for (const id of fileIds) queue({ fileId: id, coreId, source });
  return true;
}

const seen = new Set<string>();
function scan(files: FilesState): void {
  const state = stateNow();
  if (!state) return;
  const byList = new Map<string, { coreId: string; key: string }>();
  for (const c of state.cores ?? []) if (isAcctCore(c) && !c.archivedAt) for (const l of acctLists(state, c.id)) byList.set(l.id, { coreId: c.id, key: l.acctKey ?? '' });
  const fresh: string[] = [];
  const moves: [string, string][] = [];
  for (const card of Object.values(files.cards) as AcctFileCard[]) {
    if (card.deletedAt || card.dupOf || !card.place) continue;
    const at = byList.get(card.place.list);
    if (!at || at.key === 'notes') continue;
    const mark = card.id + '|' + card.place.list;
    if (seen.has(mark)) continue;
    seen.add(mark);
    if (at.key === 'toIdentify' || at.key === 'recent') moves.push([card.id, at.coreId]);
    else if (!card.idState) fresh.push(card.id);
  }
  for (const [id, coreId] of moves) routeIntoCore([id], coreId, 'auto');
  const byCore = new Map<string, string[]>();
  for (const id of fresh) {
    const c = files.cards[id] as AcctFileCard;
    const at = byList.get(c.place!.list)!;
    byCore.set(at.coreId, [...(byCore.get(at.coreId) ?? []), id]);
  }
  for (const [coreId, ids] of byCore) routeIntoCore(ids, coreId, 'auto');
}

// ---- moves, copies and drops by the user

/**
 * Documents the user moved (or copied) to a place: out of bookkeeping they
 * leave it; into a core from outside they are read there; within the core a
 * supplier's or employee's card names the document's supplier or employee, a
 * total list of the other direction turns the direction, and any other list
 * becomes the document's guess while it waits for a check.
 */
export function onCardsMoved(ids: readonly string[], place: FilePlace, opts?: { copy?: boolean; markOut?: boolean }): void {
  const state = stateNow();
  if (!state || !place?.list) return;
  const target = acctCoreOf(state, place.list);
  const coreId = target && isAcctCore(target) ? target.id : undefined;
  const list = state.categories.find((l) => l.id === place.list);
  const db = readyDb();
  const into: string[] = [];
  for (const id of ids) {
    const card = cardOf(id);
    if (!card || card.deletedAt) continue;
    const docId = card.dupOf ?? card.id;
    const src = cardOf(docId) ?? card;
    const had = src.idCore;
    if (!coreId) {
      if (!opts?.copy && (had || opts?.markOut)) leaveAcct(docId, !!opts?.markOut);
      continue;
    }
    if (had !== coreId) {
      into.push(docId);
      continue;
    }
    const doc = getLedger().docs[docId];
    const folder = place.folder ? state.folders.find((f) => f.id === place.folder) : undefined;
    if (doc && db && folder && (folder as { acctKind?: string }).acctKind === 'supplier') db.putDoc({ fileId: docId, supplierId: folder.id, manual: true });
    else if (doc && db && folder && (folder as { acctKind?: string }).acctKind === 'staff') db.putDoc({ fileId: docId, staffId: folder.id.slice(folder.id.lastIndexOf('_') + 1), manual: true });
    else if (doc && db && (list?.acctKey === 'expAll' || list?.acctKey === 'incAll') && doc.dir && doc.dir !== list.acctKey.slice(0, 3)) db.putDoc({ fileId: docId, dir: list.acctKey.slice(0, 3) as 'exp' | 'inc', manual: true });
    else if (doc && db && !doc.confirmedAt) db.putDoc({ fileId: docId, manual: true });
    if (!doc?.confirmedAt) setFiles((f) => patchCard(f, docId, { idState: 'pending', idGuess: place } as Partial<AcctFileCard>));
  }
  if (into.length && coreId) routeIntoCore(into, coreId, 'move');
}

/** What a move may have to put back: each card's place and identification. */
export function snapCards(ids: readonly string[]): Record<string, Partial<AcctFileCard>> {
  const out: Record<string, Partial<AcctFileCard>> = {};
  for (const id of ids) {
    const c = cardOf(id);
    if (c) out[id] = { place: c.place, solo: c.solo, autoAt: c.autoAt, idState: c.idState, idCore: c.idCore, idGuess: c.idGuess } as Partial<AcctFileCard>;
  }
  return out;
}

/** A document added by hand at a place: kept there, and read in the place's core. */
export function onSolo(cardId: string, place: FilePlace | null | undefined): void {
  const state = stateNow();
  if (!state || !place?.list) return;
  const core = acctCoreOf(state, place.list);
  if (!core || !isAcctCore(core)) return;
  setFiles((f) => patchCard(f, cardId, { solo: true } as Partial<AcctFileCard>));
  routeIntoCore([cardId], core.id, 'drop');
}

// ---- repairs

export const REPAIR_EVERY_MS = 30_000;
export const REPAIR_KEYS = { defAt: 'tallora.defAt17.', mirror: 'tallora.mirror17.', supCards: 'tallora.supCards17.', staffCards: 'tallora.staffCards17.' } as const;
/** Documents handed to recognition again in this run, so a failing one is not asked for every round. */
const reread = new Set<string>();
const REREAD_MAX = 5;

type RepairStorage = Pick<Storage, 'getItem' | 'setItem'> | null;

function once(storage: RepairStorage, key: string, owner: string, fn: () => void): void {
  try {
    if (!storage || storage.getItem(key + owner) === '1') return;
  } catch {
    return;
  }
  fn();
  try {
    storage.setItem(key + owner, '1');
  } catch {
    // Runs again next start; each repair changes nothing a second time.
  }
}

/** The rounds of repairs: the one-time ones once per ledger owner, the others every round; only this device's documents. */
export function runRepairs(owner: string, storage: RepairStorage = typeof localStorage !== 'undefined' ? localStorage : null): void {
  const state = stateNow();
  const db = readyDb();
  if (!state || !db) return;
  const view = getLedger();
  const mine = Object.values(view.docs).filter((d) => d.by === db.deviceId);
  const confirmed = mine.filter((d) => d.confirmedAt && d.coreId && acctCoreById(state, d.coreId));
  const keyOf = (listId: string | undefined) => state.categories.find((l) => l.id === listId)?.acctKey ?? '';
  once(storage, REPAIR_KEYS.defAt, owner, () =>
    setFiles((f) => {
      let out = f;
      for (const d of confirmed) {
        const c = out.cards[d.fileId] as AcctFileCard | undefined;
        if (c && !c.deletedAt && !c.autoAt && !c.defAt) out = patchCard(out, c.id, { defAt: nowIso() });
      }
      return out;
    }),
  );
  once(storage, REPAIR_KEYS.mirror, owner, () => {
    for (const d of confirmed) {
      const c = cardOf(d.fileId);
      if (c && !c.deletedAt && c.place && isMirrorKey(keyOf(c.place.list))) placeFinal(d.fileId, d);
    }
  });
  once(storage, REPAIR_KEYS.supCards, owner, () => {
    for (const d of confirmed) {
      if (d.dir !== 'exp' || !MONEY_KINDS.includes(d.kind ?? '') || !d.issuer?.trim() || d.staffId) continue;
      const now = stateNow();
      if (!now || (d.supplierId && now.folders.some((f) => f.id === d.supplierId && !f.archivedAt))) continue;
      const r = supplierCardFor(now, d.coreId!, d.issuer);
      if (!r.id) continue;
      if (r.state !== now) update(() => r.state);
      db.putDoc({ fileId: d.fileId, supplierId: r.id });
      placeFinal(d.fileId, { ...d, supplierId: r.id });
    }
  });
  once(storage, REPAIR_KEYS.staffCards, owner, () => {
    for (const d of confirmed) if (d.staffId) placeFinal(d.fileId, d);
  });
  // A VAT read as more than half the total is a misreading: taken again from its digits at a known rate.
  for (const d of confirmed) {
    if (typeof d.total !== 'number' || typeof d.vat !== 'number' || !(d.total > 0) || !(d.vat > d.total / 2)) continue;
    const vat = vatFromDigits(d.total, packOf(acctOf(acctCoreById(state, d.coreId!))?.country).vatRates, [d.vat]);
    if (vat !== null) db.putDoc({ fileId: d.fileId, vat, net: Math.round((d.total - vat) * 100) / 100 });
  }
  let stmts = 0;
  let pending = 0;
  for (const d of mine) {
    const c = cardOf(d.fileId);
    if (!c || c.dupOf || c.deletedAt) continue;
    // Outside every core and never confirmed: taken out of bookkeeping.
    if (d.coreId !== OUT_CORE && !(d.coreId && acctCoreById(state, d.coreId)) && !d.confirmedAt) {
      leaveAcct(d.fileId, false);
      continue;
    }
    if (!d.coreId || !acctCoreById(state, d.coreId)) continue;
    const dir = c.place ? dirOfKey(keyOf(c.place.list)) : null;
    if (d.confirmedAt && ((dir && d.dir && dir !== d.dir) || c.idState === 'pending')) {
      placeFinal(d.fileId, d);
      continue;
    }
    if ((d.rv ?? 0) >= RECOG_VER || reread.has(d.fileId)) continue;
    const stmt = d.kind === 'bank' || d.kind === 'card';
    if (d.confirmedAt && stmt && stmts < REREAD_MAX) {
      stmts++;
      reread.add(d.fileId);
      queue({ fileId: d.fileId, coreId: d.coreId, source: 'auto' });
    } else if (!d.confirmedAt && !d.manual && c.idState === 'pending' && pending < REREAD_MAX) {
      pending++;
      reread.add(d.fileId);
      queue({ fileId: d.fileId, coreId: d.coreId, source: 'auto' });
    }
  }
}

export const REPAIR_START_MS = 4000;
export const CARDS_REPAIR_KEY = 'tallora.cards17.';
let repairTimer: ReturnType<typeof setTimeout> | null = null;

/** The one-time repair of the built-in cards, once per ledger owner. */
export function repairOnce(owner: string, storage: Pick<Storage, 'getItem' | 'setItem'> | null = typeof localStorage !== 'undefined' ? localStorage : null): void {
  try {
    if (storage?.getItem(CARDS_REPAIR_KEY + owner) === '1') return;
  } catch {
    return;
  }
  const lang = stateNow()?.settings?.language;
  update((s) => repairBookCards(s, typeof lang === 'string' ? lang : 'en'));
  try {
    storage?.setItem(CARDS_REPAIR_KEY + owner, '1');
  } catch {
    // Runs again next start; the repair changes nothing a second time.
  }
}

/** Starts the bookkeeping interface logic; stop with stopAcctUi. */
export function startAcctUi(owner?: string): void {
  stopAcctUi();
  if (owner) {
    const round = () => {
      try {
        runRepairs(owner);
      } catch {
        // A repair that fails is tried again next round.
      }
      repairTimer = setTimeout(round, REPAIR_EVERY_MS);
    };
    repairTimer = setTimeout(() => {
      repairOnce(owner);
      round();
    }, REPAIR_START_MS);
  }
  unroute = registerAcctRoute((item) => {
    const it = item as { coreId?: string; fileIds?: string[]; fileId?: string; source?: RecognitionJob['source'] } | null;
    const ids = it?.fileIds ?? (it?.fileId ? [it.fileId] : []);
    return !!it?.coreId && ids.length > 0 && routeIntoCore(ids, it.coreId, it.source ?? 'drop');
  });
  unhandlers = [
    registerAcctMoved((ids, place, opts) => onCardsMoved(ids as string[], place as FilePlace, opts as { copy?: boolean; markOut?: boolean })),
    registerAcctSnap((ids) => snapCards(ids as string[])),
    registerAcctSolo((cardId, place) => onSolo(cardId as string, place as FilePlace)),
  ];
  unsubFiles = subscribeFiles(scan);
  scan(getFiles());
}

export function stopAcctUi(): void {
  if (repairTimer) clearTimeout(repairTimer);
  repairTimer = null;
  unsubFiles?.();
  unsubFiles = null;
  unroute?.();
  unroute = null;
  for (const off of unhandlers) off();
  unhandlers = [];
  seen.clear();
}

export { coreCards };
