// Jewish holidays by Israel's one-day rules, with the weekday moves of the
// memorial and independence days and of Tisha B'Av.
import { weekdayOfFixed } from './days';
import { hebrewFromFixed, type HebrewDate } from './hebrew';
import { isHebrewLeapYear } from './gematria';

const is = (h: HebrewDate, month: number, day: number) => h.month === month && h.day === day;

function yomHaAtzmaut(fixed: number): boolean {
  const h = hebrewFromFixed(fixed);
  if (h.month !== 2) return false;
  const wd = weekdayOfFixed(fixed);
  if (h.day === 5) return wd !== 1 && wd !== 5 && wd !== 6;
  if (h.day === 4 || h.day === 3) return wd === 4;
  if (h.day === 6) return wd === 2;
  return false;
}

export function jewishHolidays(fixed: number): string[] {
  const h = hebrewFromFixed(fixed);
  const wd = weekdayOfFixed(fixed);
  const out: string[] = [];
  if (h.month === 7 && (h.day === 1 || h.day === 2)) out.push('roshHashana');
  if (is(h, 7, 10)) out.push('yomKippur');
  if (h.month === 7 && h.day >= 15 && h.day <= 21) out.push('sukkot');
  if (is(h, 7, 22)) out.push('simchatTorah');
  for (let back = 0; back < 8; back++) {
    if (is(hebrewFromFixed(fixed - back), 9, 25)) {
      out.push('hanukkah');
      break;
    }
  }
  if (is(h, 11, 15)) out.push('tuBishvat');
  if (h.day === 14 && h.month === (isHebrewLeapYear(h.year) ? 13 : 12)) out.push('purim');
  if (h.month === 1 && h.day >= 15 && h.day <= 21) out.push('pesach');
  if (h.month === 1 && ((h.day === 27 && wd !== 5 && wd !== 0) || (h.day === 26 && wd === 4) || (h.day === 28 && wd === 1))) {
    out.push('yomHaShoah');
  }
  if (yomHaAtzmaut(fixed + 1)) out.push('yomHaZikaron');
  if (yomHaAtzmaut(fixed)) out.push('yomHaAtzmaut');
  if (is(h, 2, 18)) out.push('lagBaomer');
  if (is(h, 2, 28)) out.push('yomYerushalayim');
  if (is(h, 3, 6)) out.push('shavuot');
  if (h.month === 5 && ((h.day === 9 && wd !== 6) || (h.day === 10 && wd === 0))) out.push('tishaBeAv');
  return out;
}
