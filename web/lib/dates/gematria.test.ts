import { describe, expect, it } from 'vitest';
import { gematria, hebrewMonthName, isHebrewLeapYear } from './gematria';

describe('Hebrew numerals', () => {
  it('writes numbers with geresh and gershayim', () => {
    const cases: Array<[number, string]> = [
      [1, 'א׳'],
      [5, 'ה׳'],
      [10, 'י׳'],
      [11, 'י״א'],
      [15, 'ט״ו'],
      [16, 'ט״ז'],
      [22, 'כ״ב'],
      [29, 'כ״ט'],
      [30, 'ל׳'],
      [100, 'ק׳'],
      [786, 'תשפ״ו'],
      [499, 'תצ״ט'],
      // Greedy all the way: 5,786 is fourteen 400s, then 100, 80 and 6.
      [5786, 'ת'.repeat(14) + 'קפ״ו'],
    ];
    for (const [n, text] of cases) expect(gematria(n), String(n)).toBe(text);
  });

  it('gives nothing for numbers it cannot write', () => {
    for (const n of [0, -3, 1.5, NaN]) expect(gematria(n), String(n)).toBe('');
  });
});

describe('Hebrew month fallback names', () => {
  it('names Adar II in leap years only', () => {
    expect(isHebrewLeapYear(5784)).toBe(true);
    expect(isHebrewLeapYear(5785)).toBe(false);
    expect(isHebrewLeapYear(5787)).toBe(true);
    expect(hebrewMonthName(7, 5784)).toBe('אדר ב׳');
    expect(hebrewMonthName(7, 5785)).toBe('אדר');
    expect(hebrewMonthName(6, 5784)).toBe('אדר א׳');
    expect(hebrewMonthName(1, 5785)).toBe('תשרי');
    expect(hebrewMonthName(13, 5785)).toBe('אלול');
    expect(hebrewMonthName(14, 5785)).toBe('');
  });
});
