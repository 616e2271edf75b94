// Read-only views of a FilesState.
import type { FileCard, FilePlace, FilesState } from './types';

export type PlaceFilter = (place: FilePlace, card: FileCard) => boolean;

const live = (c: FileCard): boolean => !c.deletedAt;

function timeOf(iso: string | undefined): number {
  if (!iso) return -Infinity;
  const t = Date.parse(iso);
  return Number.isNaN(t) ? -Infinity : t;
}

const newestFirst = (a: FileCard, b: FileCard): number =>
  timeOf(b.scannedAt ?? b.createdAt) - timeOf(a.scannedAt ?? a.createdAt);

/** Live cards that are unplaced, or placed where the filter answers false; newest first. */
export function instantFiles(state: FilesState, placeFilter?: PlaceFilter | null): FileCard[] {
  return Object.values(state.cards)
    .filter((c) => live(c) && (!c.place?.list || (placeFilter ? !placeFilter(c.place, c) : false)))
    .sort(newestFirst);
}

/** Live cards in exactly that place (a list, and a smart card or none); newest first. */
export function placedFiles(state: FilesState, list: string, folder?: string | null): FileCard[] {
  const f = folder || undefined;
  return Object.values(state.cards)
    .filter((c) => live(c) && c.place?.list === list && (c.place.folder || undefined) === f)
    .sort(newestFirst);
}

/** The scanned cards among the unplaced ones. */
export function scans(state: FilesState): FileCard[] {
  return instantFiles(state).filter((c) => c.source === 'scan');
}

/** Trashed cards, newest deletion first. */
export function trashedFiles(state: FilesState): FileCard[] {
  return Object.values(state.cards)
    .filter((c) => !!c.deletedAt)
    .sort((a, b) => timeOf(b.deletedAt) - timeOf(a.deletedAt));
}

/** Hashes of every file of a live card. */
export function liveHashes(state: FilesState): Set<string> {
  const out = new Set<string>();
  for (const c of Object.values(state.cards)) if (live(c)) for (const f of c.files ?? []) out.add(f.hash);
  return out;
}

/** Hashes of every file of any card, trashed ones included. */
export function usedHashes(state: FilesState, exceptId?: string): Set<string> {
  const out = new Set<string>();
  for (const c of Object.values(state.cards)) if (c.id !== exceptId) for (const f of c.files ?? []) out.add(f.hash);
  return out;
}

/** The title shown: the card's own, else its file name without ".pdf". */
export function cardTitle(card: FileCard): string {
  if (card.title) return card.title;
  const name = card.files?.[0]?.name ?? '';
  return name.replace(/\.pdf$/i, '');
}

/** Bytes held in own storage: own blobs that cloud storage did not refuse. */
export function usedBytes(state: FilesState): number {
  let n = 0;
  for (const b of Object.values(state.blobs)) if (!b.foreign && !b.over) n += b.size || 0;
  return n;
}

const two = (n: number): string => String(n).padStart(2, '0');

/** A scan's name: day, month, two-digit year, hour, minute, each two digits. */
export function scanName(date: Date): string {
  return two(date.getDate()) + two(date.getMonth() + 1) + two(date.getFullYear() % 100) + two(date.getHours()) + two(date.getMinutes());
}

/** True when some file of the card has no blob here. */
export function notOnDevice(state: FilesState, card: FileCard): boolean {
  return (card.files ?? []).some((f) => !state.blobs[f.hash]);
}

/** Runs of non-space characters. */
export function subjectWords(text: string): number {
  return (text.match(/\S+/g) ?? []).length;
}

/** Place key used in "off": the list id, "|", and the smart card id or nothing. */
export function placeKey(place: FilePlace): string {
  return place.list + '|' + (place.folder ?? '');
}
