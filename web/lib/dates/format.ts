// Short date texts and localised names, with plain fallbacks for a formatter
// that refuses the language.

export function shortDate(date: Date): string {
  return `${date.getDate()}.${date.getMonth() + 1}`;
}

export function fullDate(date: Date): string {
  return `${date.getDate()}.${date.getMonth() + 1}.${String(date.getFullYear()).padStart(4, '0')}`;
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
