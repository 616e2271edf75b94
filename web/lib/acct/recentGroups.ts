// Documents that came into bookkeeping lately, by the day they were added.
import type { FileCard } from '../files/types';
import { dupOpen, isPendingDoc } from './kinds';
import type { LedgerDoc } from './ledger';

export const RECENT_DAYS = 30;
const DAY_MS = 86_400_000;
const AHEAD_MS = 60_000;

export interface RecentCard {
  card: FileCard;
  ok: boolean;
}
export interface RecentDay {
  day: string;
  cards: RecentCard[];
}

const localDayOf = (iso: string) => {
  const d = new Date(iso);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
};

/**
 * Cards created in the last `days` days (up to a minute ahead), live, not
 * references of another card, newest day first and newest first within a day;
 * a card is ok when its document is neither waiting for review nor an open
 * duplicate (without a document, when its identification is ok).
 */
export function recentGroups(
  cards: readonly FileCard[],
  docs: Readonly<Record<string, Partial<LedgerDoc>>>,
  o: { days?: number; now?: number; dayOf?: (iso: string) => string } = {},
): RecentDay[] {
  const now = o.now ?? Date.now();
  const from = now - (o.days ?? RECENT_DAYS) * DAY_MS;
  const dayOf = o.dayOf ?? localDayOf;
  const byDay = new Map<string, RecentCard[]>();
  const fresh = cards
    .filter((c) => {
      const at = Date.parse(c.createdAt ?? '');
      return !c.deletedAt && !c.dupOf && Number.isFinite(at) && at >= from && at <= now + AHEAD_MS;
    })
    .sort((a, b) => Date.parse(b.createdAt!) - Date.parse(a.createdAt!));
  for (const c of fresh) {
    const d = docs[c.id];
    const ok = d ? !isPendingDoc(d) && !dupOpen(d) : (c as FileCard & { idState?: string }).idState === 'ok';
    const day = dayOf(c.createdAt!);
    if (!byDay.has(day)) byDay.set(day, []);
    byDay.get(day)!.push({ card: c, ok });
  }
  return [...byDay.entries()].sort((a, b) => (a[0] < b[0] ? 1 : a[0] > b[0] ? -1 : 0)).map(([day, list]) => ({ day, cards: list }));
}
