// Two cards of one document at one place, where the mirror made the later
// one: by this installation ("mine"), or by another installation that took
// the same folder file in before this one's card reached it. The earlier card
// (by creation time, then id) stays, so every installation picks the same
// one and they converge without undoing each other.
import type { FileCard } from '../files/types';
import type { AppState } from '../store/types';
import { cardCloud, nodeOfPlace } from './model';

/** The card holds something of the user's own: a live note, or it was sent. */
const cardBusy = (c: FileCard): boolean => (c.notes ?? []).some((n) => !n.deletedAt) || (c.sentTo?.length ?? 0) > 0;

// By creation time (a card without one last), then id: the same order on every installation.
const timeOf = (iso: string | undefined): number => {
  const t = iso ? Date.parse(iso) : NaN;
  return Number.isNaN(t) ? Infinity : t;
};
const order = (a: FileCard, b: FileCard): number => {
  const x = timeOf(a.createdAt);
  const y = timeOf(b.createdAt);
  if (x !== y) return x < y ? -1 : 1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
};

/**
 * The live cards to trash. A later card goes when it is not busy and either
 * this installation made it, or it is a plain card (not a copy) that names
 * the same folder file as the card that stays: two take-ins of one file.
 */
export function twinsToTrash(cards: Iterable<FileCard>, app: AppState, mine: Readonly<Record<string, 1>>): string[] {
  const groups = new Map<string, FileCard[]>();
  for (const c of cards) {
    if (c.deletedAt) continue;
    const h = c.files?.[0]?.hash;
    if (!h) continue;
    const k = h + '|' + nodeOfPlace(c, app);
    const list = groups.get(k);
    if (list) list.push(c);
    else groups.set(k, [c]);
  }
  const drop: string[] = [];
  for (const list of groups.values()) {
    if (list.length < 2) continue;
    list.sort(order);
    const keepPath = cardCloud(list[0]).path;
    for (const c of list.slice(1)) {
      if (cardBusy(c)) continue;
      const sameFile = !!keepPath && cardCloud(c).path === keepPath && !c.copy && !c.dupOf;
      if (mine[c.id] || sameFile) drop.push(c.id);
    }
  }
  return drop;
}
