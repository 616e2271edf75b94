// Short notes on a document, shared by every placement of the same document,
// and the search over titles and notes.
import type { FileCard, FileNote, FilesState } from './types';

export const NOTE_MAX = 2000;
export const NOTES_MAX = 200;
export const NOTE_TRASH_DAYS = 30;
const NOTE_TRASH_MS = NOTE_TRASH_DAYS * 86_400_000;

const cut = (t: string) => Array.from(t.trim()).slice(0, NOTE_MAX).join('').trim();
const time = (iso?: string) => (iso ? Date.parse(iso) || 0 : 0);

export function liveNotes(card: FileCard): FileNote[] {
  return (card.notes ?? []).filter((n) => !n.deletedAt).sort((a, b) => time(b.at) - time(a.at));
}

function withNotes(state: FilesState, cardId: string, fn: (notes: FileNote[]) => FileNote[] | null): FilesState {
  const card = state.cards[cardId];
  if (!card) return state;
  const next = fn(card.notes ?? []);
  if (!next) return state;
  const c: FileCard = { ...card };
  if (next.length) c.notes = next;
  else delete c.notes;
  return { ...state, cards: { ...state.cards, [cardId]: c } };
}

/** The notes of the card, of the card it duplicates and of that card's other live placements; each once, newest first. */
export function fileNotes(state: FilesState, cardId: string): { card: FileCard; note: FileNote }[] {
  const card = state.cards[cardId];
  if (!card) return [];
  const root = card.dupOf ?? card.id;
  const related = Object.values(state.cards).filter((c) => c.id === cardId || c.id === root || (c.dupOf === root && !c.deletedAt));
  const seen = new Set<string>();
  const out: { card: FileCard; note: FileNote }[] = [];
  for (const c of related) for (const n of liveNotes(c)) if (!seen.has(n.id)) {
    seen.add(n.id);
    out.push({ card: c, note: n });
  }
  return out.sort((a, b) => time(b.note.at) - time(a.note.at));
}

export function addNote(state: FilesState, cardId: string, text: string, id: string, at: string, by?: string): FilesState {
  const t = cut(text);
  if (!t) return state;
  return withNotes(state, cardId, (notes) => (notes.filter((n) => !n.deletedAt).length >= NOTES_MAX ? null : [...notes, { id, text: t, at, ...(by ? { by } : {}) }]));
}

export function editNote(state: FilesState, cardId: string, noteId: string, text: string, at: string): FilesState {
  const t = cut(text);
  if (!t) return state;
  return withNotes(state, cardId, (notes) => {
    const n = notes.find((x) => x.id === noteId);
    if (!n || n.text === t) return null;
    return notes.map((x) => (x.id === noteId ? { ...x, text: t, editedAt: at } : x));
  });
}

export function trashNote(state: FilesState, cardId: string, noteId: string, at: string): FilesState {
  return withNotes(state, cardId, (notes) => {
    const n = notes.find((x) => x.id === noteId);
    if (!n || n.deletedAt) return null;
    return notes.map((x) => (x.id === noteId ? { ...x, deletedAt: at } : x));
  });
}

export function restoreNote(state: FilesState, cardId: string, noteId: string): FilesState {
  return withNotes(state, cardId, (notes) => {
    const n = notes.find((x) => x.id === noteId);
    if (!n?.deletedAt) return null;
    return notes.map((x) => {
      if (x.id !== noteId) return x;
      const { deletedAt: _gone, ...rest } = x;
      return rest;
    });
  });
}

export function purgeNote(state: FilesState, cardId: string, noteId: string): FilesState {
  return withNotes(state, cardId, (notes) => (notes.some((x) => x.id === noteId && x.deletedAt) ? notes.filter((x) => x.id !== noteId) : null));
}

export function purgeOldNotes(state: FilesState, now: number = Date.now()): FilesState {
  let s = state;
  for (const c of Object.values(state.cards)) for (const n of c.notes ?? []) if (n.deletedAt && now - time(n.deletedAt) >= NOTE_TRASH_MS) s = purgeNote(s, c.id, n.id);
  return s;
}

export function trashedNotes(state: FilesState): { card: FileCard; note: FileNote }[] {
  const out: { card: FileCard; note: FileNote }[] = [];
  for (const c of Object.values(state.cards)) if (!c.deletedAt) for (const n of c.notes ?? []) if (n.deletedAt) out.push({ card: c, note: n });
  return out.sort((a, b) => time(b.note.deletedAt) - time(a.note.deletedAt));
}

const WIDEN = 12;

/** The part of a text around the first match: up to `around` characters each side, widened to a word boundary. */
export function snippet(text: string, query: string, around = 40): { pre: string; hit: string; post: string } | null {
  const flat = text.replace(/\s+/g, ' ');
  const q = query.trim();
  if (!q) return null;
  const lower = flat.toLowerCase();
  const exact = lower.length !== flat.length;
  const at = exact ? flat.indexOf(q) : lower.indexOf(q.toLowerCase());
  if (at < 0) return null;
  let start = Math.max(0, at - around);
  let end = Math.min(flat.length, at + q.length + around);
  for (let i = 0; i < WIDEN && start > 0 && flat[start - 1] !== ' '; i++) start--;
  for (let i = 0; i < WIDEN && end < flat.length && flat[end] !== ' '; i++) end++;
  return {
    pre: (start > 0 ? '…' : '') + flat.slice(start, at),
    hit: flat.slice(at, at + q.length),
    post: flat.slice(at + q.length, end) + (end < flat.length ? '…' : ''),
  };
}

export interface FileHit {
  card: FileCard;
  inTitle: boolean;
  note?: FileNote;
  snip?: { pre: string; hit: string; post: string };
}

/** Title hits first, then note hits; each card once. */
export function searchFiles(cards: FileCard[], query: string, titleOf: (c: FileCard) => string): FileHit[] {
  const q = query.trim().toLowerCase();
  if (!q) return [];
  const titles: FileHit[] = [];
  const notes: FileHit[] = [];
  for (const card of cards) {
    if (titleOf(card).toLowerCase().includes(q)) {
      titles.push({ card, inTitle: true });
      continue;
    }
    for (const note of liveNotes(card)) {
      const snip = snippet(note.text, query);
      if (snip) {
        notes.push({ card, inTitle: false, note, snip });
        break;
      }
    }
  }
  return [...titles, ...notes];
}
