// Easter Sunday by the Gregorian and the Julian computus, as fixed day numbers.
import { fixedOf } from './days';

/** Western Easter (anonymous Gregorian computus). */
export function westernEaster(year: number): number {
  const a = year % 19;
  const b = Math.floor(year / 100);
  const c = year % 100;
  const d = Math.floor(b / 4);
  const e = b % 4;
  const f = Math.floor((b + 8) / 25);
  const g = Math.floor((b - f + 1) / 3);
  const h = (19 * a + b - d - g + 15) % 30;
  const i = Math.floor(c / 4);
  const k = c % 4;
  const l = (32 + 2 * e + 2 * i - h - k) % 7;
  const m = Math.floor((a + 11 * h + 22 * l) / 451);
  const month = Math.floor((h + l - 7 * m + 114) / 31);
  const day = ((h + l - 7 * m + 114) % 31) + 1;
  return fixedOf(year, month, day);
}

/**
 * Orthodox Easter: the Julian computus, moved 13 days onto the Gregorian
 * calendar (right for 1900..2099). The 13 days are added to the date, not to
 * the day of the month, which would give dates such as 43 March.
 */
export function orthodoxEaster(year: number): number {
  const d = (19 * (year % 19) + 15) % 30;
  const e = (((2 * (year % 4) + 4 * (year % 7) - d + 34) % 7) + 7) % 7;
  const month = Math.floor((d + e + 114) / 31);
  const day = ((d + e + 114) % 31) + 1;
  return fixedOf(year, month, day) + 13;
}
