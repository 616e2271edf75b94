// Local calendar days. Every day is anchored at 12:00 local time, so adding
// days never slips across a summer-time change into the wrong date.
import { civilFromDays, dayStr } from '../reminders/stamps';

/** Local date-time; years 0..99 are kept as they are (the Date constructor maps them to 19xx). */
export function localAt(y: number, m0: number, d: number, h = 12, mi = 0, s = 0): Date {
  const dt = new Date(y, m0, d, h, mi, s, 0);
  if (y >= 0 && y < 100) dt.setFullYear(y, m0, d);
  return dt;
}

/** "YYYY-MM-DD" of the local date. */
export function dayKey(date: Date): string {
  return dayStr(date);
}

export function sameDay(a: Date, b: Date): boolean {
  return dayKey(a) === dayKey(b);
}

export function startOfDay(date: Date): Date {
  return localAt(date.getFullYear(), date.getMonth(), date.getDate());
}

export function addDays(date: Date, n: number): Date {
  return localAt(date.getFullYear(), date.getMonth(), date.getDate() + n);
}

export function monthStart(date: Date): Date {
  return localAt(date.getFullYear(), date.getMonth(), 1);
}

export function addMonths(date: Date, n: number): Date {
  return localAt(date.getFullYear(), date.getMonth() + n, 1);
}

/** The day of the date's week that falls on firstDay (0 = Sunday ... 6). */
export function weekStart(date: Date, firstDay: number): Date {
  const first = ((Math.trunc(firstDay) % 7) + 7) % 7 || 0;
  return addDays(date, -((date.getDay() - first + 7) % 7));
}

export function defaultWeekStart(lang: string): number {
  return lang === 'he' || lang === 'ar' || lang === 'en' ? 0 : 1;
}

const pad2 = (n: number) => (n < 10 ? '0' : '') + n;

/** "HH:MM" of a timed moment that falls on the given day; empty for all-day events or other days. */
export function eventTimeOn(key: string, ms: number, allDay: boolean): string {
  if (allDay || typeof ms !== 'number' || !Number.isFinite(ms)) return '';
  const at = new Date(ms);
  if (dayKey(at) !== key) return '';
  return `${pad2(at.getHours())}:${pad2(at.getMinutes())}`;
}

/**
 * Fixed day number of the local date (1 January of year 1 is day 1, 1970-01-01 is 719,163).
 * Taken from the local year, month and day through Date.UTC: rounding local-midnight
 * milliseconds would give the previous day in zones more than 12 hours east of UTC.
 */
export function fixedDay(date: Date): number {
  return fixedOf(date.getFullYear(), date.getMonth() + 1, date.getDate());
}

export function fixedOf(y: number, m: number, d: number): number {
  const ms = Date.UTC(2000, m - 1, d);
  const utc = new Date(ms);
  utc.setUTCFullYear(y, m - 1, d);
  return Math.round(utc.getTime() / 86_400_000) + 719_163;
}

/** The local date (at 12:00) of a fixed day number. */
export function dateOfFixed(fixed: number): Date {
  const utc = new Date((fixed - 719_163) * 86_400_000);
  return localAt(utc.getUTCFullYear(), utc.getUTCMonth(), utc.getUTCDate());
}

/** 0 = Sunday. */
export function weekdayOfFixed(fixed: number): number {
  return (((fixed % 7) + 7) % 7);
}

/** Gregorian year, month (1..12) and day of a fixed day number. */
export function civilOfFixed(fixed: number): { y: number; m: number; d: number } {
  return civilFromDays(fixed - 719_163);
}
