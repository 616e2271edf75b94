// Chinese lunar month and day through the platform's Chinese calendar, and
// the built-in dates of the main festivals for the years the table covers.
import { fixedOf } from './days';
import { noonUtc } from './islamic';

export interface LunarMonthDay {
  month: number;
  day: number;
  leap: boolean;
}

/** Gregorian month-day of new year, Dragon Boat and Mid-Autumn. */
export const CHINESE_TABLE: Readonly<Record<number, readonly [string, string, string]>> = {
  2024: ['02-10', '06-10', '09-17'],
  2025: ['01-29', '05-31', '10-06'],
  2026: ['02-17', '06-19', '09-25'],
  2027: ['02-06', '06-09', '09-15'],
  2028: ['01-26', '05-28', '10-03'],
  2029: ['02-13', '06-16', '09-22'],
  2030: ['02-03', '06-05', '09-12'],
};

export interface TableYear {
  newYear: number;
  dragonBoat: number;
  midAutumn: number;
}

export function chineseTableYear(year: number): TableYear | null {
  const row = CHINESE_TABLE[year];
  if (!row) return null;
  const [newYear, dragonBoat, midAutumn] = row.map((md) => fixedOf(year, +md.slice(0, 2), +md.slice(3, 5)));
  return { newYear, dragonBoat, midAutumn };
}

let formatter: Intl.DateTimeFormat | null | undefined;

function chineseFormatter(): Intl.DateTimeFormat | null {
  if (formatter !== undefined) return formatter;
  formatter = null;
  try {
    const f = new Intl.DateTimeFormat('en-u-ca-chinese-nu-latn', { timeZone: 'UTC', month: 'numeric', day: 'numeric' });
    if (f.resolvedOptions().calendar === 'chinese') formatter = f;
  } catch {
    formatter = null;
  }
  return formatter;
}

export function hasChineseCalendar(): boolean {
  return chineseFormatter() !== null;
}

/** Lunar month and day of a fixed day; null without the platform calendar. A month text with a suffix is a leap month. */
export function chineseMonthDay(fixed: number): LunarMonthDay | null {
  const f = chineseFormatter();
  if (!f) return null;
  try {
    const parts = f.formatToParts(noonUtc(fixed));
    const monthText = parts.find((p) => p.type === 'month')?.value ?? '';
    const month = parseInt(monthText, 10);
    const day = parseInt(parts.find((p) => p.type === 'day')?.value ?? '', 10);
    if (!(month >= 1 && month <= 12 && day >= 1 && day <= 30)) return null;
    return { month, day, leap: !/^\d+$/.test(monthText) };
  } catch {
    return null;
  }
}

/** Qingming's day in April. */
export function qingmingDay(year: number): number {
  const yy = ((year % 100) + 100) % 100;
  return Math.floor(0.2422 * yy + 4.81) - Math.floor(yy / 4);
}
