// Record keys and the pure planning the synchroniser builds on: which keys a
// trash entry holds, which deletions were made on this device, which records
// are too big to send, and how writes are cut into batches of one commit.
import type { AppState, ListBundle, TrashEntry } from './types';
import { STATE_COLLECTIONS, type StateCollection } from './collections';

/** Synced collections, in push order. Trash entries sync under "trash". */
export const TRASH_COLLECTION = 'trash';
export type SyncedCollection = Exclude<StateCollection, typeof TRASH_COLLECTION>;
export const SYNCED_COLLECTIONS: readonly SyncedCollection[] = STATE_COLLECTIONS.filter(
  (c): c is SyncedCollection => c !== TRASH_COLLECTION,
);

/** Over this many UTF-8 bytes a record cannot be sent (1,020 KiB). */
export const MAX_DOC_BYTES = 1_044_480;
/** Cost budget of one batch (8 MiB). */
export const BATCH_BUDGET = 8_388_608;
/** Largest batch the synchroniser asks for. */
export const SYNC_BATCH_ITEMS = 399;
const DELETE_COST = 200;

/** The record key: collection, "~", and the id with every "/" made "_". */
export function recordKey(collection: string, id: string): string {
  return collection + '~' + (id.includes('/') ? id.split('/').join('_') : id);
}
/** Same as recordKey; the name the synchroniser uses. */
export const docId = recordKey;

export type HashOf = (json: string) => string;

function canon(v: unknown): unknown {
  if (Array.isArray(v)) return v.map((x) => (x === undefined ? null : canon(x)));
  if (v && typeof v === 'object') {
    const out: Record<string, unknown> = {};
    for (const k of Object.keys(v as object).sort()) {
      const x = (v as Record<string, unknown>)[k];
      if (x !== undefined) out[k] = canon(x);
    }
    return out;
  }
  return v;
}

/** The JSON text with every object's keys sorted, or the text itself when it is not JSON. */
export function canonicalJson(text: string): string {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return text;
  }
  return JSON.stringify(canon(parsed));
}

/** Record hash: djb2 over the canonical text, base 36, ":", length in base 36. */
export function docHash(text: string): string {
  const c = canonicalJson(text);
  let h = 5381;
  for (let i = 0; i < c.length; i++) h = (Math.imul(h, 33) + c.charCodeAt(i)) >>> 0;
  return h.toString(36) + ':' + c.length.toString(36);
}

const HASH_CACHE_MAX = 30_000;
const hashCache = new Map<string, string>();
/** docHash with a cache by text, emptied when it grows past 30,000 entries. */
export function hashOf(text: string): string {
  const hit = hashCache.get(text);
  if (hit !== undefined) return hit;
  if (hashCache.size >= HASH_CACHE_MAX) hashCache.clear();
  const h = docHash(text);
  hashCache.set(text, h);
  return h;
}

function idKey(out: string[], collection: string, rec: unknown): void {
  const id = rec && typeof rec === 'object' ? (rec as { id?: unknown }).id : undefined;
  if (typeof id === 'string' && id !== '') out.push(recordKey(collection, id));
}
function idKeys(out: string[], collection: string, recs: unknown): void {
  if (Array.isArray(recs)) for (const r of recs) idKey(out, collection, r);
}
function bundleKeys(out: string[], b: ListBundle | undefined): void {
  if (!b || typeof b !== 'object') return;
  idKey(out, 'categories', b.category);
  idKeys(out, 'folders', b.folders);
  idKeys(out, 'contactGroups', b.contactGroups);
  idKeys(out, 'entries', b.entries);
  idKeys(out, 'tasks', b.tasks);
  idKeys(out, 'journal', b.journal);
}

/** Keys of every record a trash entry holds. Records without an id are skipped. */
export function trashKeys(entry: TrashEntry): string[] {
  const out: string[] = [];
  if (!entry || typeof entry !== 'object') return out;
  bundleKeys(out, entry.list);
  idKey(out, 'groups', entry.group);
  if (Array.isArray(entry.groupLists)) for (const b of entry.groupLists) bundleKeys(out, b);
  if (entry.folder && typeof entry.folder === 'object') {
    idKey(out, 'folders', entry.folder.folder);
    idKeys(out, 'tasks', entry.folder.tasks);
    idKeys(out, 'journal', entry.folder.journal);
  }
  if (entry.contactGroup && typeof entry.contactGroup === 'object') idKey(out, 'contactGroups', entry.contactGroup.group);
  idKeys(out, 'tasks', entry.tasks);
  idKey(out, 'cores', entry.core);
  idKey(out, 'journal', entry.event);
  const cb = entry.coreBundle;
  if (cb && typeof cb === 'object') {
    idKeys(out, 'cabinets', cb.cabinets);
    idKeys(out, 'groups', cb.groups);
    if (Array.isArray(cb.lists)) for (const b of cb.lists) bundleKeys(out, b);
  }
  return out;
}

function utf8Over(json: string, limit: number): boolean {
  let bytes = 0;
  for (let i = 0; i < json.length; i++) {
    const c = json.charCodeAt(i);
    if (c < 0x80) bytes += 1;
    else if (c < 0x800 || (c >= 0xd800 && c <= 0xdfff)) bytes += 2;
    else bytes += 3;
    if (bytes > limit) return true;
  }
  return false;
}

/** True when the text is over 1,044,480 bytes in UTF-8. */
export function tooBig(json: string): boolean {
  const n = json.length;
  if (3 * n <= MAX_DOC_BYTES) return false;
  if (n >= 1_000_000) return true;
  return utf8Over(json, MAX_DOC_BYTES);
}

export interface WriteOp {
  key: string;
  /** The record's JSON text, or null for a deletion. */
  json: string | null;
}
export interface WritePlan {
  chunks: WriteOp[][];
  big: string[];
}

/** Cuts writes, in order, into batches the cloud database takes in one commit. */
export function planWrites(ops: readonly WriteOp[], maxItems: number): WritePlan {
  const chunks: WriteOp[][] = [];
  const big: string[] = [];
  let cur: WriteOp[] = [];
  let cost = 0;
  for (const op of ops) {
    if (op.json !== null && tooBig(op.json)) {
      big.push(op.key);
      continue;
    }
    const c = op.json === null ? DELETE_COST : 3 * op.json.length + DELETE_COST;
    if (cur.length > 0 && (cur.length >= maxItems || cost + c > BATCH_BUDGET)) {
      chunks.push(cur);
      cur = [];
      cost = 0;
    }
    cur.push(op);
    cost += c;
  }
  if (cur.length > 0) chunks.push(cur);
  return { chunks, big };
}

/** Keys of records held in trash entries whose own trash record is too big to send. */
export function unsentTrash(state: AppState, docs: ReadonlyMap<string, string> | Record<string, string>): Set<string> {
  const get = docGetter(docs);
  const out = new Set<string>();
  for (const e of state.trash ?? []) {
    if (!e || typeof e.id !== 'string') continue;
    const text = get(recordKey(TRASH_COLLECTION, e.id));
    if (text !== undefined && tooBig(text)) for (const k of trashKeys(e)) out.add(k);
  }
  return out;
}

/** Record documents by key, as a map or a plain object. */
export type DocMap = ReadonlyMap<string, string> | Readonly<Record<string, string>>;
export function docGetter(docs: DocMap): (k: string) => string | undefined {
  if (docs instanceof Map) return (k) => docs.get(k);
  const o = docs as Record<string, string>;
  return (k) => (Object.prototype.hasOwnProperty.call(o, k) ? o[k] : undefined);
}
export function docKeys(docs: DocMap): Iterable<string> {
  return docs instanceof Map ? docs.keys() : Object.keys(docs);
}

export interface DeletedHereOptions {
  reset?: boolean;
  share?: { rootId: string; canEdit: boolean };
  trashGone?: (key: string) => boolean;
}

/** Keys of records deleted on this device: in its trash, still in the cloud, untouched since. */
export function deletedHere(
  state: AppState,
  docs: DocMap,
  synced: DocMap | null | undefined,
  hash: HashOf,
  options: DeletedHereOptions = {},
): Set<string> {
  const out = new Set<string>();
  if (!synced || options.reset || !state.trash || state.trash.length === 0) return out;
  const getDoc = docGetter(docs);
  const getSynced = docGetter(synced);

  const live = new Set<string>();
  const liveIds = new Set<string>();
  for (const c of SYNCED_COLLECTIONS) {
    const recs = state[c] as unknown;
    if (!Array.isArray(recs)) continue;
    for (const r of recs) {
      const id = r && typeof r === 'object' ? (r as { id?: unknown }).id : undefined;
      if (typeof id !== 'string') continue;
      live.add(recordKey(c, id));
      liveIds.add(id);
    }
  }
  if (options.share && (!options.share.canEdit || !liveIds.has(options.share.rootId))) return out;

  const changed = (key: string): boolean => {
    const text = getDoc(key);
    return text === undefined || getSynced(key) !== hash(text);
  };
  const syncedPrefix = new Set<string>(SYNCED_COLLECTIONS);
  let changedTexts: string[] | null = null;
  const changedSyncedTexts = (): string[] => {
    if (changedTexts) return changedTexts;
    changedTexts = [];
    for (const k of docKeys(docs)) {
      const col = k.slice(0, k.indexOf('~'));
      if (syncedPrefix.has(col) && changed(k)) changedTexts.push(getDoc(k)!);
    }
    return changedTexts;
  };

  for (const entry of state.trash) {
    if (!entry || typeof entry.id !== 'string') continue;
    if (options.trashGone?.(recordKey(TRASH_COLLECTION, entry.id))) continue;
    const k = trashKeys(entry);
    const d = k.filter((key) => getDoc(key) !== undefined && !live.has(key));
    if (d.length === 0 || k.some((key) => live.has(key)) || d.some(changed)) continue;
    const quoted: string[] = [];
    let ok = true;
    for (const key of d) {
      let id: unknown;
      try {
        id = (JSON.parse(getDoc(key)!) as { id?: unknown })?.id;
      } catch {
        id = undefined;
      }
      if (typeof id !== 'string') {
        ok = false;
        break;
      }
      quoted.push(JSON.stringify(id));
    }
    if (!ok) continue;
    if (changedSyncedTexts().some((t) => quoted.some((q) => t.includes(q)))) continue;
    for (const key of d) out.add(key);
  }
  return out;
}
