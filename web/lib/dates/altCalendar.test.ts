import { afterEach, describe, expect, it, vi } from 'vitest';
import { inZones } from '../testing/zones';
import { ALT_CALS, altDate, altSupported, resetAltSupport } from './altCalendar';

afterEach(() => {
  vi.restoreAllMocks();
  resetAltSupport();
});

inZones(['Asia/Jerusalem', 'Pacific/Auckland', 'America/New_York'], () => {
  it('writes the Hebrew date with a letter numeral and the month name', () => {
    const cases: Array<[Date, string, string]> = [
      [new Date(2025, 8, 23, 12), 'א׳ בתשרי', 'א׳'],
      [new Date(2025, 8, 22, 12), 'כ״ט באלול', 'כ״ט'],
      [new Date(2022, 3, 17, 12), 'ט״ז בניסן', 'ט״ז'],
      [new Date(2024, 2, 24, 12), 'י״ד באדר ב׳', 'י״ד'],
      [new Date(2025, 2, 14, 12), 'י״ד באדר', 'י״ד'],
    ];
    for (const [date, text, day] of cases) {
      expect(altDate(date, 'hebrew'), date.toDateString()).toBe(text);
      expect(altDate(date, 'hebrew', true), date.toDateString()).toBe(day);
    }
  });

  it('writes the other calendars through their locales', () => {
    const date = new Date(2025, 8, 23, 12);
    for (const cal of ['chinese', 'islamic', 'japanese', 'persian'] as const) {
      const full = altDate(date, cal);
      const expected = new Intl.DateTimeFormat(ALT_CALS[cal], { day: 'numeric', month: 'short' }).format(date);
      expect(full, cal).toBe(expected);
      expect(full.length, cal).toBeGreaterThan(0);
      const day = altDate(date, cal, true);
      expect(full, cal).toContain(day);
    }
    expect(altDate(date, 'chinese', true)).toBe('2');
    expect(altDate(date, 'persian', true)).toBe('۱');
  });
});

describe('calendar support', () => {
  it('is true without a calendar and false for calendars the formatter does not offer', () => {
    expect(altSupported(null)).toBe(true);
    expect(altSupported('')).toBe(true);
    expect(altSupported('hebrew')).toBe(true);
    expect(altSupported('islamic')).toBe(true);
    expect(altSupported('mayan')).toBe(false);
    expect(altDate(new Date(), 'mayan')).toBe('');
    expect(altDate(new Date(), null)).toBe('');
    expect(altDate(new Date(NaN), 'hebrew')).toBe('');
  });

  it('gives empty text when the formatter falls back to the Gregorian calendar, and caches the answer', () => {
    const Real = Intl.DateTimeFormat;
    const spy = vi.spyOn(Intl, 'DateTimeFormat').mockImplementation(function (locale?: string, opts?: Intl.DateTimeFormatOptions) {
      // A platform without calendar data answers every locale in the Gregorian calendar.
      return new Real(String(locale).replace(/-u-ca-.*$/, '-u-ca-gregory'), opts);
    } as unknown as typeof Intl.DateTimeFormat);
    expect(new Intl.DateTimeFormat('fa-u-ca-persian').resolvedOptions().calendar).toBe('gregory');
    expect(altSupported('persian')).toBe(false);
    expect(altDate(new Date(2025, 8, 23, 12), 'persian')).toBe('');
    expect(altDate(new Date(2025, 8, 23, 12), 'hebrew')).toBe('');
    spy.mockRestore();
    // Still cached until reset.
    expect(altSupported('persian')).toBe(false);
    resetAltSupport();
    expect(altSupported('persian')).toBe(true);
  });

  it('takes the Hebrew month from the table when the formatter gives only numbers', () => {
    const Real = Intl.DateTimeFormat;
    vi.spyOn(Intl, 'DateTimeFormat').mockImplementation(function (locale?: string, opts?: Intl.DateTimeFormatOptions) {
      const real = new Real(locale, opts);
      return {
        resolvedOptions: () => real.resolvedOptions(),
        formatToParts: (d: Date) => real.formatToParts(d).map((p) => (p.type === 'month' ? { ...p, value: '7' } : p)),
        format: () => '7',
      };
    } as unknown as typeof Intl.DateTimeFormat);
    expect(altDate(new Date(2024, 2, 24, 12), 'hebrew')).toBe('י״ד באדר ב׳');
    expect(altDate(new Date(2025, 8, 23, 12), 'hebrew')).toBe('א׳ בתשרי');
  });
});
