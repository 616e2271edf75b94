// Islamic month and day of a date: the platform's Umm al-Qura calendar where
// it has one (else its plain Islamic calendar), else the arithmetic calendar.
export interface MonthDay {
  month: number;
  day: number;
}

const EPOCH = 227_015;

function startOf(year: number, month: number): number {
  return 29 * (month - 1) + Math.floor((6 * month - 1) / 11) + 354 * (year - 1) + Math.floor((3 + 11 * year) / 30) + EPOCH;
}

/** The arithmetic Islamic calendar of a fixed day number. */
export function islamicArithmetic(fixed: number): { year: number; month: number; day: number } {
  const year = Math.floor((30 * (fixed - EPOCH) + 10_646) / 10_631);
  const month = Math.floor((11 * (fixed - startOf(year, 1)) + 330) / 325);
  return { year, month, day: fixed - startOf(year, month) + 1 };
}

let formatter: Intl.DateTimeFormat | null | undefined;

function islamicFormatter(): Intl.DateTimeFormat | null {
  if (formatter !== undefined) return formatter;
  formatter = null;
  for (const cal of ['islamic-umalqura', 'islamic']) {
    try {
      const f = new Intl.DateTimeFormat(`en-u-ca-${cal}-nu-latn`, { timeZone: 'UTC', month: 'numeric', day: 'numeric' });
      if (f.resolvedOptions().calendar === cal) {
        formatter = f;
        break;
      }
    } catch {
      // try the next one
    }
  }
  return formatter;
}

/** 12:00 UTC of a fixed day's calendar date, in milliseconds. */
export function noonUtc(fixed: number): number {
  return (fixed - 719_163) * 86_400_000 + 43_200_000;
}

export function islamicMonthDay(fixed: number, useFormatter = true): MonthDay {
  const f = useFormatter ? islamicFormatter() : null;
  if (f) {
    try {
      const parts = f.formatToParts(noonUtc(fixed));
      const month = Number(parts.find((p) => p.type === 'month')?.value);
      const day = Number(parts.find((p) => p.type === 'day')?.value);
      if (Number.isInteger(month) && Number.isInteger(day) && month >= 1 && month <= 12 && day >= 1 && day <= 30) {
        return { month, day };
      }
    } catch {
      // use the arithmetic calendar
    }
  }
  const a = islamicArithmetic(fixed);
  return { month: a.month, day: a.day };
}
