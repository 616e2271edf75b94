// A date in an alternative calendar beside the Gregorian one, through the
// platform's date formatter. Nothing is shown for a calendar it cannot format.
import { fixedDay } from './days';
import { gematria, hebrewMonthName } from './gematria';
import { hebrewFormatterMonth, hebrewFromFixed } from './hebrew';

export const ALT_CALS = {
  hebrew: 'he-u-ca-hebrew',
  chinese: 'zh-u-ca-chinese',
  islamic: 'ar-u-ca-islamic',
  japanese: 'ja-u-ca-japanese',
  persian: 'fa-u-ca-persian',
} as const;

export type AltCalendar = keyof typeof ALT_CALS;

export function isAltCalendar(value: unknown): value is AltCalendar {
  return typeof value === 'string' && Object.prototype.hasOwnProperty.call(ALT_CALS, value);
}

const supported = new Map<string, boolean>();

/** True for no calendar; otherwise whether the formatter really formats that calendar. */
export function altSupported(calendar: string | null | undefined): boolean {
  if (!calendar) return true;
  const known = supported.get(calendar);
  if (known !== undefined) return known;
  let ok = false;
  if (isAltCalendar(calendar)) {
    try {
      const resolved = new Intl.DateTimeFormat(ALT_CALS[calendar]).resolvedOptions().calendar ?? '';
      ok = calendar === 'islamic' ? resolved.includes('islamic') : resolved === calendar;
    } catch {
      ok = false;
    }
  }
  supported.set(calendar, ok);
  return ok;
}

/** Forgets the cached answers and formatters (for tests that replace the formatter). */
export function resetAltSupport(): void {
  supported.clear();
  formatters.clear();
}

// Formatters are costly to make and the calendar formats every visible day,
// so they are kept. They work in UTC on the local date's noon, which keeps a
// kept formatter right when the device's zone changes.
const formatters = new Map<string, Intl.DateTimeFormat>();

function formatterFor(tag: string, opts: Intl.DateTimeFormatOptions): Intl.DateTimeFormat {
  const key = `${tag}|${JSON.stringify(opts)}`;
  let f = formatters.get(key);
  if (!f) {
    f = new Intl.DateTimeFormat(tag, { ...opts, timeZone: 'UTC' });
    formatters.set(key, f);
  }
  return f;
}

function noonUtcOf(date: Date): Date {
  const d = new Date(0);
  d.setUTCFullYear(date.getFullYear(), date.getMonth(), date.getDate());
  d.setUTCHours(12);
  return d;
}

function part(parts: Intl.DateTimeFormatPart[], type: string): string {
  return parts.find((p) => p.type === type)?.value ?? '';
}

function hebrewMonth(date: Date, parts: Intl.DateTimeFormatPart[]): string {
  const fromParts = part(parts, 'month');
  if (fromParts && !/^\d+$/.test(fromParts)) return fromParts;
  try {
    const long = formatterFor(ALT_CALS.hebrew, { month: 'long' }).format(noonUtcOf(date));
    if (long && !/^\d+$/.test(long)) return long;
  } catch {
    // fall through to the table
  }
  const h = hebrewFromFixed(fixedDay(date));
  return hebrewMonthName(hebrewFormatterMonth(h), h.year);
}

/** The date's text in the calendar; empty when there is none, it is unsupported, or formatting fails. */
export function altDate(date: Date, calendar: string | null | undefined, dayOnly = false): string {
  if (!calendar || !isAltCalendar(calendar) || !altSupported(calendar)) return '';
  if (!(date instanceof Date) || Number.isNaN(date.getTime())) return '';
  try {
    const tag = ALT_CALS[calendar];
    const noon = noonUtcOf(date);
    if (calendar === 'hebrew') {
      const parts = formatterFor(tag, { day: 'numeric', month: 'long' }).formatToParts(noon);
      const day = parseInt(part(parts, 'day'), 10);
      const numeral = gematria(day);
      if (!numeral) return '';
      if (dayOnly) return numeral;
      const month = hebrewMonth(date, parts);
      return month ? `${numeral} \u05D1${month}` : '';
    }
    if (dayOnly) {
      return part(formatterFor(tag, { day: 'numeric' }).formatToParts(noon), 'day');
    }
    return formatterFor(tag, { day: 'numeric', month: 'short' }).format(noon);
  } catch {
    return '';
  }
}
