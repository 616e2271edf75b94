// Placing recognised documents: a document shows in every accounting list it
// belongs to. The file card sits in one place; each further place is a
// reference card pointing to it by `dupOf`. Pure planning functions first,
// then the operations bound to the files store, the record store and the ledger.
import type { FileCard, FilePlace, FilesState } from '../files/types';
import type { AppState } from '../store/types';
import { acctCoreById, acctFixedText, acctListByKey, acctLists, acctNameFor, acctOf, acctPeriodListFor, addSupplierCard, acctSuppliers, cleanCardName, defaultTaxKeys, generalSupplierId, setAcctHidden, staffCardId, TAX_CARD_PREFIX, type AcctDescriptor } from './cores';
import type { LedgerDoc } from './ledger';
import { isPlainKind } from './ledger';
import { taxYearRange, docDate, inRange } from './reports';

export type IdState = 'pending' | 'ok' | 'none';

/** The bookkeeping fields of a file card. */
export interface AcctFileCard extends FileCard {
  idState?: IdState;
  idCore?: string;
  idGuess?: FilePlace;
  dupKept?: boolean;
}

export const VIRTUAL_KEYS = ['toIdentify', 'recent', 'reports:virtual'];
const isVirtual = (key: string) => key === 'toIdentify' || key === 'recent';

/** The dimension a list key places a document in: at most one place per dimension. */
export function dimOf(key: string): string {
  if (key === 'expAll' || key === 'incAll') return 'all';
  if (key === 'exp:biz' || key === 'exp:home' || key === 'inc:biz' || key === 'inc:home') return 'side';
  if (key.startsWith('exp:') || key.startsWith('inc:')) return 'month';
  if (key === 'suppliers' || key === 'staff') return 'sup';
  return key;
}
export const isMirrorKey = (key: string) => ['all', 'side', 'month', 'sup'].includes(dimOf(key));

export const placeKey = (p: FilePlace) => p.list + '|' + (p.folder ?? '');
const samePlace = (a: FilePlace | undefined, b: FilePlace) => !!a && a.list === b.list && (a.folder ?? '') === (b.folder ?? '');

let refSeq = 0;
/** A new reference card id: "fc", the time and a running counter in base 36, four random characters. */
export function newRefId(now = Date.now()): string {
  const rnd = Math.random().toString(36).slice(2, 6).padEnd(4, '0');
  return 'fc' + now.toString(36) + (refSeq++).toString(36) + rnd;
}

// ---- routing of a document in its core

/** The accounting list keys of a document in its core, as a sure document is routed. */
export function routeKeys(state: AppState, coreId: string, doc: Partial<LedgerDoc>): string[] {
  const core = acctCoreById(state, coreId);
  const a = acctOf(core);
  if (!a) return [];
  const kind = doc.kind === 'taxInvoice' || doc.kind === 'invRcpt' ? 'invoice' : doc.kind ?? 'other';
  const date = docDate(doc as LedgerDoc) ?? String(doc.addedAt ?? '').slice(0, 10);
  const inYear = !!date && inRange(date, taxYearRange(a));
  if (date && !inYear) return ['general'];
  const keys: string[] = [];
  const listKey = (id: string | undefined) => state.categories.find((l) => l.id === id)?.acctKey;
  if (['invoice', 'receipt', 'credit', 'payment', 'order'].includes(kind) && (doc.dir || !doc.noDir)) {
    const dir = doc.dir ?? 'exp';
    keys.push(dir === 'exp' ? 'expAll' : 'incAll');
    if (a.mode === 'combined' && doc.side) keys.push(`${dir}:${doc.side}`);
    if (date) {
      const k = listKey(acctPeriodListFor(state, coreId, dir, date)?.id);
      if (k) keys.push(k);
    }
    if (dir === 'exp' && (doc.supplierId || doc.issuer)) keys.push('suppliers');
  } else if (kind === 'bank') keys.push('bank');
  else if (kind === 'card') keys.push('cards');
  else if (kind === 'transfer') {
    keys.push('transfers');
    if (doc.dir === 'exp' && (doc.supplierId || doc.issuer)) keys.push('suppliers');
  } else if (kind === 'pension') keys.push('pension');
  else if (kind === 'report') keys.push(a.mode === 'home' ? 'general' : 'reports');
  else if (kind === 'tax') keys.push('taxes');
  else if (kind === 'payslip') {
    keys.push('payslips');
    if (doc.staffId) keys.push('staff');
  }
  else keys.push('general');
  return keys;
}

/** The places of list keys in a core; with a card id, that card when it is in the suppliers or staff list. */
export function targetsFor(state: AppState, coreId: string, keys: readonly string[], cardId?: string | null): FilePlace[] {
  const out: FilePlace[] = [];
  for (const key of keys) {
    if (isVirtual(key)) continue;
    const list = acctListByKey(state, coreId, key);
    if (!list) continue;
    if (key === 'suppliers' || key === 'staff') {
      const card = cardId ? state.folders.find((f) => f.id === cardId && f.categoryId === list.id) : undefined;
      const general = key === 'suppliers' ? state.folders.find((f) => f.id === generalSupplierId(list.id)) : undefined;
      const to = card ?? general;
      if (to) out.push({ list: list.id, folder: to.id });
      continue;
    }
    out.push({ list: list.id });
  }
  return out;
}

/**
 * The places a document is mirrored in: the pinned place first, then kept and automatic places,
 * one per dimension, none the document leaves or the user removed it from, none of the other
 * direction than the first; general only when nothing else was placed.
 */
export function mirrorPlaces(o: { auto: readonly FilePlace[]; keep?: readonly FilePlace[]; pin?: FilePlace | null; from?: FilePlace | null; off?: readonly string[]; keyOf: (p: FilePlace) => string | undefined }): FilePlace[] {
  const out: FilePlace[] = [];
  const dims = new Set<string>();
  const off = new Set(o.off ?? []);
  let dir: string | null = null;
  const dirOf = (key: string) => (key === 'expAll' || key.startsWith('exp:') ? 'exp' : key === 'incAll' || key.startsWith('inc:') ? 'inc' : null);
  const take = (p: FilePlace, force = false) => {
    const key = o.keyOf(p) ?? '';
    if (isVirtual(key) || key === 'general') return;
    if (!force && (off.has(placeKey(p)) || (o.from && samePlace(o.from, p)))) return;
    const dim = dimOf(key);
    if (dims.has(dim)) return;
    const d = dirOf(key);
    if (d && dir && d !== dir) return;
    if (d && !dir) dir = d;
    dims.add(dim);
    out.push(p);
  };
  if (o.pin) take(o.pin, true);
  for (const p of o.keep ?? []) take(p);
  for (const p of o.auto) take(p);
  if (!out.length) {
    const general = [...(o.keep ?? []), ...o.auto].find((p) => o.keyOf(p) === 'general' && !off.has(placeKey(p)));
    if (general) out.push(general);
  }
  return out;
}

/**
 * Applies places to a source card and its references: the source keeps its place when it is
 * among them (or `keepOrig`), else moves to the first; references already at a wanted place stay;
 * the rest reuse unwanted references or get new ones; with `prune`, leftover references in the core go.
 */
export function planPlacement(
  files: FilesState,
  cardId: string,
  places: readonly FilePlace[],
  o: { keepOrig?: boolean; prune?: boolean; inCore: (p: FilePlace) => boolean; newId?: () => string; now?: string },
): FilesState {
  const src = files.cards[cardId];
  if (!src || !places.length) return files;
  const cards = { ...files.cards };
  const now = o.now ?? new Date().toISOString();
  const wanted = [...places];
  let source = src;
  const srcAt = wanted.findIndex((p) => samePlace(src.place, p));
  if (srcAt >= 0) wanted.splice(srcAt, 1);
  else if (!o.keepOrig) {
    source = { ...src, place: { ...wanted.shift()! } };
    cards[cardId] = source;
  }
  const refs = Object.values(cards).filter((c) => c.dupOf === cardId && !c.deletedAt && !c.copy && c.place && o.inCore(c.place));
  const spare: FileCard[] = [];
  for (const r of refs) {
    const i = wanted.findIndex((p) => samePlace(r.place, p));
    if (i >= 0) wanted.splice(i, 1);
    else spare.push(r);
  }
  for (const p of wanted) {
    const reuse = o.prune ? spare.shift() : undefined;
    if (reuse) {
      cards[reuse.id] = { ...reuse, place: { ...p } };
      continue;
    }
    const id = (o.newId ?? newRefId)();
    cards[id] = refCard(source, id, p, now);
  }
  if (o.prune) for (const r of spare) delete cards[r.id];
  return { ...files, cards };
}

/** A reference card of a source card at a place. */
export function refCard(src: FileCard, id: string, place: FilePlace, now: string): AcctFileCard {
  const s = src as AcctFileCard;
  const ref: AcctFileCard = { id, files: src.files.map((f) => ({ ...f })), place: { ...place }, dupOf: src.id, createdAt: now };
  for (const k of ['source', 'createdBy', 'title', 'subject', 'scannedAt', 'origAt', 'idState', 'idCore'] as const) {
    const v = (s as unknown as Record<string, unknown>)[k];
    if (v !== undefined) (ref as unknown as Record<string, unknown>)[k] = v;
  }
  return ref;
}

/** The places of a core, by list ids. */
export function coreListIds(state: AppState, coreId: string): Set<string> {
  return new Set(acctLists(state, coreId).map((l) => l.id));
}

/** Source card and references of a document in a core. */
export function coreCards(state: AppState, files: FilesState, coreId: string): AcctFileCard[] {
  const lists = coreListIds(state, coreId);
  return Object.values(files.cards).filter((c) => !c.deletedAt && c.place && lists.has(c.place.list)) as AcctFileCard[];
}

/** Where a document goes finally: its routed places with its supplier card, mirrored once per dimension. */
export function finalPlaces(state: AppState, files: FilesState, coreId: string, doc: Partial<LedgerDoc> & { fileId: string }): FilePlace[] {
  const keys = routeKeys(state, coreId, doc);
  const src = files.cards[doc.fileId] as AcctFileCard | undefined;
  const staffList = doc.staffId ? acctListByKey(state, coreId, 'staff') : undefined;
  const auto = [
    ...targetsFor(state, coreId, keys.filter((k) => k !== 'staff'), doc.supplierId),
    ...(staffList ? targetsFor(state, coreId, ['staff'], staffCardId(staffList.id, doc.staffId!)) : []),
  ];
  const keyOf = (p: FilePlace) => state.categories.find((l) => l.id === p.list)?.acctKey;
  const places = mirrorPlaces({ auto, off: src?.off, keyOf });
  if (places.length) return places;
  const general = acctListByKey(state, coreId, 'general');
  return general ? [{ list: general.id }] : [];
}

/** Finds a supplier card of the core by its name (trimmed, any case), or adds one. */
export function supplierCardFor(state: AppState, coreId: string, name: string): { state: AppState; id: string | null } {
  const clean = name.replace(/\s+/g, ' ').trim();
  if (!clean) return { state, id: null };
  const found = acctSuppliers(state, coreId).find((c) => !c.archivedAt && c.name.trim().toLowerCase() === clean.toLowerCase());
  if (found) return { state, id: found.id };
  const newId = () => 'sp' + newRefId().slice(2);
  const r = addSupplierCard(state, coreId, clean, { newId });
  return { state: r.state, id: r.folderId ?? null };
}

/** Unhides the lists a document was placed in. */
export function showTargets(state: AppState, places: readonly FilePlace[]): AppState {
  let s = state;
  for (const p of places) {
    const l = s.categories.find((x) => x.id === p.list);
    if (l?.coreHidden) s = setAcctHidden(s, l.id, false);
  }
  return s;
}

/** The document is plain (filed, no amounts). */
export const isPlainDoc = (d: Pick<LedgerDoc, 'kind'>) => isPlainKind(d.kind);

export type { AcctDescriptor };

/**
 * One-time repair of the built-in cards: a suppliers list without its general supplier gets it,
 * a taxes list without cards gets the default tax cards, and supplier names are cleaned.
 */
export function repairBookCards(state: AppState, lang: string | null | undefined): AppState {
  let folders = state.folders;
  let changed = false;
  for (const core of state.cores ?? []) {
    const a = acctOf(core);
    if (!a || core.archivedAt) continue;
    const sup = acctListByKey(state, core.id, 'suppliers');
    if (sup && !folders.some((f) => f.id === generalSupplierId(sup.id))) {
      folders = [...folders, { id: generalSupplierId(sup.id), categoryId: sup.id, name: acctFixedText('supGeneral', lang), order: -1, acctKind: 'supplier', createdAt: new Date().toISOString() }];
      changed = true;
    }
    const tax = acctListByKey(state, core.id, 'taxes');
    if (tax && !folders.some((f) => f.categoryId === tax.id)) {
      defaultTaxKeys(a.mode, a.country).forEach((key, i) => {
        folders = [...folders, { id: `${TAX_CARD_PREFIX}${key}_${tax.id}`, categoryId: tax.id, name: acctNameFor('tax:' + key, a.year, lang), order: i, acctKind: 'tax', createdAt: new Date().toISOString() }];
      });
      changed = true;
    }
  }
  folders = folders.map((f) => {
    if (f.acctKind !== 'supplier') return f;
    const n = cleanCardName(f.name);
    if (!n || n === f.name) return f;
    changed = true;
    return { ...f, name: n };
  });
  return changed ? { ...state, folders } : state;
}
