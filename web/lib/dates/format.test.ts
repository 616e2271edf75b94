// Dates shown on the calendar and in the journal are written as each language writes them.
import { describe, expect, it } from 'vitest';
import { fullDate, shortDate } from './format';

const MAY_8 = new Date(2026, 4, 8, 12);

describe('short and full dates', () => {
  it.each([
    ['en', '5/8', '5/8/2026'],
    ['he', '8.5', '8.5.2026'],
    ['ar', '8/5', '8/5/2026'],
    ['es', '8/5', '8/5/2026'],
    ['ja', '5/8', '2026/5/8'],
    ['ru', '08.05', '08.05.2026'],
    ['zh', '5/8', '2026/5/8'],
  ])('%s', (lang, short, full) => {
    expect(shortDate(MAY_8, lang)).toBe(short);
    expect(fullDate(MAY_8, lang)).toBe(full);
  });

  it('without a language, or with one the formatter refuses, day and month come first without leading zeros', () => {
    expect(shortDate(MAY_8)).toBe('8.5');
    expect(fullDate(MAY_8)).toBe('8.5.2026');
    expect(fullDate(new Date(2026, 11, 25, 12), 'not a language!')).toBe('25.12.2026');
  });

  it('Arabic keeps Latin digits and no direction marks', () => {
    expect(fullDate(new Date(2026, 11, 25, 12), 'ar')).toMatch(/^[0-9/]+$/);
  });
});
