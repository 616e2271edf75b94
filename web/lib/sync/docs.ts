// The state cut into record documents and put back together: which document
// each record goes to, what stays on the device or stays personal in a share,
// and how a document read from the cloud lands in the state. Pure functions.
import { docId, docHash, hashOf, canonicalJson, docGetter, docKeys, type DocMap as RecordDocs } from '../store/recordKeys';
import { INBOX_ID } from '../store/initial';
import { STATE_COLLECTIONS } from '../store/collections';
import type { AppState, IdRecord, ShareRecord } from '../store/types';

export { docId, docHash, hashOf };

export const KINDS = STATE_COLLECTIONS;
export type Kind = (typeof KINDS)[number];
const KIND_SET = new Set<string>(KINDS);

export const SETTINGS_KEY = 'settings~main';
export const META_KEY = 'meta~main';
export const CLOCK_KEY = 'clock~main';
export const PREFS_KEY = 'prefs~main';
export const PERSONAL_PREFIX = 'personal~';
const SPECIAL_KEYS = new Set([SETTINGS_KEY, META_KEY, CLOCK_KEY, PREFS_KEY]);

export const SHARE_KINDS: readonly Kind[] = [
  'categories', 'groups', 'contactGroups', 'entries', 'folders', 'tasks', 'suppliers', 'journal', 'cores',
];
const SHARE_KIND_SET = new Set<string>(SHARE_KINDS);
export const LOCAL_ONLY = ['shareId', 'shared', 'shareCat', 'notVia'] as const;
export const ARCHIVE_FIELDS = ['archivedAt', 'archivedIn'] as const;
export const PERSONAL: Readonly<Record<string, readonly string[]>> = {
  categories: ['order', 'usedAt', 'pinned', 'pinnedAt', 'recentHiddenAt', 'starred', 'onHome', 'archivedAt', 'archivedIn'],
  groups: ['order', 'usedAt', 'pinned', 'pinnedAt', 'recentHiddenAt', 'hiddenIds', 'pinIds', 'archivedAt', 'archivedIn'],
  folders: ['usedAt', 'pinned', 'pinnedAt', 'recentHiddenAt', 'starred', 'onHome', 'archivedAt', 'archivedIn'],
  tasks: ['archivedAt', 'archivedIn'],
  cores: ['order', 'usedAt', 'starred', 'archivedAt', 'archivedIn'],
};
export const TASK_SHARE_PERSONAL = [
  'categoryId', 'folderId', 'order', 'alertAck', 'alertSnooze', 'alertsOff', 'archivedAt', 'archivedIn',
] as const;
export const SYNCED_SETTINGS = [
  'name', 'background', 'pageBg', 'homeShowAll', 'sharedShown', 'hideSharedOnHome', 'allListsOrder', 'sharedListsOrder',
  'gender', 'sharedGroupsOrder', 'homeOrder', 'taskViewOrder', 'pinOrder', 'recentClearedAt', 'favOrder', 'favPins',
  'favStarColor', 'scrollModePhone', 'scrollModeTablet',
] as const;
export const NEW_SETTINGS = ['favOrder', 'favPins', 'favStarColor', 'scrollModePhone', 'scrollModeTablet'] as const;

type Rec = Record<string, unknown>;
export type DocMap = Map<string, string>;
export interface DocMaps {
  user: DocMap;
  shares: Map<string, DocMap>;
}

// ---------- what other subsystems supply ----------

export interface DocHooks {
  /** A drawer whose drawer share belongs to someone else: its content comes from the share. */
  isForeignCabinet: (state: AppState, cabinet: Rec) => boolean;
  /** The clock store's merge of a remote clock document into a not yet joined local one. */
  mergeClock: (local: Rec, remote: Rec) => Rec;
  /** The clock store's check of a remote clock document. */
  validClock: (doc: unknown) => doc is Rec;
}
const defaultHooks = (): DocHooks => ({
  isForeignCabinet: () => false,
  mergeClock: (_local, remote) => remote,
  validClock: (d): d is Rec => isObj(d),
});
export const docHooks: DocHooks = defaultHooks();
export function installDocHooks(h: Partial<DocHooks>): void {
  Object.assign(docHooks, h);
}
export function resetDocHooks(): void {
  Object.assign(docHooks, defaultHooks());
}

// ---------- small helpers ----------

function isObj(v: unknown): v is Rec {
  return !!v && typeof v === 'object' && !Array.isArray(v);
}
function parseObj(json: string | null | undefined): Rec | null {
  if (typeof json !== 'string') return null;
  try {
    const v = JSON.parse(json);
    return isObj(v) ? v : null;
  } catch {
    return null;
  }
}
function without(rec: Rec, fields: readonly string[]): Rec {
  const out: Rec = {};
  const drop = new Set(fields);
  for (const k of Object.keys(rec)) {
    if (drop.has(k)) continue;
    // A "__proto__" member read from JSON stays a plain member, never the prototype.
    if (k === '__proto__') Object.defineProperty(out, k, { value: rec[k], enumerable: true, writable: true, configurable: true });
    else out[k] = rec[k];
  }
  return out;
}
function kindOf(key: string): string {
  const i = key.indexOf('~');
  return i < 0 ? key : key.slice(0, i);
}
function collectionOf(state: AppState, kind: string): Rec[] {
  const v = (state as Rec)[kind];
  return Array.isArray(v) ? (v as Rec[]) : [];
}
function idOf(r: unknown): string | undefined {
  const id = isObj(r) ? r.id : undefined;
  return typeof id === 'string' ? id : undefined;
}
function nonEmptyText(v: unknown): v is string {
  return typeof v === 'string' && v !== '';
}

/** Is this key one the synchroniser may delete? */
export function isKnownDocKey(key: string): boolean {
  if (key === SETTINGS_KEY || key === META_KEY) return true;
  const k = key.startsWith(PERSONAL_PREFIX) ? key.slice(PERSONAL_PREFIX.length) : key;
  const i = k.indexOf('~');
  return i > 0 && KIND_SET.has(k.slice(0, i));
}

export function personalFields(kind: string, record: Rec): readonly string[] {
  if (kind === 'tasks' && record.shareCat != null && record.shareCat !== '') return TASK_SHARE_PERSONAL;
  return PERSONAL[kind] ?? [];
}

// ---------- which scope a record belongs to ----------

export type ScopeOf = (kind: string, record: Rec) => string | undefined;

function isInboxList(list: Rec | undefined, id?: string): boolean {
  return id === INBOX_ID || (!!list && (list.id === INBOX_ID || !!list.isInbox));
}
function notViaHas(list: Rec | undefined, folderId: string): boolean {
  const nv = list?.notVia;
  if (Array.isArray(nv)) return nv.includes(folderId);
  if (typeof nv === 'string') return nv === folderId;
  if (isObj(nv)) return !!nv[folderId];
  return false;
}

export function scopeMap(state: AppState): ScopeOf {
  const shares = new Map<string, ShareRecord>();
  for (const s of state.shares ?? []) if (s && typeof s.id === 'string') shares.set(s.id, s);
  if (shares.size === 0) return () => undefined;

  const lists = new Map<string, Rec>();
  for (const l of collectionOf(state, 'categories')) {
    const id = idOf(l);
    if (id !== undefined && !lists.has(id)) lists.set(id, l);
  }
  const cards = new Map<string, Rec>();
  for (const c of collectionOf(state, 'folders')) {
    const id = idOf(c);
    if (id !== undefined && !cards.has(id)) cards.set(id, c);
  }
  const groups = collectionOf(state, 'groups');
  const listCache = new Map<string, string | undefined>();
  const listShare = (listId: unknown): string | undefined => {
    if (!nonEmptyText(listId)) return undefined;
    if (listCache.has(listId)) return listCache.get(listId);
    const list = lists.get(listId);
    let out: string | undefined;
    if (isInboxList(list, listId)) out = undefined;
    else if (list && nonEmptyText(list.shareId) && shares.has(list.shareId)) out = list.shareId;
    else {
      for (const g of groups) {
        const sid = g?.shareId;
        if (!nonEmptyText(sid) || !shares.has(sid)) continue;
        if (!Array.isArray(g.listIds) || !g.listIds.includes(listId)) continue;
        if (notViaHas(list, String(g.id))) continue;
        out = sid;
        break;
      }
    }
    listCache.set(listId, out);
    return out;
  };
  const taskShare = (t: Rec): string | undefined =>
    listShare(t.shareCat != null && t.shareCat !== '' ? t.shareCat : t.categoryId);
  let supplierShares: Map<string, string> | null = null;
  const supplierShare = (id: string): string | undefined => {
    if (!supplierShares) {
      supplierShares = new Map();
      for (const t of collectionOf(state, 'tasks')) {
        const sup = t?.supplierId;
        if (!nonEmptyText(sup) || supplierShares.has(sup)) continue;
        const s = taskShare(t);
        if (s) supplierShares.set(sup, s);
      }
    }
    return supplierShares.get(id);
  };
  const coreShares = new Map<string, string>();
  for (const s of shares.values()) if (s.core && nonEmptyText(s.rootId) && !coreShares.has(s.rootId)) coreShares.set(s.rootId, s.id);

  return (kind, r) => {
    if (!isObj(r)) return undefined;
    switch (kind) {
      case 'categories':
        return listShare(r.id);
      case 'groups':
        return nonEmptyText(r.shareId) && shares.has(r.shareId) ? r.shareId : undefined;
      case 'tasks':
        return taskShare(r);
      case 'folders':
      case 'contactGroups':
        return listShare(r.categoryId);
      case 'entries':
        return listShare(r.listId);
      case 'journal': {
        if (nonEmptyText(r.evShare)) return listShare(r.evShare);
        const card = nonEmptyText(r.folderId) ? cards.get(r.folderId) : undefined;
        return card ? listShare(card.categoryId) : undefined;
      }
      case 'suppliers':
        return nonEmptyText(r.id) ? supplierShare(r.id) : undefined;
      case 'cores':
        return nonEmptyText(r.id) ? coreShares.get(r.id) : undefined;
      default:
        return undefined;
    }
  };
}

/** The share id of a list, or undefined for the user scope. */
export function listShareId(state: AppState, listId: string | undefined | null): string | undefined {
  return scopeMap(state)('categories', { id: listId ?? '' });
}

// ---------- cutting the state ----------

function withClient(card: Rec): Rec {
  return card.acctKind !== undefined && card.acctKind !== null && card.client === undefined ? { ...card, client: {} } : card;
}

function userRecord(kind: string, r: Rec): Rec {
  if (kind === 'folders') return withClient(r);
  if (kind === 'trash' && isObj(r.folder) && isObj(r.folder.folder)) {
    const card = withClient(r.folder.folder);
    if (card !== r.folder.folder) return { ...r, folder: { ...r.folder, folder: card } };
  }
  return r;
}

const hasClockDoc = (state: AppState) => isObj(state.clockSync);
const hasPrefsDoc = (state: AppState) => isObj(state.prefs) && Object.keys(state.prefs).length > 0;

// A record's key and its text in the user scope, kept beside the record
// object: the store never changes a record in place (a change makes a new
// object), so an unchanged record gives the next cut the very same strings,
// and the maps and hashes keyed by them find them again at once. Test and
// journey builds recut every kept text and fail loudly where a record was
// changed in place.
interface Kept {
  key: string;
  text?: string;
  // In a share: the share's text, and the user scope's document of the personal fields (null: none).
  shared?: string;
  mine?: string | null;
  mineKey?: string;
}
const kept = new Map<string, WeakMap<object, Kept>>();
const CHECK_KEPT = import.meta.env?.MODE === 'test' || import.meta.env?.MODE === 'e2e';

const changedInPlace = (kind: string, id: unknown) => new Error(`a ${kind} record was changed in place: ${String(id)}`);

function keptOf(kind: string, raw: Rec, id: string): Kept {
  let m = kept.get(kind);
  if (!m) kept.set(kind, (m = new WeakMap()));
  let k = m.get(raw);
  if (!k) m.set(raw, (k = { key: docId(kind, id) }));
  else if (CHECK_KEPT && k.key !== docId(kind, id)) throw changedInPlace(kind, id);
  return k;
}

// `r`: the record in its synced form (userRecord).
function userText(k: Kept, kind: string, r: Rec): string {
  if (k.text !== undefined && !CHECK_KEPT) return k.text;
  const text = JSON.stringify(without(r, LOCAL_ONLY));
  if (k.text === undefined) k.text = text;
  else if (k.text !== text) throw changedInPlace(kind, r.id);
  return k.text;
}

function fillShareTexts(k: Kept, kind: string, r: Rec): void {
  if (k.shared !== undefined && !CHECK_KEPT) return;
  const personal = personalFields(kind, r);
  let shared = without(r, [...personal, ...LOCAL_ONLY]);
  if (kind === 'tasks' && r.shareCat != null && r.shareCat !== '') shared = { ...shared, categoryId: r.shareCat };
  const mine: Rec = {};
  let any = false;
  for (const f of personal) {
    if (r[f] !== undefined) {
      mine[f] = r[f];
      any = true;
    }
  }
  const sharedText = JSON.stringify(shared);
  const mineText = any ? JSON.stringify(mine) : null;
  if (k.shared === undefined) {
    k.shared = sharedText;
    k.mine = mineText;
  } else if (k.shared !== sharedText || k.mine !== mineText) throw changedInPlace(kind, r.id);
}

// One walk for both cuts: given `keys`, it only names the user scope's
// documents there, for callers that ask which records the device has.
function cutState(state: AppState, keys: Set<string> | null): DocMaps {
  const user: DocMap = new Map();
  const shares = new Map<string, DocMap>();
  for (const s of state.shares ?? []) if (s && typeof s.id === 'string' && !shares.has(s.id)) shares.set(s.id, new Map());
  const scope = scopeMap(state);
  const put = (key: string, doc: () => unknown) => {
    if (keys) keys.add(key);
    else user.set(key, JSON.stringify(doc()));
  };

  for (const kind of KINDS) {
    for (const raw of collectionOf(state, kind)) {
      const id = idOf(raw);
      if (id === undefined) continue;
      if (kind === 'cabinets' && docHooks.isForeignCabinet(state, raw)) continue;
      const r = userRecord(kind, raw);
      const k = keptOf(kind, raw, id);
      const key = k.key;
      const sid = kind === 'trash' ? undefined : scope(kind, r);
      const target = sid !== undefined ? shares.get(sid) : undefined;
      if (!target) {
        if (keys) keys.add(key);
        else user.set(key, userText(k, kind, r));
        continue;
      }
      if (keys) {
        if (personalFields(kind, r).some((f) => r[f] !== undefined)) keys.add((k.mineKey ??= PERSONAL_PREFIX + key));
        continue;
      }
      fillShareTexts(k, kind, r);
      target.set(key, k.shared!);
      if (k.mine != null) user.set((k.mineKey ??= PERSONAL_PREFIX + key), k.mine);
    }
  }

  put(SETTINGS_KEY, () => {
    const settings: Rec = {};
    const st = (state.settings ?? {}) as Rec;
    for (const f of SYNCED_SETTINGS) if (st[f] !== undefined) settings[f] = st[f];
    return settings;
  });
  put(META_KEY, () => ({ lastResetAt: state.lastResetAt ?? null }));
  if (hasClockDoc(state)) put(CLOCK_KEY, () => without(state.clockSync as Rec, ['joined']));
  if (hasPrefsDoc(state)) put(PREFS_KEY, () => state.prefs);
  return { user, shares };
}

export function toDocs(state: AppState): DocMaps {
  return cutState(state, null);
}

/** The keys of the user scope's documents, exactly those of toDocs(state).user, without their texts. */
export function userDocKeys(state: AppState): ReadonlySet<string> {
  const keys = new Set<string>();
  cutState(state, keys);
  return keys;
}

/** Answers which keys of the user scope a state holds. */
export interface HeldKeys {
  has(key: string): boolean;
  forEach(fn: (key: string) => void): void;
}

/**
 * The keys of userDocKeys(state), read from the collections' key indexes, which
 * an apply to the same state then uses again. null when a record may belong to
 * a share (the state has shares, or holds another's cabinet): there only the
 * full walk knows which scope a record goes to.
 */
export function heldUserKeys(state: AppState): HeldKeys | null {
  for (const s of state.shares ?? []) if (s && typeof s.id === 'string') return null;
  for (const c of collectionOf(state, 'cabinets')) if (idOf(c) !== undefined && docHooks.isForeignCabinet(state, c)) return null;
  const extra = [SETTINGS_KEY, META_KEY];
  if (hasClockDoc(state)) extra.push(CLOCK_KEY);
  if (hasPrefsDoc(state)) extra.push(PREFS_KEY);
  const indexes = new Map<string, ReadonlyMap<string, number>>();
  for (const kind of KINDS) indexes.set(kind, keyIndex(kind, collectionOf(state, kind)));
  return {
    has: (key) => extra.includes(key) || (indexes.get(kindOf(key))?.has(key) ?? false),
    forEach: (fn) => {
      for (const k of extra) fn(k);
      for (const m of indexes.values()) for (const k of m.keys()) fn(k);
    },
  };
}

// ---------- finding and replacing records ----------

const indexCache = new WeakMap<readonly unknown[], Map<string, number>>();
function keyIndex(kind: string, arr: readonly Rec[]): Map<string, number> {
  let m = indexCache.get(arr);
  if (!m) {
    m = new Map();
    for (let i = 0; i < arr.length; i++) {
      const id = idOf(arr[i]);
      if (id === undefined) continue;
      const k = keptOf(kind, arr[i], id).key;
      if (!m.has(k)) m.set(k, i);
    }
    indexCache.set(arr, m);
  }
  return m;
}

export function localItem(state: AppState, key: string): { kind: Kind; item: Rec } | undefined {
  const kind = kindOf(key);
  if (!KIND_SET.has(kind)) return undefined;
  const arr = collectionOf(state, kind);
  const i = keyIndex(kind, arr).get(key);
  return i === undefined ? undefined : { kind: kind as Kind, item: arr[i] };
}

interface DraftCol {
  arr: (Rec | null)[];
  base: Map<string, number>;
  added: Map<string, number>;
  removed: Set<string>;
  holes: boolean;
}

// Applies many documents at once: each touched collection is copied once and
// indexed once, so a full load of thousands of records stays linear.
class Draft {
  // A touched collection: its copy, and where its keys now are. The index of
  // the collection as it was is shared, not copied; keys added or removed
  // since sit beside it, so a delta of a few records costs a few entries.
  private cols = new Map<string, DraftCol>();
  private top: Rec | null = null;
  private scopeFn: ScopeOf | null = null;
  constructor(readonly base: AppState) {}

  get state(): AppState {
    return (this.top ?? this.base) as AppState;
  }
  private setTop(field: string, v: unknown): void {
    if (!this.top) this.top = { ...(this.base as Rec) };
    if (v === undefined) delete this.top[field];
    else this.top[field] = v;
    if (field === 'shares') this.scopeFn = null;
  }
  setField(field: string, v: unknown): void {
    this.setTop(field, v);
  }
  scope(): ScopeOf {
    if (!(this.state.shares ?? []).length) return () => undefined;
    if (!this.scopeFn) this.scopeFn = scopeMap(this.current());
    return this.scopeFn;
  }
  private col(kind: string) {
    let c = this.cols.get(kind);
    if (!c) {
      const src = collectionOf(this.state, kind);
      c = { arr: src.slice(), base: keyIndex(kind, src), added: new Map(), removed: new Set(), holes: false };
      this.cols.set(kind, c);
    }
    return c;
  }
  private static at(c: DraftCol, key: string): number | undefined {
    const i = c.added.get(key);
    if (i !== undefined) return i;
    return c.removed.has(key) ? undefined : c.base.get(key);
  }
  find(kind: string, key: string): Rec | undefined {
    const c = this.cols.get(kind);
    if (c) {
      const i = Draft.at(c, key);
      return i === undefined ? undefined : (c.arr[i] ?? undefined);
    }
    const arr = collectionOf(this.state, kind);
    const i = keyIndex(kind, arr).get(key);
    return i === undefined ? undefined : arr[i];
  }
  all(kind: string): Rec[] {
    const c = this.cols.get(kind);
    return c ? (c.arr.filter(Boolean) as Rec[]) : collectionOf(this.state, kind);
  }
  put(kind: string, key: string, rec: Rec): void {
    const c = this.col(kind);
    const i = Draft.at(c, key);
    if (i === undefined) {
      c.added.set(key, c.arr.length);
      c.arr.push(rec);
    } else c.arr[i] = rec;
    // Only lists, folders, cards and supplier-naming tasks decide scopes.
    if (kind === 'categories' || kind === 'groups' || kind === 'folders' || (kind === 'tasks' && rec.supplierId)) this.scopeFn = null;
  }
  remove(kind: string, key: string): void {
    const c = this.col(kind);
    const i = Draft.at(c, key);
    if (i === undefined) return;
    c.arr[i] = null;
    if (!c.added.delete(key)) c.removed.add(key);
    c.holes = true;
    this.scopeFn = null;
  }
  private current(): AppState {
    if (this.cols.size === 0) return this.state;
    const s: Rec = { ...(this.state as Rec) };
    for (const [k, c] of this.cols) s[k] = c.holes ? c.arr.filter(Boolean) : c.arr.slice();
    return s as AppState;
  }
  finish(): AppState {
    if (this.cols.size === 0) return this.state;
    for (const [k, c] of this.cols) {
      const arr = c.holes ? (c.arr.filter(Boolean) as Rec[]) : (c.arr as Rec[]);
      this.setTop(k, arr);
    }
    return this.top as AppState;
  }
}

function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  return JSON.stringify(a) === JSON.stringify(b);
}

function storedCard(kind: string, rec: Rec): Rec {
  if (kind === 'folders' && rec.acctKind != null && isObj(rec.client) && Object.keys(rec.client).length === 0) {
    const { client: _drop, ...rest } = rec;
    return rest;
  }
  return rec;
}

function keepLocal(rec: Rec, local: Rec | undefined, fields: readonly string[]): Rec {
  if (!local) return rec;
  let out = rec;
  for (const f of fields) {
    if (local[f] !== undefined) {
      if (out === rec) out = { ...rec };
      out[f] = local[f];
    }
  }
  return out;
}

function applyUserInto(d: Draft, key: string, json: string | null): void {
  const state = d.state;
  if (key === SETTINGS_KEY) {
    if (json === null) return;
    const doc = parseObj(json);
    if (!doc) return;
    const old = (state.settings ?? {}) as Rec;
    const next: Rec = { ...old };
    let changed = false;
    for (const f of SYNCED_SETTINGS) {
      if (f in doc && doc[f] !== undefined) {
        if (!sameValue(old[f], doc[f])) {
          next[f] = doc[f];
          changed = true;
        }
      } else if (f !== 'name' && f !== 'background' && f in old) {
        delete next[f];
        changed = true;
      }
    }
    if (changed) d.setField('settings', next);
    return;
  }
  if (key === CLOCK_KEY) {
    if (json === null) return;
    let remote: unknown;
    try {
      remote = JSON.parse(json);
    } catch {
      return;
    }
    if (!docHooks.validClock(remote)) return;
    const local = state.clockSync;
    const merged = isObj(local) && !local.joined ? docHooks.mergeClock(local, remote) : remote;
    d.setField('clockSync', { ...merged, joined: true });
    return;
  }
  if (key === PREFS_KEY) {
    const doc = parseObj(json);
    if (!doc) return;
    const old = isObj(state.prefs) ? (state.prefs as Record<string, string>) : {};
    let next: Record<string, string> | null = null;
    for (const [k, v] of Object.entries(doc)) {
      if (typeof v !== 'string' || old[k] === v) continue;
      next ??= { ...old };
      next[k] = v;
    }
    if (next) d.setField('prefs', next);
    return;
  }
  if (key === META_KEY) {
    if (json === null) return;
    const doc = parseObj(json);
    if (!doc) return;
    const v = doc.lastResetAt;
    const next = v === undefined || v === null ? undefined : v;
    if (next !== state.lastResetAt) d.setField('lastResetAt', next);
    return;
  }
  if (key.startsWith(PERSONAL_PREFIX)) {
    const rkey = key.slice(PERSONAL_PREFIX.length);
    const kind = kindOf(rkey);
    if (!KIND_SET.has(kind)) return;
    const local = d.find(kind, rkey);
    if (!local) return;
    const doc = json === null ? {} : parseObj(json);
    if (!doc) return;
    const next: Rec = { ...local };
    if (kind === 'tasks' && local.shareCat != null && local.shareCat !== '') {
      for (const f of TASK_SHARE_PERSONAL) if (doc[f] !== undefined) next[f] = doc[f];
      for (const f of ARCHIVE_FIELDS) if (doc[f] === undefined) delete next[f];
    } else {
      for (const f of PERSONAL[kind] ?? []) {
        if (doc[f] !== undefined) next[f] = doc[f];
        else delete next[f];
      }
    }
    if (!sameValue(next, local)) d.put(kind, rkey, next);
    return;
  }
  const kind = kindOf(key);
  if (!KIND_SET.has(kind) || SPECIAL_KEYS.has(key)) return;
  const local = d.find(kind, key);
  if (local && kind !== 'trash' && d.scope()(kind, local) !== undefined) return;
  if (json === null) {
    if (local) d.remove(kind, key);
    return;
  }
  const doc = parseObj(json);
  if (!doc || typeof doc.id !== 'string') return;
  let rec = keepLocal(without(doc, ['shareId', 'notVia']), local, ['shareId', 'notVia']);
  rec = storedCard(kind, rec);
  if (local && sameValue(local, rec)) return;
  d.put(kind, key, rec);
}

/** A document of the user scope applied to the state; null means it is gone. */
export function applyUserDoc(state: AppState, key: string, json: string | null): AppState {
  return applyUserDocs(state, [[key, json]]);
}
/** Many user-scope documents applied in order, in one pass. */
export function applyUserDocs(state: AppState, docs: Iterable<readonly [string, string | null]>): AppState {
  const d = new Draft(state);
  for (const [k, j] of docs) applyUserInto(d, k, j);
  return d.finish();
}

// ---------- share scopes ----------

function recordList(kind: string, r: Rec, find: (kind: string, key: string) => Rec | undefined): unknown {
  switch (kind) {
    case 'tasks':
    case 'folders':
    case 'contactGroups':
      return r.categoryId;
    case 'entries':
      return r.listId;
    case 'journal': {
      if (nonEmptyText(r.evShare)) return r.evShare;
      if (!nonEmptyText(r.folderId)) return undefined;
      return find('folders', docId('folders', r.folderId))?.categoryId;
    }
    default:
      return undefined;
  }
}

function badShareDoc(kind: string, key: string, r: Rec, find: (kind: string, key: string) => Rec | undefined): boolean {
  if (!SHARE_KIND_SET.has(kind)) return true;
  if (typeof r.id !== 'string' || docId(kind, r.id) !== key) return true;
  if (kind === 'categories' && (r.id === INBOX_ID || !!r.isInbox || !!find('categories', key)?.isInbox)) return true;
  const list = recordList(kind, r, find);
  if (nonEmptyText(list)) {
    if (list === INBOX_ID) return true;
    if (find('categories', docId('categories', list))?.isInbox) return true;
  }
  return false;
}

/** True when a share document must not touch this device's state. */
export function isBadShareDoc(state: AppState, key: string, record: Rec): boolean {
  const kind = kindOf(key);
  return badShareDoc(kind, key, record, (_k, rk) => localItem(state, rk)?.item);
}

function lowestOrder(recs: readonly Rec[], pick?: (r: Rec) => boolean): number {
  let lo = 0;
  for (const r of recs) {
    if (pick && !pick(r)) continue;
    const o = r.order;
    if (typeof o === 'number' && Number.isFinite(o) && o < lo) lo = o;
  }
  return lo;
}

function applyShareInto(d: Draft, shareId: string, key: string, json: string, personalJson: string | null | undefined): void {
  const kind = kindOf(key);
  if (!KIND_SET.has(kind) || kind === 'trash') return;
  const doc = parseObj(json);
  if (!doc || typeof doc.id !== 'string') return;
  const share = (d.state.shares ?? []).find((s) => s && s.id === shareId);
  if (!share) return;
  const find = (k: string, rk: string) => d.find(k, rk);
  if (badShareDoc(kind, key, doc, find)) return;

  let rec = without(doc, [...LOCAL_ONLY, 'isInbox']);
  const local = d.find(kind, key);
  const personalDoc = parseObj(personalJson ?? null);
  const rootId = share.rootId;

  if (kind === 'tasks' && nonEmptyText(share.task) && rec.categoryId === rootId) {
    rec = { ...rec, shareCat: rootId };
    delete rec.folderId;
    let source: Rec | null = null;
    if (local && local.categoryId !== rootId) source = local;
    else if (personalDoc && personalDoc.categoryId !== undefined && personalDoc.categoryId !== rootId) source = personalDoc;
    if (source) {
      for (const f of TASK_SHARE_PERSONAL) {
        if (source[f] !== undefined) rec[f] = source[f];
        else if (f !== 'categoryId') delete rec[f];
      }
    } else {
      const place = (d.state.settings as Rec | undefined)?.taskPlace;
      const wanted = isObj(place) ? place[shareId] : undefined;
      let target: string = rootId;
      if (nonEmptyText(wanted) && d.find('categories', docId('categories', wanted))) target = wanted;
      else {
        const inbox = d.all('categories').find((l) => l.id === INBOX_ID || !!l.isInbox);
        if (inbox && typeof inbox.id === 'string') target = inbox.id;
      }
      rec.categoryId = target;
      // The task's own old copy does not count, or each update would move it further up.
      rec.order = lowestOrder(d.all('tasks'), (t) => t.categoryId === target && t.id !== rec.id) - 1;
      delete rec.alertAck;
      delete rec.alertSnooze;
      delete rec.alertsOff;
    }
  } else {
    const personal = PERSONAL[kind] ?? [];
    if (personal.length) {
      rec = without(rec, personal);
      const source = local ?? personalDoc;
      if (source) for (const f of personal) if (source[f] !== undefined) rec[f] = source[f];
    }
  }

  if (!local && (kind === 'categories' || kind === 'groups' || kind === 'cabinets') && rec.order === undefined) {
    rec.order = lowestOrder(d.all(kind)) - 1;
  }
  const isRoot =
    rec.id === rootId && ((share.kind === 'list' && kind === 'categories') || (share.kind === 'group' && kind === 'groups'));
  if (isRoot) rec.shareId = shareId;
  else if (local?.shareId !== undefined) rec.shareId = local.shareId;
  if (local?.notVia !== undefined) rec.notVia = local.notVia;
  rec = storedCard(kind, rec);
  if (local && sameValue(local, rec)) return;
  d.put(kind, key, rec);
}

/** A document of a share scope applied to the state. */
export function applyShareDoc(
  state: AppState,
  shareId: string,
  key: string,
  json: string,
  personal?: string | null,
): AppState {
  const d = new Draft(state);
  applyShareInto(d, shareId, key, json, personal);
  return d.finish();
}
/** Many share documents applied in order, in one pass; personal(key) gives the personal document. */
export function applyShareDocs(
  state: AppState,
  shareId: string,
  docs: Iterable<readonly [string, string]>,
  personal?: (key: string) => string | null | undefined,
): AppState {
  const d = new Draft(state);
  for (const [k, j] of docs) applyShareInto(d, shareId, k, j, personal?.(PERSONAL_PREFIX + k));
  return d.finish();
}

/** A record gone from a share scope, removed here unless something else still holds it. */
export function removeShareDoc(state: AppState, shareId: string, key: string, keptInUserScope: boolean): AppState {
  if (keptInUserScope) return state;
  const found = localItem(state, key);
  if (!found) return state;
  const { kind, item } = found;
  if (kind === 'categories' && isInboxList(item, idOf(item))) return state;
  const other = kind === 'trash' ? undefined : scopeMap(state)(kind, item);
  if (other !== undefined && other !== shareId) return state;
  const d = new Draft(state);
  d.remove(kind, key);
  return d.finish();
}

// ---------- full loads ----------

type AnyMap = RecordDocs;

export function sameDoc(a: string, b: string): boolean {
  if (a === b) return true;
  try {
    JSON.parse(a);
    JSON.parse(b);
  } catch {
    return false;
  }
  return canonicalJson(a) === canonicalJson(b);
}

/**
 * What a full load means for the local records: "gone" were deleted
 * elsewhere, "keepLocal" changed here since the last sync and not remotely.
 */
export function reconcile(
  local: AnyMap,
  remote: AnyMap,
  synced: AnyMap | null | undefined,
  reset: boolean,
): { gone: string[]; keepLocal: Set<string> } {
  const gone: string[] = [];
  const keepLocal = new Set<string>();
  const rem = docGetter(remote);
  const loc = docGetter(local);
  const syn = synced ? docGetter(synced) : null;
  for (const key of docKeys(local)) {
    const r = rem(key);
    if (r === undefined) {
      if (SPECIAL_KEYS.has(key)) continue;
      if (reset || (syn && syn(key) !== undefined)) gone.push(key);
      continue;
    }
    if (reset || !syn) continue;
    const l = loc(key)!;
    if (sameDoc(l, r)) continue;
    const h = syn(key);
    if (h !== undefined && h === hashOf(r) && h !== hashOf(l)) keepLocal.add(key);
  }
  return { gone, keepLocal };
}

/** Was the account's data reset since this device last looked? */
export function resetSince(localLastResetAt: string | null | undefined, metaJson: string | null | undefined): boolean {
  const doc = parseObj(metaJson ?? null);
  if (!doc) return false;
  const v = doc.lastResetAt;
  if (v === undefined || v === null || v === '') return false;
  return v !== (localLastResetAt ?? null);
}

/** Settings added in later versions survive a remote settings document written by an older one. */
export function carryNewSettings(oldState: AppState, newState: AppState, remoteJson: string | null | undefined): AppState {
  const remote = parseObj(remoteJson ?? null) ?? {};
  const old = (oldState.settings ?? {}) as Rec;
  let next: Rec | null = null;
  for (const f of NEW_SETTINGS) {
    if (remote[f] !== undefined || old[f] === undefined) continue;
    next ??= { ...((newState.settings ?? {}) as Rec) };
    next[f] = old[f];
  }
  return next ? ({ ...newState, settings: next } as AppState) : newState;
}

export type { IdRecord };
