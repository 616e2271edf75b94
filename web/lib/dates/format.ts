// Short date texts and localised names, with plain fallbacks for a formatter
// that refuses the language.

// Day and month (and year) in digits, in the order and separators of the
// language; Latin digits, as the text tables use them.
function numericDate(date: Date, lang: string, withYear: boolean): string | null {
  try {
    const opts: Intl.DateTimeFormatOptions = { day: 'numeric', month: 'numeric', ...(withYear ? { year: 'numeric' } : {}) };
    return new Intl.DateTimeFormat(`${intlLang(lang)}-u-nu-latn`, opts).format(date).replace(/[\u200E\u200F]/g, '');
  } catch {
    return null;
  }
}

/** Day and month: "8.5" without a language; with one, as it writes them ("5/8", "8.5"). */
export function shortDate(date: Date, lang?: string): string {
  return (lang && numericDate(date, lang, false)) || `${date.getDate()}.${date.getMonth() + 1}`;
}

/** Day, month and four-digit year: "8.5.2026" without a language; with one, as it writes them ("5/8/2026", "2026/5/8"). */
export function fullDate(date: Date, lang?: string): string {
  return (lang && numericDate(date, lang, true)) || `${date.getDate()}.${date.getMonth() + 1}.${String(date.getFullYear()).padStart(4, '0')}`;
}

/** Locale for date formatting: the interface's Chinese is Traditional. */
export function intlLang(lang: string): string {
  return lang === 'zh' ? 'zh-TW' : lang;
}

export type WeekdayStyle = 'long' | 'short' | 'narrow';

/** Weekday name; the weekday number 1..7 (Sunday 1) when formatting fails. */
export function weekdayName(date: Date, lang: string, style: WeekdayStyle = 'long'): string {
  try {
    return new Intl.DateTimeFormat(intlLang(lang), { weekday: style }).format(date);
  } catch {
    return String(date.getDay() + 1);
  }
}

/** Month name and year; "M/YYYY" when formatting fails. */
export function monthTitle(date: Date, locale: string): string {
  try {
    return new Intl.DateTimeFormat(locale, { month: 'long', year: 'numeric' }).format(date);
  } catch {
    return `${date.getMonth() + 1}/${date.getFullYear()}`;
  }
}
