// Holidays of up to two chosen sets for a day, computed by calendar
// arithmetic. The calendar asks for every visible day on every render, so
// day results are cached.
import { dayKey, fixedDay } from './days';
import { chineseHolidays } from './chineseHolidays';
import { orthodoxHolidays, westernHolidays } from './christianHolidays';
import { japaneseHolidays } from './japaneseHolidays';
import { jewishHolidays } from './jewishHolidays';
import { muslimHolidays } from './muslimHolidays';

export const HOLIDAY_SETS = ['jewish', 'christian', 'catholic', 'orthodox', 'muslim', 'chinese', 'japanese'] as const;
export type HolidaySet = (typeof HOLIDAY_SETS)[number];

/** How many sets the calendar shows at once. */
export const MAX_HOLIDAY_SETS = 2;

export interface HolidayEntry {
  set: HolidaySet;
  key: string;
}

export interface NamedHoliday {
  set: HolidaySet;
  name: string;
}

export function isHolidaySet(value: unknown): value is HolidaySet {
  return typeof value === 'string' && (HOLIDAY_SETS as readonly string[]).includes(value);
}

const RULES: Record<HolidaySet, (fixed: number) => string[]> = {
  jewish: jewishHolidays,
  christian: (f) => westernHolidays(f, 'christian'),
  catholic: (f) => westernHolidays(f, 'catholic'),
  orthodox: orthodoxHolidays,
  muslim: (f) => muslimHolidays(f),
  chinese: (f) => chineseHolidays(f),
  japanese: japaneseHolidays,
};

export function holidaySetForLang(lang: string): HolidaySet {
  switch (lang) {
    case 'he':
      return 'jewish';
    case 'es':
      return 'catholic';
    case 'ru':
      return 'orthodox';
    case 'ar':
      return 'muslim';
    case 'zh':
      return 'chinese';
    case 'ja':
      return 'japanese';
    default:
      return 'christian';
  }
}

/** The stored setting as a list of known sets, without repeats (absent or malformed: none). */
export function parseHolidaySets(value: unknown): HolidaySet[] {
  if (!Array.isArray(value)) return [];
  const out: HolidaySet[] = [];
  for (const v of value) if (isHolidaySet(v) && !out.includes(v)) out.push(v);
  return out;
}

/** The sets as the settings screen offers them: the language's default first. */
export function holidaySetChoices(lang: string): HolidaySet[] {
  const first = holidaySetForLang(lang);
  return [first, ...HOLIDAY_SETS.filter((s) => s !== first)];
}

/** Turns a set on or off; turning on a third set is refused and changes nothing. */
export function toggleHolidaySet(sets: readonly HolidaySet[], set: HolidaySet): { sets: HolidaySet[]; refused: boolean } {
  if (sets.includes(set)) return { sets: sets.filter((s) => s !== set), refused: false };
  if (sets.length >= MAX_HOLIDAY_SETS) return { sets: [...sets], refused: true };
  return { sets: [...sets, set], refused: false };
}

const cache = new Map<string, HolidayEntry[]>();
const CACHE_MAX = 3_000;

/** Holidays of the first two sets on the date's local day, in set order and rule order. */
export function holidayKeysOn(date: Date, sets: readonly unknown[] | null | undefined): HolidayEntry[] {
  if (!(date instanceof Date) || Number.isNaN(date.getTime()) || !Array.isArray(sets)) return [];
  const chosen = sets.slice(0, MAX_HOLIDAY_SETS);
  if (chosen.length === 0) return [];
  const cacheKey = `${dayKey(date)}|${chosen.map(String).join(',')}`;
  const hit = cache.get(cacheKey);
  if (hit) return hit.slice();
  const fixed = fixedDay(date);
  const out: HolidayEntry[] = [];
  for (const set of chosen) {
    if (!isHolidaySet(set)) continue;
    let keys: string[];
    try {
      keys = RULES[set](fixed);
    } catch {
      keys = [];
    }
    for (const key of keys) out.push({ set, key });
  }
  if (cache.size >= CACHE_MAX) cache.clear();
  cache.set(cacheKey, out);
  return out.slice();
}

/** The translation key of a holiday's name. */
export function holidayNameKey(key: string): string {
  return `x132v.h_${key}`;
}

export function holidaysOn(date: Date, sets: readonly unknown[] | null | undefined, translate: (key: string) => string): NamedHoliday[] {
  return holidayKeysOn(date, sets).map(({ set, key }) => ({ set, name: translate(holidayNameKey(key)) }));
}

/** Empties the day cache (after the platform's calendars change, and in tests). */
export function clearHolidayCache(): void {
  cache.clear();
}
