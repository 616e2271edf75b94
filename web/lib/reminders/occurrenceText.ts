// How an occurrence reads on the reminders screens: short weekday, day and
// month (with the year when it is another year), a middle dot and the time.
import { formatShortDate } from '../i18n/format';
import { i18n } from '../i18n/state';
import { shortWeekday } from './repeat';
import { type DueStamp, parseDue } from './stamps';

const HEBREW_DAYS = ['יום א׳', 'יום ב׳', 'יום ג׳', 'יום ד׳', 'יום ה׳', 'יום ו׳', 'שבת'];
const pad2 = (n: number) => (n < 10 ? '0' : '') + n;

export function weekdayShort(wd: number, lang: string): string {
  return lang === 'he' ? HEBREW_DAYS[wd] : shortWeekday(wd, lang);
}

export function dayMonth(d: Date, now: Date, lang: string = i18n.language): string {
  return formatShortDate(lang, d, d.getFullYear() !== now.getFullYear());
}

export function occurrenceText(s: DueStamp, lang: string, now: Date = new Date()): string {
  const d = parseDue(s);
  if (!d) return '';
  return `${weekdayShort(d.getDay(), lang)} ${dayMonth(d, now, lang)} \u00b7 ${pad2(d.getHours())}:${pad2(d.getMinutes())}`;
}
