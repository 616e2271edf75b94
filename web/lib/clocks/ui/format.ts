// Texts of the clock screen built from times: run dates, start times and UTC offsets.
import { pad2 } from '../cities';

export function hhmm(ms: number): string {
  const d = new Date(ms);
  return `${pad2(d.getHours())}:${pad2(d.getMinutes())}`;
}

export function runDate(ms: number, lang: string): string {
  try {
    return new Intl.DateTimeFormat(lang, { day: 'numeric', month: 'short', year: 'numeric' }).format(new Date(ms));
  } catch {
    return new Date(ms).toDateString();
  }
}

/** "UTC", or "UTC+9", "UTC−3", "UTC+5:30". */
export function utcLabel(minutes: number): string {
  if (!minutes) return 'UTC';
  const a = Math.abs(Math.round(minutes));
  const h = Math.floor(a / 60);
  const m = a % 60;
  return `UTC${minutes > 0 ? '+' : '\u2212'}${h}${m ? ':' + pad2(m) : ''}`;
}

/** The device's own offset from UTC, in minutes east. */
export function localUtcOffset(now: number): number {
  return -new Date(now).getTimezoneOffset();
}
