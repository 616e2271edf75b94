import { describe, expect, it } from 'vitest';
import { firstCustomValue } from './AlertOptionsList';
import { cleanField, fullDateLabel, monthCells, weekdayInitials } from './DateTimePicker';

describe('the date-time picker', () => {
  it.each([
    // year, month (0-based), first weekday, blanks before the 1st, cells
    [2026, 1, 0, 0, 28], // February 2026 starts on a Sunday
    [2026, 1, 1, 6, 35],
    [2026, 5, 6, 2, 35], // June 2026 starts on a Monday
    [2024, 1, 0, 4, 35], // leap February
  ])('%i-%i with weeks from %i: %i blanks, %i cells', (y, m, first, blanks, cells) => {
    const got = monthCells(y, m, first);
    expect(got.findIndex((d) => d !== null)).toBe(blanks);
    expect(got).toHaveLength(cells);
    expect(got.filter(Boolean).at(-1)!.getDate()).toBe(new Date(y, m + 1, 0).getDate());
  });

  it.each([
    ['7', 23, '7'],
    ['24', 23, '23'],
    ['99', 59, '59'],
    ['1a2', 59, '12'],
    ['', 23, ''],
    ['123', 59, '12'],
  ])('field %j (max %i) reads %j', (text, max, want) => {
    expect(cleanField(text, max)).toBe(want);
  });

  it.each([
    // chosen, now, first value of the small picker
    [new Date(2026, 5, 20, 10, 0), new Date(2026, 5, 10, 14, 20), new Date(2026, 5, 19, 10, 0)],
    [new Date(2026, 5, 10, 18, 0), new Date(2026, 5, 10, 14, 20), new Date(2026, 5, 10, 15, 0)],
    [new Date(2026, 5, 10, 14, 40), new Date(2026, 5, 10, 14, 20), new Date(2026, 5, 10, 14, 40)],
  ])('a custom time for %s at %s starts at %s', (chosen, now, want) => {
    expect(firstCustomValue(chosen, now).getTime()).toBe(want.getTime());
  });
});

describe('the picker\'s dates and weekday heads', () => {
  const MAY_8 = new Date(2026, 4, 8, 12);
  it.each([
    ['en', 'May 8, 2026', 'SMTWTFS'],
    ['he', '8 במאי 2026', 'א׳ב׳ג׳ד׳ה׳ו׳ש׳'],
    ['ar', '8 مايو 2026', 'حنثرخجس'],
    ['es', '8 de mayo de 2026', 'DLMXJVS'],
    ['ja', '2026年5月8日', '日月火水木金土'],
    ['ru', '8 мая 2026 г.', 'ВПВСЧПС'],
    ['zh', '2026年5月8日', '日一二三四五六'],
  ])('%s', (lang, day, heads) => {
    expect(fullDateLabel(MAY_8, lang)).toBe(day);
    expect(weekdayInitials(0, lang).join('')).toBe(heads);
  });

  it('a language the formatter refuses gets digits, not English letters', () => {
    expect(fullDateLabel(MAY_8, 'not a language!')).toBe('8.5.2026');
    expect(weekdayInitials(1, 'not a language!')).toEqual(['2', '3', '4', '5', '6', '7', '1']);
  });
});
