// Chinese festivals: the built-in table for the years it covers, the
// platform's lunar calendar where offered, and Qingming by formula.
import { civilOfFixed, fixedOf } from './days';
import { chineseMonthDay, chineseTableYear, qingmingDay, type LunarMonthDay } from './chinese';

const ORDER = ['chineseNewYearEve', 'springFestival', 'lantern', 'dragonBoat', 'qixi', 'midAutumn', 'doubleNinth', 'qingming'];

export function chineseHolidays(fixed: number, lunarOf: (fixed: number) => LunarMonthDay | null = chineseMonthDay): string[] {
  const { y } = civilOfFixed(fixed);
  const table = chineseTableYear(y);
  const found = new Set<string>();
  if (table) {
    if (fixed === table.newYear - 1) found.add('chineseNewYearEve');
    if (fixed === table.newYear) found.add('springFestival');
    if (fixed === table.newYear + 14) found.add('lantern');
  }
  const lunar = lunarOf(fixed);
  if (lunar) {
    if (!lunar.leap) {
      const md = (m: number, d: number) => lunar.month === m && lunar.day === d;
      if (!table && md(1, 1)) found.add('springFestival');
      if (!table && md(1, 15)) found.add('lantern');
      if (md(5, 5)) found.add('dragonBoat');
      if (md(7, 7)) found.add('qixi');
      if (md(8, 15)) found.add('midAutumn');
      if (md(9, 9)) found.add('doubleNinth');
    }
    if (!table) {
      const next = lunarOf(fixed + 1);
      if (next && !next.leap && next.month === 1 && next.day === 1) found.add('chineseNewYearEve');
    }
  } else if (table) {
    if (fixed === table.dragonBoat) found.add('dragonBoat');
    if (fixed === table.midAutumn) found.add('midAutumn');
  }
  if (fixed === fixedOf(y, 4, qingmingDay(y))) found.add('qingming');
  return ORDER.filter((key) => found.has(key));
}
