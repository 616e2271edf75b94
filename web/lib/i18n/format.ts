// Lists, dates, numbers and counted phrases in the conventions of the
// interface language. Texts built in code go through these rather than
// joining with ASCII commas or printing "d.m" by hand.
import { NAMESPACES } from '../../locales';
import type { NamespaceTexts, TextTree, TextValue } from '../../locales/types';
import { aliasKey, fillPlaceholders, pluralCategory } from './translate';

/** The locale handed to Intl: Traditional Chinese as used in Taiwan, Latin digits as in the tables. */
export function intlLocale(lang: string | null | undefined): string {
  const base = !lang ? 'en' : lang === 'zh' ? 'zh-Hant-TW' : lang;
  return `${base}-u-nu-latn`;
}

// The joiner ו before a digit or a Latin word takes a maqaf, not a hyphen.
const MAQAF = '\u05BE';

/** "a, b and c" in the language. */
export function joinList(lang: string | null | undefined, parts: readonly string[]): string {
  let out: string;
  try {
    out = new Intl.ListFormat(intlLocale(lang), { type: 'conjunction', style: 'long' }).format(parts);
  } catch {
    out = parts.length < 2 ? parts.join('') : `${parts.slice(0, -1).join(', ')} & ${parts[parts.length - 1]}`;
  }
  return lang === 'he' ? out.replace(/ ו-?(?=[0-9A-Za-z])/g, ` ו${MAQAF}`) : out;
}

const SERIES_COMMA: Readonly<Record<string, string>> = { ar: '، ', ja: '、', zh: '、' };

/** A compact series without a conjunction (weekdays, times): "Mon, Thu", "08:00、14:00". */
export function joinSeries(lang: string | null | undefined, parts: readonly string[]): string {
  return parts.join(SERIES_COMMA[lang ?? ''] ?? ', ');
}

/** Day and month in the order of the language: numeric "15.3", "3/15"; long "15 March", "3月15日". */
export function formatDayMonth(
  lang: string | null | undefined,
  day: number,
  month: number,
  style: 'numeric' | 'long' = 'numeric',
): string {
  // A leap year, so 29 February exists.
  const d = new Date(Date.UTC(2024, month - 1, day, 12));
  try {
    return new Intl.DateTimeFormat(intlLocale(lang), { day: 'numeric', month: style, timeZone: 'UTC' })
      .format(d)
      .replace(/\u200F/g, '');
  } catch {
    return `${day}.${month}`;
  }
}

/** Day and month in digits, in the order of the language, with a two-digit year when asked: "7.3", "3/7", "26/3/7". */
export function formatShortDate(lang: string | null | undefined, date: Date, withYear = false): string {
  const opts: Intl.DateTimeFormatOptions = { day: 'numeric', month: 'numeric', ...(withYear ? { year: '2-digit' } : {}) };
  try {
    return new Intl.DateTimeFormat(intlLocale(lang), opts).format(date).replace(/\u200F/g, '');
  } catch {
    const y = withYear ? '.' + String(date.getFullYear() % 100).padStart(2, '0') : '';
    return `${date.getDate()}.${date.getMonth() + 1}${y}`;
  }
}

const MONTHS_EN = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

/** The month's three-letter English abbreviation, which the calendar's cell and header use in every language. */
export function englishMonthShort(date: Date): string {
  return MONTHS_EN[date.getMonth()];
}

/** A whole date with month name: "15 March 2026", "2026年3月15日". */
export function formatDate(lang: string | null | undefined, date: Date, withYear = true): string {
  const opts: Intl.DateTimeFormatOptions = { day: 'numeric', month: 'long', ...(withYear ? { year: 'numeric' } : {}) };
  try {
    return new Intl.DateTimeFormat(intlLocale(lang), opts).format(date);
  } catch {
    return date.toDateString();
  }
}

export function formatNumber(lang: string | null | undefined, n: number): string {
  try {
    return new Intl.NumberFormat(intlLocale(lang)).format(n);
  } catch {
    return String(n);
  }
}

const has = (o: object, k: string) => Object.prototype.hasOwnProperty.call(o, k);

function rawValue(namespaces: Readonly<Record<string, NamespaceTexts>>, lang: string, key: string): TextValue | undefined {
  const k = aliasKey(key);
  const dot = k.indexOf('.');
  if (dot < 0 || !has(namespaces, k.slice(0, dot))) return undefined;
  const ns = namespaces[k.slice(0, dot)] as unknown as Record<string, TextTree | undefined>;
  let node: TextValue | undefined = has(ns, lang) && lang !== 'female' ? ns[lang] : undefined;
  for (const part of k.slice(dot + 1).split('.')) {
    if (node === undefined || typeof node === 'string' || !has(node, part)) return undefined;
    node = (node as TextTree)[part];
  }
  return node;
}

/**
 * The lookup picks only `one` or `other`. A plural in the tables may also
 * carry `zero`, `two`, `few` and `many` for the languages that need them
 * (ru, ar, he); this returns that form when the count's category has one.
 */
export function extraPluralForm(
  lang: string,
  key: string,
  count: number,
  namespaces: Readonly<Record<string, NamespaceTexts>> = NAMESPACES,
): string | undefined {
  const cat = pluralCategory(lang, count);
  if (cat === 'one' || cat === 'other') return undefined;
  const v = rawValue(namespaces, lang, key);
  if (typeof v !== 'object' || v === null || typeof v.other !== 'string') return undefined;
  const form = (v as Record<string, unknown>)[cat];
  return typeof form === 'string' ? form : undefined;
}

type T = (key: string, params: Record<string, string | number>) => string;

/**
 * A phrase holding a number that reads right for every count: the language's
 * own plural category from the table when it has one, else the lookup.
 */
export function countText(
  t: T,
  lang: string | null | undefined,
  key: string,
  count: number,
  params: Readonly<Record<string, string | number>> = {},
  namespaces?: Readonly<Record<string, NamespaceTexts>>,
): string {
  const all = { ...params, count };
  const form = lang ? extraPluralForm(lang, key, count, namespaces) : undefined;
  return form !== undefined ? fillPlaceholders(form, all) : t(key, all);
}
