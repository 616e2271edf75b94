import { describe, expect, it } from 'vitest';
import { DST_ZONES, inZones } from '../testing/zones';
import {
  addDays,
  addMonths,
  dateOfFixed,
  dayKey,
  defaultWeekStart,
  eventTimeOn,
  fixedDay,
  fixedOf,
  monthStart,
  sameDay,
  startOfDay,
  weekStart,
} from './days';

const at = (y: number, m: number, d: number, h = 12, mi = 0) => new Date(y, m - 1, d, h, mi);
const noonParts = (d: Date) => [dayKey(d), d.getHours(), d.getMinutes()];

inZones([...DST_ZONES, 'UTC'], () => {
  it('keys a date by its local calendar day', () => {
    expect(dayKey(at(2026, 3, 5, 0, 0))).toBe('2026-03-05');
    expect(dayKey(at(2026, 12, 31, 23, 59))).toBe('2026-12-31');
    expect(sameDay(at(2026, 7, 1, 0, 1), at(2026, 7, 1, 23, 59))).toBe(true);
    expect(sameDay(at(2026, 7, 1, 23, 59), at(2026, 7, 2, 0, 0))).toBe(false);
  });

  it('adds days across every summer-time change and lands at 12:00 of the next calendar day', () => {
    // The change days of the zones under test, in both directions.
    const cases: Array<[Date, number, string]> = [
      [at(2026, 3, 26, 23, 30), 1, '2026-03-27'], // Jerusalem spring
      [at(2026, 3, 28, 0, 15), 1, '2026-03-29'], // Europe spring
      [at(2026, 3, 7, 22, 0), 1, '2026-03-08'], // New York spring
      [at(2026, 4, 4, 1, 0), 1, '2026-04-05'], // Auckland autumn
      [at(2026, 9, 26, 3, 0), 1, '2026-09-27'], // Auckland spring
      [at(2026, 10, 24, 23, 0), 1, '2026-10-25'], // Europe, Jerusalem autumn
      [at(2026, 11, 1, 0, 30), -1, '2026-10-31'],
      [at(2026, 1, 31, 18), 30, '2026-03-02'],
      [at(2024, 2, 28), 1, '2024-02-29'],
      [at(2026, 12, 31), 1, '2027-01-01'],
    ];
    for (const [from, n, key] of cases) expect(noonParts(addDays(from, n)), `${dayKey(from)} + ${n}`).toEqual([key, 12, 0]);
    let d = at(2026, 1, 1);
    for (let i = 0; i < 365; i++) d = addDays(d, 1);
    expect(noonParts(d)).toEqual(['2027-01-01', 12, 0]);
  });

  it('anchors start of day, month starts and month steps at 12:00', () => {
    expect(noonParts(startOfDay(at(2026, 3, 29, 0, 30)))).toEqual(['2026-03-29', 12, 0]);
    expect(noonParts(monthStart(at(2026, 3, 31, 23, 30)))).toEqual(['2026-03-01', 12, 0]);
    expect(noonParts(addMonths(at(2026, 1, 31), 1))).toEqual(['2026-02-01', 12, 0]);
    expect(noonParts(addMonths(at(2026, 11, 15), 3))).toEqual(['2027-02-01', 12, 0]);
    expect(noonParts(addMonths(at(2026, 1, 15), -1))).toEqual(['2025-12-01', 12, 0]);
  });

  it('finds the start of the week for each first weekday', () => {
    // 2026-03-29 is a Sunday; 2026-04-01 a Wednesday.
    const cases: Array<[Date, number, string]> = [
      [at(2026, 3, 29), 1, '2026-03-23'],
      [at(2026, 3, 29), 0, '2026-03-29'],
      [at(2026, 3, 29), 6, '2026-03-28'],
      [at(2026, 4, 1), 0, '2026-03-29'],
      [at(2026, 4, 1), 1, '2026-03-30'],
      [at(2026, 4, 1), 6, '2026-03-28'],
      [at(2026, 4, 4, 23, 30), 6, '2026-04-04'],
    ];
    for (const [date, first, key] of cases) expect(noonParts(weekStart(date, first)), `${dayKey(date)} from ${first}`).toEqual([key, 12, 0]);
  });

  it('counts fixed day numbers from the local date, also far east of UTC', () => {
    expect(fixedDay(at(1970, 1, 1, 0, 0))).toBe(719_163);
    expect(fixedDay(at(1970, 1, 1, 23, 59))).toBe(719_163);
    expect(fixedDay(at(2026, 1, 15, 0, 30))).toBe(fixedOf(2026, 1, 15));
    expect(fixedOf(1, 1, 1)).toBe(1);
    expect(fixedOf(2026, 12, 26) - fixedOf(2026, 1, 1)).toBe(359);
    expect(dayKey(dateOfFixed(fixedOf(2026, 3, 29)))).toBe('2026-03-29');
  });

  it('gives an event time only for timed moments on that day', () => {
    const ms = at(2026, 3, 29, 9, 5).getTime();
    expect(eventTimeOn('2026-03-29', ms, false)).toBe('09:05');
    expect(eventTimeOn('2026-03-29', ms, true)).toBe('');
    expect(eventTimeOn('2026-03-30', ms, false)).toBe('');
    expect(eventTimeOn('2026-03-29', NaN, false)).toBe('');
  });
});

describe('default week start', () => {
  it('is Sunday for he, ar and en and Monday otherwise', () => {
    const cases: Array<[string, number]> = [['he', 0], ['ar', 0], ['en', 0], ['es', 1], ['ja', 1], ['ru', 1], ['zh', 1], ['fr', 1]];
    for (const [lang, day] of cases) expect(defaultWeekStart(lang), lang).toBe(day);
  });
});
