// Japanese national holidays: fixed days, Happy Mondays, the equinoxes, and
// the substitute and citizens' holidays derived from them. A day has one at most.
import { civilOfFixed, fixedOf, weekdayOfFixed } from './days';

export function vernalEquinoxDay(year: number): number {
  const s = year - 1980;
  return Math.floor(20.8431 + 0.242194 * s - Math.floor(s / 4));
}

export function autumnalEquinoxDay(year: number): number {
  const s = year - 1980;
  return Math.floor(23.2488 + 0.242194 * s - Math.floor(s / 4));
}

/** Day of the month of the n-th Monday. */
export function nthMonday(year: number, month: number, n: number): number {
  const first = weekdayOfFixed(fixedOf(year, month, 1));
  return 1 + ((8 - first) % 7) + 7 * (n - 1);
}

/** The holidays fixed by date or weekday, without substitute and citizens' days. */
function baseHoliday(fixed: number): string | null {
  const { y, m, d } = civilOfFixed(fixed);
  const rules: ReadonlyArray<readonly [string, number, number]> = [
    ['jpNewYear', 1, 1],
    ['comingOfAge', 1, nthMonday(y, 1, 2)],
    ['foundationDay', 2, 11],
    ['emperorBirthday', 2, 23],
    ['vernalEquinox', 3, vernalEquinoxDay(y)],
    ['showaDay', 4, 29],
    ['constitutionDay', 5, 3],
    ['greeneryDay', 5, 4],
    ['childrensDay', 5, 5],
    ['marineDay', 7, nthMonday(y, 7, 3)],
    ['mountainDay', 8, 11],
    ['respectAged', 9, nthMonday(y, 9, 3)],
    ['autumnalEquinox', 9, autumnalEquinoxDay(y)],
    ['sportsDay', 10, nthMonday(y, 10, 2)],
    ['cultureDay', 11, 3],
    ['laborThanksgiving', 11, 23],
  ];
  for (const [key, month, day] of rules) if (m === month && d === day) return key;
  return null;
}

// Both derived rules look at base holidays only, so neither depends on itself.
function isSubstitute(fixed: number): boolean {
  if (baseHoliday(fixed) || weekdayOfFixed(fixed) === 0) return false;
  let sunday = false;
  for (let back = 1; back <= 6; back++) {
    if (!baseHoliday(fixed - back)) break;
    if (weekdayOfFixed(fixed - back) === 0) sunday = true;
  }
  return sunday;
}

export function japaneseHolidays(fixed: number): string[] {
  const base = baseHoliday(fixed);
  if (base) return [base];
  if (isSubstitute(fixed)) return ['substituteHoliday'];
  if (baseHoliday(fixed - 1) && baseHoliday(fixed + 1)) return ['citizensHoliday'];
  return [];
}
