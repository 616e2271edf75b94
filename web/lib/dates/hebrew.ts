// The Hebrew calendar by arithmetic of the molad. Months are numbered from
// Nisan: Nisan 1 ... Adar 12 (Adar I in a leap year), Adar II 13; Tishrei is 7.
import { isHebrewLeapYear } from './gematria';

export interface HebrewDate {
  year: number;
  month: number;
  day: number;
}

const EPOCH = -1_373_427;

function elapsedDays(year: number): number {
  const months = Math.floor((235 * year - 234) / 19);
  const parts = 12_084 + 13_753 * months;
  const days = 29 * months + Math.floor(parts / 25_920);
  return ((3 * (days + 1)) % 7 + 7) % 7 < 3 ? days + 1 : days;
}

function yearDelay(year: number): number {
  const ny0 = elapsedDays(year - 1);
  const ny1 = elapsedDays(year);
  const ny2 = elapsedDays(year + 1);
  if (ny2 - ny1 === 356) return 2;
  if (ny1 - ny0 === 382) return 1;
  return 0;
}

/** Fixed day number of 1 Tishrei of the year. */
export function hebrewNewYear(year: number): number {
  return EPOCH + elapsedDays(year) + yearDelay(year);
}

export function hebrewYearLength(year: number): number {
  return hebrewNewYear(year + 1) - hebrewNewYear(year);
}

export function hebrewMonthLength(year: number, month: number): number {
  if (month === 2 || month === 4 || month === 6 || month === 10 || month === 13) return 29;
  if (month === 12) return isHebrewLeapYear(year) ? 30 : 29;
  const rest = hebrewYearLength(year) % 10;
  if (month === 8) return rest === 5 ? 30 : 29;
  if (month === 9) return rest === 3 ? 29 : 30;
  return 30;
}

/** Months of a year in calendar order, from Tishrei. */
export function hebrewMonthsOfYear(year: number): number[] {
  const tail = isHebrewLeapYear(year) ? [12, 13] : [12];
  return [7, 8, 9, 10, 11, ...tail, 1, 2, 3, 4, 5, 6];
}

const cache = new Map<number, HebrewDate>();
const CACHE_MAX = 4_000;

export function hebrewFromFixed(fixed: number): HebrewDate {
  const hit = cache.get(fixed);
  if (hit) return hit;
  let year = Math.floor((fixed - EPOCH) / 365.2468) + 1;
  while (hebrewNewYear(year) > fixed) year--;
  while (hebrewNewYear(year + 1) <= fixed) year++;
  let rest = fixed - hebrewNewYear(year);
  let month = 7;
  for (const m of hebrewMonthsOfYear(year)) {
    const len = hebrewMonthLength(year, m);
    month = m;
    if (rest < len) break;
    rest -= len;
  }
  const result = { year, month, day: rest + 1 };
  if (cache.size >= CACHE_MAX) cache.clear();
  cache.set(fixed, result);
  return result;
}

/** Fixed day number of a Hebrew date. */
export function fixedFromHebrew(year: number, month: number, day: number): number {
  let fixed = hebrewNewYear(year);
  for (const m of hebrewMonthsOfYear(year)) {
    if (m === month) return fixed + day - 1;
    fixed += hebrewMonthLength(year, m);
  }
  return NaN;
}

/** The month number the platform formatter uses (Tishrei 1 ... Elul 13, Adar always 7). */
export function hebrewFormatterMonth(date: HebrewDate): number {
  const leap = isHebrewLeapYear(date.year);
  if (date.month >= 7 && date.month <= 11) return date.month - 6;
  if (date.month === 12) return leap ? 6 : 7;
  if (date.month === 13) return 7;
  return date.month + 7;
}
