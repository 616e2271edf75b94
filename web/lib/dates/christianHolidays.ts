// Western (christian, catholic) and orthodox feast days around Easter and on
// fixed dates.
import { civilOfFixed } from './days';
import { orthodoxEaster, westernEaster } from './easter';

type Rule = readonly [key: string, rule: { easter: number } | { month: number; day: number }, sets: 'both' | 'catholic' | 'christian'];

const WESTERN: readonly Rule[] = [
  ['epiphany', { month: 1, day: 6 }, 'catholic'],
  ['ashWednesday', { easter: -46 }, 'both'],
  ['palmSunday', { easter: -7 }, 'both'],
  ['holyThursday', { easter: -3 }, 'catholic'],
  ['goodFriday', { easter: -2 }, 'both'],
  ['easter', { easter: 0 }, 'both'],
  ['easterMonday', { easter: 1 }, 'christian'],
  ['ascension', { easter: 39 }, 'both'],
  ['pentecost', { easter: 49 }, 'both'],
  ['corpusChristi', { easter: 60 }, 'catholic'],
  ['assumption', { month: 8, day: 15 }, 'catholic'],
  ['allSaints', { month: 11, day: 1 }, 'catholic'],
  ['immaculate', { month: 12, day: 8 }, 'catholic'],
  ['christmasEve', { month: 12, day: 24 }, 'both'],
  ['christmas', { month: 12, day: 25 }, 'both'],
];

const ORTHODOX: ReadonlyArray<readonly [string, { easter: number } | { month: number; day: number }]> = [
  ['christmas', { month: 1, day: 7 }],
  ['theophany', { month: 1, day: 19 }],
  ['annunciation', { month: 4, day: 7 }],
  ['palmSunday', { easter: -7 }],
  ['goodFriday', { easter: -2 }],
  ['easter', { easter: 0 }],
  ['ascension', { easter: 39 }],
  ['trinity', { easter: 49 }],
  ['transfiguration', { month: 8, day: 19 }],
  ['dormition', { month: 8, day: 28 }],
];

function matches(fixed: number, easter: number, rule: Rule[1]): boolean {
  if ('easter' in rule) return fixed === easter + rule.easter;
  const { m, d } = civilOfFixed(fixed);
  return m === rule.month && d === rule.day;
}

/** Holidays of the christian or the catholic set. */
export function westernHolidays(fixed: number, set: 'christian' | 'catholic'): string[] {
  const easter = westernEaster(civilOfFixed(fixed).y);
  return WESTERN.filter(([, rule, sets]) => (sets === 'both' || sets === set) && matches(fixed, easter, rule)).map(([key]) => key);
}

export function orthodoxHolidays(fixed: number): string[] {
  const easter = orthodoxEaster(civilOfFixed(fixed).y);
  return ORTHODOX.filter(([, rule]) => matches(fixed, easter, rule)).map(([key]) => key);
}
