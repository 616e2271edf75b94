import { describe, expect, it } from 'vitest';
import { fullDate, intlLang, monthTitle, shortDate, weekdayName } from './format';

describe('date texts', () => {
  it('writes short and full dates without leading zeros', () => {
    expect(shortDate(new Date(2026, 2, 5, 12))).toBe('5.3');
    expect(fullDate(new Date(2026, 2, 5, 12))).toBe('5.3.2026');
    expect(fullDate(new Date(2026, 11, 31, 12))).toBe('31.12.2026');
  });

  it('formats Chinese as Traditional and other languages as they are', () => {
    expect(intlLang('zh')).toBe('zh-TW');
    expect(intlLang('he')).toBe('he');
    expect(intlLang('en')).toBe('en');
  });

  it('names weekdays in the language, with the weekday number when formatting fails', () => {
    const sunday = new Date(2026, 2, 29, 12);
    expect(weekdayName(sunday, 'en')).toBe('Sunday');
    expect(weekdayName(sunday, 'en', 'short')).toBe('Sun');
    expect(weekdayName(sunday, 'he')).toBe('יום ראשון');
    expect(weekdayName(sunday, 'zh')).toBe('星期日');
    expect(weekdayName(sunday, '!!')).toBe('1');
    expect(weekdayName(new Date(2026, 3, 4, 12), '!!')).toBe('7');
  });

  it('titles a month with its name and year, with "M/YYYY" when formatting fails', () => {
    expect(monthTitle(new Date(2026, 2, 5, 12), 'en')).toBe('March 2026');
    expect(monthTitle(new Date(2026, 2, 5, 12), '!!')).toBe('3/2026');
  });
});
