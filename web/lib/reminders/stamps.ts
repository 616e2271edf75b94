// Local wall-clock stamps ("YYYY-MM-DDTHH:MM") and day texts ("YYYY-MM-DD").
// Calendar arithmetic is done on day numbers, never on milliseconds, so that
// summer-time changes cannot move an hour or skip a day.

export type DueStamp = string;
export type DayText = string;

const STAMP_RE = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})$/;
const DAY_RE = /^(\d{4})-(\d{2})-(\d{2})/;
export const TIME_RE = /^([01]\d|2[0-3]):([0-5]\d)$/;

const pad2 = (n: number) => (n < 10 ? '0' : '') + n;
const pad4 = (n: number) => String(n).padStart(4, '0');

/** Days since 1970-01-01 of a civil date (proleptic Gregorian). */
export function daysFromCivil(y: number, m: number, d: number): number {
  y -= m <= 2 ? 1 : 0;
  const era = Math.floor(y / 400);
  const yoe = y - era * 400;
  const mp = (m + 9) % 12;
  const doy = Math.floor((153 * mp + 2) / 5) + d - 1;
  const doe = yoe * 365 + Math.floor(yoe / 4) - Math.floor(yoe / 100) + doy;
  return era * 146097 + doe - 719468;
}

export function civilFromDays(z: number): { y: number; m: number; d: number } {
  z += 719468;
  const era = Math.floor(z / 146097);
  const doe = z - era * 146097;
  const yoe = Math.floor((doe - Math.floor(doe / 1460) + Math.floor(doe / 36524) - Math.floor(doe / 146096)) / 365);
  const doy = doe - (365 * yoe + Math.floor(yoe / 4) - Math.floor(yoe / 100));
  const mp = Math.floor((5 * doy + 2) / 153);
  const d = doy - Math.floor((153 * mp + 2) / 5) + 1;
  const m = mp < 10 ? mp + 3 : mp - 9;
  return { y: yoe + era * 400 + (m <= 2 ? 1 : 0), m, d };
}

export function daysInMonth(y: number, m: number): number {
  return daysFromCivil(m === 12 ? y + 1 : y, m === 12 ? 1 : m + 1, 1) - daysFromCivil(y, m, 1);
}

export function dayTextOf(idx: number): DayText {
  const { y, m, d } = civilFromDays(idx);
  return `${pad4(y)}-${pad2(m)}-${pad2(d)}`;
}

/** Day number of the first ten characters of a stamp or day text; NaN when malformed. */
export function dayIndex(text: string): number {
  const m = DAY_RE.exec(text ?? '');
  if (!m) return NaN;
  return daysFromCivil(+m[1], +m[2], +m[3]);
}

/** 0 = Sunday. */
export function weekdayOfIndex(idx: number): number {
  return (((idx + 4) % 7) + 7) % 7;
}

export function addDaysToDay(day: DayText, n: number): DayText {
  return dayTextOf(dayIndex(day) + n);
}

/** The day text of a date's local calendar date. */
export function dayStr(date: Date): DayText {
  return `${pad4(date.getFullYear())}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
}

/** The stamp of a date's local time (seconds dropped). */
export function stamp(date: Date): DueStamp {
  return `${dayStr(date)}T${pad2(date.getHours())}:${pad2(date.getMinutes())}`;
}

export const makeDue = stamp;

/** Local date-time at second 0, or null unless the whole text is a stamp. */
export function parseDue(text: unknown): Date | null {
  if (typeof text !== 'string') return null;
  const m = STAMP_RE.exec(text);
  if (!m) return null;
  const [y, mo, d, h, mi] = [+m[1], +m[2], +m[3], +m[4], +m[5]];
  if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59) return null;
  const dt = new Date(y, mo - 1, d, h, mi, 0, 0);
  if (y < 100) dt.setFullYear(y);
  return dt;
}

/** Local midnight of the first ten characters of a stamp or day text. */
export function parseDay(text: string): Date | null {
  const m = DAY_RE.exec(text ?? '');
  if (!m) return null;
  const dt = new Date(+m[1], +m[2] - 1, +m[3], 0, 0, 0, 0);
  if (+m[1] < 100) dt.setFullYear(+m[1]);
  return dt;
}

/** Local date-time of a day at a given "HH:MM" (calendar arithmetic, not ms). */
export function atLocal(day: DayText, time: string): Date {
  const [y, mo, d] = day.split('-').map(Number);
  const [h, mi] = time.split(':').map(Number);
  const dt = new Date(y, mo - 1, d, h, mi, 0, 0);
  if (y < 100) dt.setFullYear(y);
  return dt;
}

/** Local date-time a number of calendar days away at the same wall-clock time. */
export function shiftDays(date: Date, n: number): Date {
  const r = new Date(date.getFullYear(), date.getMonth(), date.getDate() + n, date.getHours(), date.getMinutes(), date.getSeconds(), 0);
  return r;
}

export function timeOfStamp(s: DueStamp): string {
  return s.slice(11, 16);
}
