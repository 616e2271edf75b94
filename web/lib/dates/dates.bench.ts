// Figures for what the calendar asks on every render: the holidays and the
// alternative date of each of a month grid's 42 days.
// Run: npx vitest bench --run lib/dates/dates.bench.ts
import { bench, describe } from 'vitest';
import { altDate } from './altCalendar';
import { addDays } from './days';
import { clearHolidayCache, holidayKeysOn, type HolidaySet } from './holidays';
import { sunsetOn } from './sunset';

const grid = Array.from({ length: 42 }, (_, i) => addDays(new Date(2026, 2, 29, 12), i));
const pairs: HolidaySet[][] = [['jewish', 'christian'], ['muslim', 'chinese'], ['japanese', 'orthodox']];
let year = 1990;

describe('a month grid', () => {
  for (const sets of pairs) {
    bench(`holidays of 42 days, ${sets.join(' + ')}, cached`, () => {
      for (const d of grid) holidayKeysOn(d, sets);
    });
    bench(`holidays of 42 days, ${sets.join(' + ')}, cold`, () => {
      clearHolidayCache();
      const start = new Date(year++ % 200 + 1900, 0, 1, 12);
      for (let i = 0; i < 42; i++) holidayKeysOn(addDays(start, i), sets);
    });
  }
  bench('Hebrew dates of 42 days', () => {
    for (const d of grid) altDate(d, 'hebrew', true);
  });
  bench('sunset of 42 days', () => {
    for (const d of grid) sunsetOn(d, 31.778, 35.235);
  });
});
