import { describe, expect, it } from 'vitest';
import { fixedOf } from './days';
import { fixedFromHebrew, hebrewFormatterMonth, hebrewFromFixed, hebrewMonthLength, hebrewNewYear } from './hebrew';
import { noonUtc } from './islamic';

// The platform's Hebrew calendar serves as the oracle for the arithmetic.
const oracle = new Intl.DateTimeFormat('en-u-ca-hebrew-nu-latn', { timeZone: 'UTC', year: 'numeric', month: 'long', day: 'numeric' });
const MONTH_BY_NAME: Record<string, number> = {
  Nisan: 1, Iyar: 2, Sivan: 3, Tamuz: 4, Av: 5, Elul: 6, Tishri: 7, Heshvan: 8, Kislev: 9, Tevet: 10, Shevat: 11, 'Adar I': 12, Adar: 12, 'Adar II': 13,
};

function intlHebrew(fixed: number) {
  const parts = oracle.formatToParts(noonUtc(fixed));
  const get = (t: string) => parts.find((p) => p.type === t)?.value ?? '';
  return { year: Number(get('year')), month: MONTH_BY_NAME[get('month')], day: Number(get('day')) };
}

describe('Hebrew calendar arithmetic', () => {
  it('agrees with the platform calendar on every day from 1990 to 2060', () => {
    const from = fixedOf(1990, 1, 1);
    const to = fixedOf(2060, 12, 31);
    const wrong: number[] = [];
    for (let f = from; f <= to; f++) {
      const mine = hebrewFromFixed(f);
      const theirs = intlHebrew(f);
      if (mine.year !== theirs.year || mine.month !== theirs.month || mine.day !== theirs.day) wrong.push(f);
    }
    expect(wrong.slice(0, 5)).toEqual([]);
  });

  it('places known new years and gives the year lengths their month lengths', () => {
    const cases: Array<[number, string]> = [
      [5785, '2024-10-03'],
      [5786, '2025-09-23'],
      [5787, '2026-09-12'],
      [5784, '2023-09-16'],
    ];
    for (const [year, day] of cases) {
      const [y, m, d] = day.split('-').map(Number);
      expect(hebrewNewYear(year), String(year)).toBe(fixedOf(y, m, d));
    }
    for (let year = 5700; year < 5900; year++) {
      let sum = 0;
      for (let m = 1; m <= 13; m++) if (m !== 13 || (7 * year + 1) % 19 < 7) sum += hebrewMonthLength(year, m);
      expect(sum, String(year)).toBe(hebrewNewYear(year + 1) - hebrewNewYear(year));
    }
  });

  it('turns Hebrew dates back into fixed days', () => {
    expect(fixedFromHebrew(5786, 7, 1)).toBe(fixedOf(2025, 9, 23));
    expect(fixedFromHebrew(5782, 1, 16)).toBe(fixedOf(2022, 4, 17));
    expect(fixedFromHebrew(5784, 13, 14)).toBe(fixedOf(2024, 3, 24));
    expect(fixedFromHebrew(5785, 13, 1)).toBeNaN();
  });

  it('numbers months the way the platform formatter does', () => {
    const cases: Array<[number, number, number]> = [
      [5785, 7, 1], [5785, 11, 5], [5785, 12, 7], [5784, 12, 6], [5784, 13, 7], [5785, 1, 8], [5785, 6, 13],
    ];
    for (const [year, month, num] of cases) expect(hebrewFormatterMonth({ year, month, day: 1 }), `${year}/${month}`).toBe(num);
  });
});
