// Moving, copying and removing documents between places, with the refusals
// that keep shared lists and bookkeeping sound. The same rules serve the card
// menu and dropping documents on a place.
import { moveCardTo, duplicateCard, trashCard } from '../files/changes';
import { placeKey } from '../files/queries';
import type { FileCard, FilePlace, FilesState } from '../files/types';
import type { AppState, Core } from '../store/types';
import { acctCoreOf, isAcctCore } from './cores';

type Refusal = { title: string; body: string; define?: boolean };

function coreHoldsList(s: AppState, core: Core, listId: string): boolean {
  if ((core.listIds ?? []).includes(listId)) return true;
  const groups = new Set(core.groupIds ?? []);
  for (const cab of s.cabinets ?? []) if ((core.cabinetIds ?? []).includes(cab.id)) for (const g of cab.groupIds ?? []) groups.add(g);
  return (s.groups ?? []).some((g) => groups.has(g.id) && (g.listIds ?? []).includes(listId));
}

/** A list that lies in a shared scope: shared itself, held by a shared folder or drawer, or in a shared core. */
export function sharedListBlocked(s: AppState, listId: string): boolean {
  const list = (s.categories ?? []).find((l) => l.id === listId);
  if (!list) return false;
  if (list.shareId) return true;
  const holders = (s.groups ?? []).filter((g) => (g.listIds ?? []).includes(listId));
  if (holders.some((g) => g.shareId)) return true;
  const holderIds = new Set(holders.map((g) => g.id));
  if ((s.cabinets ?? []).some((c) => c.shareId && (c.groupIds ?? []).some((g) => holderIds.has(g)))) return true;
  return (s.cores ?? []).some((c) => c.shareId && coreHoldsList(s, c, listId));
}

/** Why documents may not go to the list, or null. */
export function placeRefusal(s: AppState, cards: readonly FileCard[], listId: string): Refusal | null {
  if (sharedListBlocked(s, listId)) return { title: 'x17files.sharedListTitle', body: 'x17files.sharedListBody' };
  const core = acctCoreOf(s, listId);
  if (core && isAcctCore(core) && cards.some((c) => c.outAcct)) {
    const list = (s.categories ?? []).find((l) => l.id === listId);
    if (list?.acctKey && list.acctKey !== 'general') return { title: 'x17acctui.outAcct', body: 'x17acctui.outOnlyGeneral', define: true };
  }
  return null;
}

/** The live cards of the document (its source card and its references). */
export function docFamily(files: FilesState, cardId: string): FileCard[] {
  const c = files.cards[cardId];
  if (!c) return [];
  const root = c.dupOf ?? c.id;
  return Object.values(files.cards).filter((x) => !x.deletedAt && (x.id === root || x.dupOf === root));
}

const samePlace = (a: FilePlace | undefined, b: FilePlace) => (a?.list ?? '') === b.list && (a?.folder ?? '') === (b.folder ?? '');

/** Whether the document already has a card at the place. */
export const docAt = (files: FilesState, cardId: string, place: FilePlace) => docFamily(files, cardId).some((x) => samePlace(x.place, place));

export interface MovePlan {
  files: FilesState;
  moved: string[];
  /** Documents already at the target, left as they are. */
  exists: number;
  /** Each moved card's place and identification before, for the undo. */
  before: Record<string, Pick<FileCard, 'place' | 'solo' | 'autoAt'> & Record<string, unknown>>;
}

const ID_FIELDS = ['idState', 'idCore', 'idGuess', 'defAt'] as const;

/** Moves the cards to the place; a card whose document is already there stays. */
export function planMove(files: FilesState, ids: readonly string[], place: FilePlace): MovePlan {
  let out = files;
  const moved: string[] = [];
  const before: MovePlan['before'] = {};
  let exists = 0;
  for (const id of ids) {
    const c = out.cards[id];
    if (!c || c.deletedAt) continue;
    if (docAt(out, id, place)) {
      exists++;
      continue;
    }
    const was: MovePlan['before'][string] = { place: c.place, solo: c.solo, autoAt: c.autoAt };
    for (const k of ID_FIELDS) was[k] = (c as unknown as Record<string, unknown>)[k];
    before[id] = was;
    out = moveCardTo(out, id, place);
    // A move by the user is a placement by hand, kept by automatic placement.
    out = { ...out, cards: { ...out.cards, [id]: { ...out.cards[id], solo: true } } };
    moved.push(id);
  }
  return { files: out, moved, exists, before };
}

/** Puts the moved cards back where they were, with their identification state. */
export function undoMove(files: FilesState, plan: Pick<MovePlan, 'before'>): FilesState {
  const cards = { ...files.cards };
  for (const [id, was] of Object.entries(plan.before)) {
    const c = cards[id];
    if (!c) continue;
    const next: Record<string, unknown> = { ...c };
    for (const [k, v] of Object.entries(was)) {
      if (v === undefined) delete next[k];
      else next[k] = v;
    }
    cards[id] = next as unknown as FileCard;
  }
  return { ...files, cards };
}

/** Reference copies at the place; documents already there are counted, not copied. */
export function planCopy(files: FilesState, ids: readonly string[], place: FilePlace, newId: () => string): { files: FilesState; copied: string[]; exists: number } {
  let out = files;
  const copied: string[] = [];
  let exists = 0;
  for (const id of ids) {
    const c = out.cards[id];
    if (!c || c.deletedAt) continue;
    if (docAt(out, id, place)) {
      exists++;
      continue;
    }
    const nid = newId();
    out = duplicateCard(out, id, place, nid);
    copied.push(nid);
  }
  return { files: out, copied, exists };
}

/**
 * Removes the document from one place (recorded in its source card's `off`,
 * so automatic placement does not put it back) or, with `everywhere`, every card of it.
 */
export function planRemove(files: FilesState, cardId: string, everywhere: boolean, now: number = Date.now()): { files: FilesState; trashed: string[] } {
  const family = docFamily(files, cardId);
  const card = files.cards[cardId];
  if (!card) return { files, trashed: [] };
  let ids = everywhere || family.length <= 1 ? family.map((c) => c.id) : [cardId];
  let out = files;
  const rootOf = card.dupOf ?? card.id;
  if (ids.length === 1 && family.length > 1 && card.id === rootOf) {
    // The source card stays the document's card: it takes a reference's place, and that reference goes.
    const ref = family.find((c) => c.id !== rootOf)!;
    out = { ...out, cards: { ...out.cards, [rootOf]: { ...out.cards[rootOf], place: ref.place } } };
    ids = [ref.id];
  }
  for (const id of ids) out = trashCard(out, id, now);
  if (!everywhere && family.length > 1 && card.place?.list) {
    const rootId = card.dupOf ?? card.id;
    const root = out.cards[rootId];
    const key = placeKey(card.place);
    if (root && !(root.off ?? []).includes(key)) out = { ...out, cards: { ...out.cards, [rootId]: { ...root, off: [...(root.off ?? []), key] } } };
  }
  return { files: out, trashed: ids };
}
