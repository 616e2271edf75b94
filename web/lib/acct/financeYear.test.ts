import { describe, expect, it } from 'vitest';
import type { FinanceEntry } from '../store/types';
import { barShare, categorySums, finYear, monthBars, periodSums } from './financeYear';

const e = (id: string, date: string, kind: 'income' | 'expense', type: string, amount: number, extra: Partial<FinanceEntry> = {}): FinanceEntry => ({ id, listId: 'L', kind, type, amount, note: '', date, ...extra });
const NOW = new Date('2026-03-15T12:00:00Z');
const ENTRIES = [
  e('a', '2026-01-05T10:00:00Z', 'income', 'salary', 1000),
  e('b', '2026-01-20T10:00:00Z', 'expense', 'food', 120.5),
  e('c', '2026-03-01T10:00:00Z', 'expense', 'food', 79.5),
  e('d', '2026-03-02T10:00:00Z', 'expense', 'rent', 900),
  e('old', '2025-12-31T23:00:00Z', 'income', 'salary', 5000), // last year
  e('future', '2026-04-01T08:00:00Z', 'expense', 'rent', 900), // after this month
  e('other', '2026-02-01T10:00:00Z', 'income', 'gift', 50, { cardId: 'side' }), // another card
  e('elsewhere', '2026-02-01T10:00:00Z', 'income', 'gift', 70, { listId: 'M' }),
];

describe('a finance card over the calendar year', () => {
  const y = finYear(ENTRIES, 'L', 'main', NOW);

  it('offers the whole year, then each month so far, newest first', () => {
    expect(y.periods).toEqual(['year', '2026-03', '2026-02', '2026-01']);
    expect(y.entries.map((x) => x.id)).toEqual(['d', 'c', 'b', 'a']);
  });

  it.each([
    ['year', { income: 1000, expense: 1100, balance: -100 }],
    ['2026-01', { income: 1000, expense: 120.5, balance: 879.5 }],
    ['2026-02', { income: 0, expense: 0, balance: 0 }],
    ['2026-03', { income: 0, expense: 979.5, balance: -979.5 }],
  ])('totals of %s', (period, sums) => {
    expect(periodSums(y, period)).toEqual(sums);
  });

  it('gives a bar per month in calendar order and the categories per period', () => {
    expect(monthBars(y).map((b) => [b.ym, b.income, b.expense])).toEqual([
      ['2026-01', 1000, 120.5],
      ['2026-02', 0, 0],
      ['2026-03', 0, 979.5],
    ]);
    expect(categorySums(y, 'year')).toEqual([
      { kind: 'income', type: 'salary', total: 1000 },
      { kind: 'expense', type: 'rent', total: 900 },
      { kind: 'expense', type: 'food', total: 200 },
    ]);
    expect(categorySums(y, '2026-02')).toEqual([]);
  });

  it('reads the card named, and the main card for entries without one', () => {
    expect(periodSums(finYear(ENTRIES, 'L', 'side', NOW), 'year')).toEqual({ income: 50, expense: 0, balance: 50 });
  });

  it.each([
    [0, 100, 0],
    [50, 100, 0.5],
    [0.1, 100, 0.02],
    [200, 100, 1],
    [5, 0, 0],
  ])('bar of %s against %s', (v, max, share) => {
    expect(barShare(v, max)).toBe(share);
  });
});
