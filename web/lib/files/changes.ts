// Pure changes of a FilesState. Each returns a new state, or the same object
// when nothing changed, so the store can tell a change by identity.
import { BLOB_PREFIX, CARD_PREFIX, SENT_KEEP, SENT_NAME_MAX, SUBJECT_MAX, SUBJECT_WORDS, TITLE_MAX } from './constants';
import { personalPath } from './identity';
import { markPurged } from './purged';
import { placeKey, usedHashes } from './queries';
import type { CardFile, FileBlob, FileCard, FilePlace, FilesState, SentRecord } from './types';

const iso = (now: number): string => new Date(now).toISOString();

/** Cuts a text to at most max characters (code points, so no half pairs). */
function cut(text: string, max: number): string {
  const cps = Array.from(text);
  return cps.length > max ? cps.slice(0, max).join('') : text;
}

function putCard(state: FilesState, card: FileCard): FilesState {
  return { ...state, cards: { ...state.cards, [card.id]: card } };
}

function withCard(state: FilesState, id: string, fn: (card: FileCard) => FileCard | null): FilesState {
  const card = state.cards[id];
  if (!card) return state;
  const next = fn(card);
  return next && next !== card ? putCard(state, next) : state;
}

function omit<T extends object>(obj: T, ...keys: (keyof T)[]): T {
  const out = { ...obj };
  for (const k of keys) delete out[k];
  return out;
}

/** A blob of this device's own: path is the user's cloud storage path. */
export function ownBlob(uid: string, hash: string, kind: string, size: number, now: number = Date.now()): FileBlob {
  return { hash, kind, size, path: personalPath(uid, hash, kind), by: uid, at: iso(now) };
}

function hasOwnBlob(state: FilesState, hash: string): boolean {
  const b = state.blobs[hash];
  return !!b && !b.foreign;
}

function addBlob(state: FilesState, blob: FileBlob | null | undefined): FilesState {
  if (!blob || hasOwnBlob(state, blob.hash)) return state;
  return { ...state, blobs: { ...state.blobs, [blob.hash]: blob } };
}

/** Adds the card; the blob only when no own blob of that hash exists. */
export function addCard(state: FilesState, card: FileCard, blob?: FileBlob | null): FilesState {
  return addBlob(putCard(state, card), blob);
}

/** Sets or clears the title (trimmed, at most 70 characters). */
export function renameCard(state: FilesState, id: string, title: string | null | undefined): FilesState {
  const t = cut((title ?? '').trim(), TITLE_MAX);
  return withCard(state, id, (c) => {
    if ((c.title ?? '') === t) return c;
    return t ? { ...c, title: t } : omit(c, 'title');
  });
}

/** A subject cut to its first 10 words and 80 characters. */
export function clampSubject(subject: string): string {
  let s = subject.trim();
  const words = [...s.matchAll(/\S+/g)];
  if (words.length > SUBJECT_WORDS) {
    const w = words[SUBJECT_WORDS - 1];
    s = s.slice(0, (w.index ?? 0) + w[0].length);
  }
  return cut(s, SUBJECT_MAX).trim();
}

/** Sets or clears the subject (at most 80 characters and 10 words). */
export function setSubject(state: FilesState, id: string, subject: string | null | undefined): FilesState {
  const s = clampSubject(subject ?? '');
  return withCard(state, id, (c) => {
    if ((c.subject ?? '') === s) return c;
    return s ? { ...c, subject: s } : omit(c, 'subject');
  });
}

/** Puts a new file in place of the card's first; the old hash may be dropped later. */
export function replaceCardFile(state: FilesState, id: string, file: CardFile, blob?: FileBlob | null, now: number = Date.now()): FilesState {
  const card = state.cards[id];
  const old = card?.files?.[0];
  if (!card || !old || old.hash === file.hash) return state;
  const drops = [...(card.dropHash ?? []).filter((h) => h !== old.hash && h !== file.hash), old.hash];
  const next: FileCard = { ...card, files: [file, ...card.files.slice(1)], updatedAt: iso(now), dropHash: drops };
  return addBlob(putCard(state, next), blob);
}

/** Removes a blob; its cloud key is recorded as purged. */
export function dropBlob(state: FilesState, hash: string): FilesState {
  if (!state.blobs[hash]) return state;
  const blobs = { ...state.blobs };
  delete blobs[hash];
  markPurged([BLOB_PREFIX + hash]);
  return { ...state, blobs };
}

/** Removes the given hashes from the card's dropHash (the field goes when empty). */
export function clearDrops(state: FilesState, id: string, hashes: Iterable<string>): FilesState {
  const gone = new Set(hashes);
  return withCard(state, id, (c) => {
    if (!c.dropHash) return c;
    const left = c.dropHash.filter((h) => !gone.has(h));
    if (left.length === c.dropHash.length) return c;
    return left.length ? { ...c, dropHash: left } : omit(c, 'dropHash');
  });
}

function trashed(c: FileCard, at: string): FileCard {
  return c.deletedAt ? c : { ...c, deletedAt: at };
}

/** Puts the card in the trash (unless it is there already). */
export function trashCard(state: FilesState, id: string, now: number = Date.now()): FilesState {
  return withCard(state, id, (c) => trashed(c, iso(now)));
}

// A restored duplicate takes its place back from the family's first card.
function restoreInto(cards: Record<string, FileCard>, id: string): boolean {
  const c = cards[id];
  if (!c || (!c.deletedAt && !c.resetAt)) return false;
  cards[id] = omit(c, 'deletedAt', 'resetAt');
  const place = c.place;
  if (!place?.list) return true;
  const headId = c.dupOf ?? c.id;
  const head = cards[headId];
  const key = placeKey(place);
  if (head?.off?.includes(key)) {
    const off = head.off.filter((k) => k !== key);
    cards[headId] = off.length ? { ...head, off } : omit(head, 'off');
  }
  return true;
}

export function restoreCard(state: FilesState, id: string): FilesState {
  return restoreMany(state, [id]);
}

export function trashMany(state: FilesState, ids: Iterable<string>, now: number = Date.now()): FilesState {
  const at = iso(now);
  let cards: Record<string, FileCard> | null = null;
  for (const id of ids) {
    const c = (cards ?? state.cards)[id];
    if (!c || c.deletedAt) continue;
    cards ??= { ...state.cards };
    cards[id] = trashed(c, at);
  }
  return cards ? { ...state, cards } : state;
}

export function restoreMany(state: FilesState, ids: Iterable<string>): FilesState {
  const cards = { ...state.cards };
  let changed = false;
  for (const id of ids) if (restoreInto(cards, id)) changed = true;
  return changed ? { ...state, cards } : state;
}

/** A reset of all data: every live card goes to the trash marked with the reset time. */
export function resetFiles(state: FilesState, at: string): FilesState {
  let cards: Record<string, FileCard> | null = null;
  for (const c of Object.values(state.cards)) {
    if (c.deletedAt) continue;
    cards ??= { ...state.cards };
    cards[c.id] = { ...c, deletedAt: at, resetAt: at };
  }
  return cards ? { ...state, cards } : state;
}

function timeOf(isoText: string): number {
  const t = Date.parse(isoText);
  return Number.isNaN(t) ? -Infinity : t;
}

/** Brings back exactly the cards of the newest reset. */
export function restoreResetFiles(state: FilesState): FilesState {
  const byReset = Object.values(state.cards).filter((c) => c.resetAt && c.deletedAt === c.resetAt);
  if (!byReset.length) return state;
  let newest = byReset[0].resetAt as string;
  for (const c of byReset) if (timeOf(c.resetAt as string) > timeOf(newest)) newest = c.resetAt as string;
  return restoreMany(state, byReset.filter((c) => c.resetAt === newest).map((c) => c.id));
}

/** Removes the card for good; blobs no other card uses go with it and come back as orphans. */
export function purgeCard(state: FilesState, id: string): { state: FilesState; orphans: FileBlob[] } {
  const card = state.cards[id];
  if (!card) return { state, orphans: [] };
  const cards = { ...state.cards };
  delete cards[id];
  const still = usedHashes({ cards, blobs: state.blobs });
  const blobs = { ...state.blobs };
  const orphans: FileBlob[] = [];
  for (const f of card.files ?? []) {
    const b = blobs[f.hash];
    if (b && !still.has(f.hash)) {
      orphans.push(b);
      delete blobs[f.hash];
    }
  }
  markPurged([CARD_PREFIX + id, ...orphans.map((b) => BLOB_PREFIX + b.hash)]);
  return { state: { cards, blobs }, orphans };
}

/** Another placement of the same document (or, independent, a copy of its own). */
export function duplicateCard(
  state: FilesState,
  id: string,
  place: FilePlace | null | undefined,
  newId: string,
  independent = false,
  now: number = Date.now(),
): FilesState {
  const src = state.cards[id];
  if (!src || state.cards[newId]) return state;
  const card: FileCard = { id: newId, files: (src.files ?? []).map((f) => ({ ...f })), createdAt: iso(now) };
  const copied = ['source', 'createdBy', 'outAcct', 'autoAt', 'defAt', 'solo', 'title', 'subject', 'scannedAt', 'origAt', 'srcEditedAt'] as const;
  for (const k of copied) if (src[k] !== undefined) (card as unknown as Record<string, unknown>)[k] = src[k];
  if (place?.list) card.place = place.folder ? { list: place.list, folder: place.folder } : { list: place.list };
  if (!independent) {
    card.dupOf = src.dupOf ?? src.id;
    card.copy = true;
  }
  return putCard(state, card);
}

const samePlace = (a: FilePlace | undefined, b: FilePlace | null | undefined): boolean =>
  (a?.list || undefined) === (b?.list || undefined) && (a?.list ? (a.folder || undefined) === (b?.folder || undefined) : true);

/** Moves a live card to a place (a place without list unplaces it). */
export function moveCardTo(state: FilesState, id: string, place: FilePlace | null | undefined): FilesState {
  return withCard(state, id, (c) => {
    if (c.deletedAt) return c;
    if (samePlace(c.place, place) && c.autoAt === undefined) return c;
    const next = omit(c, 'solo', 'autoAt', 'place');
    if (place?.list) next.place = place.folder ? { list: place.list, folder: place.folder } : { list: place.list };
    return next;
  });
}

export interface SharedDoc {
  cardId: string;
  shareId: string;
  /** The sender's uid. */
  from: string;
  fromName?: string;
  hash: string;
  kind: string;
  size: number;
  name: string;
  pages?: number;
  title?: string;
  at: string;
  origAt?: string;
  srcEditedAt?: string;
  /** My uid when the bytes are now stored here. */
  own?: string | null;
}

/** Adds a document received from another user (nothing when its card exists). */
export function receiveShared(state: FilesState, d: SharedDoc, now: number = Date.now()): FilesState {
  if (state.cards[d.cardId]) return state;
  const file: CardFile = { hash: d.hash, kind: d.kind, size: d.size, name: d.name };
  if (d.pages !== undefined) file.pages = d.pages;
  const card: FileCard = { id: d.cardId, files: [file], source: 'share', createdAt: d.at, sharedAt: d.at, createdBy: d.from, shareId: d.shareId };
  if (d.fromName !== undefined) card.fromName = d.fromName;
  const title = cut((d.title ?? '').trim(), TITLE_MAX);
  if (title) card.title = title;
  if (d.origAt) card.origAt = d.origAt;
  if (d.srcEditedAt) card.srcEditedAt = d.srcEditedAt;
  const withIt = putCard(state, card);
  if (d.own) return addBlob(withIt, ownBlob(d.own, d.hash, d.kind, d.size, now));
  if (state.blobs[d.hash]) return withIt;
  const foreign: FileBlob = {
    hash: d.hash, kind: d.kind, size: d.size, path: personalPath(d.from, d.hash, d.kind), by: d.from, at: d.at, up: true, foreign: true,
  };
  return { ...withIt, blobs: { ...withIt.blobs, [d.hash]: foreign } };
}

/** Turns a foreign blob into one of this user's own. */
export function adoptBlob(state: FilesState, uid: string, hash: string, now: number = Date.now()): FilesState {
  const b = state.blobs[hash];
  if (!b?.foreign) return state;
  return { ...state, blobs: { ...state.blobs, [hash]: ownBlob(uid, hash, b.kind, b.size, now) } };
}

/** Every card file of those hashes without a blob gets an own one: the bytes are held here. */
export function markHere(state: FilesState, uid: string, hashes: Iterable<string>, now: number = Date.now()): FilesState {
  const want = new Set(hashes);
  let blobs: Record<string, FileBlob> | null = null;
  for (const c of Object.values(state.cards)) {
    for (const f of c.files ?? []) {
      if (!want.has(f.hash) || (blobs ?? state.blobs)[f.hash]) continue;
      blobs ??= { ...state.blobs };
      blobs[f.hash] = ownBlob(uid, f.hash, f.kind, f.size, now);
    }
  }
  return blobs ? { ...state, blobs } : state;
}

/** Stamps the card as opened now. */
export function touchCard(state: FilesState, id: string, now: number = Date.now()): FilesState {
  return withCard(state, id, (c) => ({ ...c, usedAt: iso(now) }));
}

/** Records a send; the name is left out when it looks like an address. The last 100 stay. */
export function addSent(state: FilesState, id: string, sent: SentRecord): FilesState {
  return withCard(state, id, (c) => {
    const rec: SentRecord = { at: sent.at };
    const name = cut((sent.name ?? '').trim(), SENT_NAME_MAX);
    if (name && !name.includes('@') && !(sent.name ?? '').includes('@')) rec.name = name;
    if (sent.other !== undefined) rec.other = sent.other;
    return { ...c, sentTo: [...(c.sentTo ?? []), rec].slice(-SENT_KEEP) };
  });
}
