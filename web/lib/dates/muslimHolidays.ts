// Muslim holidays by Islamic day and month.
import { islamicMonthDay } from './islamic';

const RULES: ReadonlyArray<readonly [key: string, month: number, from: number, to: number]> = [
  ['islamicNewYear', 1, 1, 1],
  ['ashura', 1, 10, 10],
  ['mawlid', 3, 12, 12],
  ['israMiraj', 7, 27, 27],
  ['ramadan', 9, 1, 1],
  ['laylatAlQadr', 9, 27, 27],
  ['eidAlFitr', 10, 1, 3],
  ['arafah', 12, 9, 9],
  ['eidAlAdha', 12, 10, 13],
];

export function muslimHolidays(fixed: number, useFormatter = true): string[] {
  const { month, day } = islamicMonthDay(fixed, useFormatter);
  return RULES.filter(([, m, from, to]) => m === month && day >= from && day <= to).map(([key]) => key);
}
