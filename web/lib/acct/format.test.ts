import { describe, expect, it } from 'vitest';
import { fmtDay, fmtMoney } from './format';

describe('country formats', () => {
  it.each([
    ['GB', 'en', '2026-05-04', '04/05/2026'],
    ['US', 'en', '2026-05-04', '05/04/2026'],
    ['IL', 'he', '2026-05-04', '04.05.2026'],
  ])('a day in %s read in %s', (country, lang, iso, shown) => {
    expect(fmtDay(iso, country, lang)).toBe(shown);
  });

  it.each([
    ['GB', 'en', 1234.5, 'GBP', '£1,234.50'],
    ['US', 'en', -20, 'USD', '-$20.00'],
    ['GB', 'he', 10, 'GBP', /10\.00/],
  ])('an amount in %s read in %s', (country, lang, n, cur, shown) => {
    const s = fmtMoney(n as number, cur as string, country as string, lang as string);
    if (shown instanceof RegExp) expect(s).toMatch(shown);
    else expect(s).toBe(shown);
  });

  it('leaves text that is no day, and a missing amount, as nothing to format', () => {
    expect(fmtDay('soon', 'GB', 'en')).toBe('soon');
    expect(fmtMoney(undefined, 'GBP', 'GB', 'en')).toBe('');
  });
});
