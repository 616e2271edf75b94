// The sums of one finance card over the current calendar year: the whole year
// and each month so far, by month and by finance category.
import { entryCard, monthKey, roundCents } from '../organizer/finance';
import type { FinanceEntry } from '../store/types';

export type FinPeriod = 'year' | string; // "year" or a month "YYYY-MM"

export interface FinSums {
  income: number;
  expense: number;
  balance: number;
}

export interface FinCategory {
  kind: 'income' | 'expense';
  type: string;
  total: number;
}

export interface FinYear {
  year: string;
  /** The whole year first, then each month so far, newest first. */
  periods: FinPeriod[];
  entries: FinanceEntry[];
}

const sumsOf = (entries: readonly FinanceEntry[]): FinSums => {
  let income = 0;
  let expense = 0;
  for (const e of entries) {
    if (!Number.isFinite(e.amount)) continue;
    if (e.kind === 'income') income += e.amount;
    else expense += e.amount;
  }
  return { income: roundCents(income), expense: roundCents(expense), balance: roundCents(income - expense) };
};

/** Entry dates are UTC times, so the year and month are taken from the same text. */
export function finYear(all: readonly FinanceEntry[], listId: string, cardId: string, now: Date): FinYear {
  const today = monthKey(now.toISOString());
  const year = today.slice(0, 4);
  const entries = all.filter((e) => e.listId === listId && entryCard(e) === cardId && monthKey(e.date).slice(0, 4) === year && monthKey(e.date) <= today);
  const months: string[] = [];
  for (let m = Number(today.slice(5, 7)); m >= 1; m--) months.push(year + '-' + String(m).padStart(2, '0'));
  return { year, periods: ['year', ...months], entries: entries.sort((a, b) => String(b.date).localeCompare(String(a.date))) };
}

export function periodEntries(y: FinYear, period: FinPeriod): FinanceEntry[] {
  return period === 'year' ? y.entries : y.entries.filter((e) => monthKey(e.date) === period);
}

export const periodSums = (y: FinYear, period: FinPeriod): FinSums => sumsOf(periodEntries(y, period));

/** Each month of the year so far, oldest first (the bars read in calendar order). */
export function monthBars(y: FinYear): ({ ym: string } & FinSums)[] {
  return y.periods
    .filter((p) => p !== 'year')
    .reverse()
    .map((ym) => ({ ym, ...sumsOf(y.entries.filter((e) => monthKey(e.date) === ym)) }));
}

/** Sums per finance category of the period, income categories first, each largest first. */
export function categorySums(y: FinYear, period: FinPeriod): FinCategory[] {
  const by = new Map<string, FinCategory>();
  for (const e of periodEntries(y, period)) {
    if (!Number.isFinite(e.amount)) continue;
    const key = e.kind + '\u0000' + e.type;
    const c = by.get(key) ?? { kind: e.kind, type: e.type, total: 0 };
    c.total += e.amount;
    by.set(key, c);
  }
  return [...by.values()]
    .map((c) => ({ ...c, total: roundCents(c.total) }))
    .sort((a, b) => (a.kind === b.kind ? b.total - a.total || a.type.localeCompare(b.type) : a.kind === 'income' ? -1 : 1));
}

/** A bar's share of the largest value, never below a sliver when the value is not zero. */
export function barShare(value: number, max: number): number {
  if (!(max > 0) || !value) return 0;
  return Math.max(0.02, Math.min(1, Math.abs(value) / max));
}
