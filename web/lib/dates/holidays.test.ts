import { describe, expect, it } from 'vitest';
import { DST_ZONES, inZones } from '../testing/zones';
import { fixedOf } from './days';
import { orthodoxEaster, westernEaster } from './easter';
import { chineseHolidays } from './chineseHolidays';
import { islamicArithmetic } from './islamic';
import { muslimHolidays } from './muslimHolidays';
import {
  clearHolidayCache,
  holidayKeysOn,
  holidaySetChoices,
  holidaySetForLang,
  holidaysOn,
  HOLIDAY_SETS,
  parseHolidaySets,
  toggleHolidaySet,
  type HolidaySet,
} from './holidays';
import { noonUtc } from './islamic';

const local = (day: string, h = 12) => {
  const [y, m, d] = day.split('-').map(Number);
  return new Date(y, m - 1, d, h);
};
const keysOn = (set: HolidaySet, day: string, h = 12) => holidayKeysOn(local(day, h), [set]).map((e) => e.key);

/** Every day of the year that carries the key, as "MM-DD". */
function daysWith(set: HolidaySet, key: string, year: number): string[] {
  const out: string[] = [];
  for (let d = new Date(year, 0, 1, 12); d.getFullYear() === year; d = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1, 12)) {
    if (holidayKeysOn(d, [set]).some((e) => e.key === key)) out.push(`${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`);
  }
  return out;
}

const ymd = (fixed: number) => new Date((fixed - 719_163) * 86_400_000).toISOString().slice(0, 10);

describe('Easter', () => {
  it('falls on the published Sundays, west and east', () => {
    const cases: Array<[number, string, string]> = [
      [2000, '2000-04-23', '2000-04-30'],
      [2019, '2019-04-21', '2019-04-28'],
      [2021, '2021-04-04', '2021-05-02'],
      [2023, '2023-04-09', '2023-04-16'],
      [2024, '2024-03-31', '2024-05-05'],
      [2025, '2025-04-20', '2025-04-20'],
      [2026, '2026-04-05', '2026-04-12'],
      [2027, '2027-03-28', '2027-05-02'],
      [2038, '2038-04-25', '2038-04-25'],
    ];
    for (const [year, west, east] of cases) {
      expect(ymd(westernEaster(year)), `west ${year}`).toBe(west);
      expect(ymd(orthodoxEaster(year)), `east ${year}`).toBe(east);
    }
  });
});

inZones([...DST_ZONES, 'UTC'], () => {
  it('marks the Jewish holidays on their published days, with Israel’s weekday moves', () => {
    const cases: Array<[string, number, string[]]> = [
      ['roshHashana', 2025, ['09-23', '09-24']],
      ['yomKippur', 2025, ['10-02']],
      ['sukkot', 2025, ['10-07', '10-08', '10-09', '10-10', '10-11', '10-12', '10-13']],
      ['simchatTorah', 2025, ['10-14']],
      ['hanukkah', 2025, ['01-01', '01-02', '12-15', '12-16', '12-17', '12-18', '12-19', '12-20', '12-21', '12-22']],
      ['hanukkah', 2024, ['12-26', '12-27', '12-28', '12-29', '12-30', '12-31']],
      ['tuBishvat', 2025, ['02-13']],
      ['purim', 2025, ['03-14']],
      ['purim', 2024, ['03-24']], // a leap year: 14 Adar II
      ['pesach', 2025, ['04-13', '04-14', '04-15', '04-16', '04-17', '04-18', '04-19']],
      ['yomHaShoah', 2025, ['04-24']], // 27 Nisan is a Friday
      ['yomHaShoah', 2024, ['05-06']], // 27 Nisan is a Sunday
      ['yomHaShoah', 2026, ['04-14']],
      ['yomHaAtzmaut', 2022, ['05-05']], // 5 Iyar is a Friday
      ['yomHaZikaron', 2022, ['05-04']],
      ['yomHaAtzmaut', 2025, ['05-01']], // 5 Iyar is a Saturday
      ['yomHaZikaron', 2025, ['04-30']],
      ['yomHaAtzmaut', 2024, ['05-14']], // 5 Iyar is a Monday
      ['yomHaZikaron', 2024, ['05-13']],
      ['yomHaAtzmaut', 2026, ['04-22']],
      ['lagBaomer', 2025, ['05-16']],
      ['yomYerushalayim', 2025, ['05-26']],
      ['shavuot', 2025, ['06-02']],
      ['tishaBeAv', 2022, ['08-07']], // 9 Av is a Saturday
      ['tishaBeAv', 2025, ['08-03']],
    ];
    for (const [key, year, days] of cases) expect(daysWith('jewish', key, year), `${key} ${year}`).toEqual(days);
  });

  it('lists sets in order and holidays in rule order', () => {
    expect(holidayKeysOn(local('2022-04-17'), ['jewish', 'christian'])).toEqual([
      { set: 'jewish', key: 'pesach' },
      { set: 'christian', key: 'easter' },
    ]);
    expect(holidayKeysOn(local('2022-04-17'), ['christian', 'jewish']).map((e) => e.set)).toEqual(['christian', 'jewish']);
    expect(keysOn('jewish', '2025-09-23')).toEqual(['roshHashana']);
    // Early morning and late evening of a day give that day's holidays.
    expect(keysOn('jewish', '2025-09-23', 0)).toEqual(['roshHashana']);
    expect(keysOn('christian', '2025-12-25', 23)).toEqual(['christmas']);
  });

  it('marks the western feasts of each set on their days', () => {
    const cases: Array<[HolidaySet, number, Record<string, string[]>]> = [
      ['christian', 2025, {
        ashWednesday: ['03-05'], palmSunday: ['04-13'], goodFriday: ['04-18'], easter: ['04-20'], easterMonday: ['04-21'],
        ascension: ['05-29'], pentecost: ['06-08'], christmasEve: ['12-24'], christmas: ['12-25'], epiphany: [], corpusChristi: [],
      }],
      ['catholic', 2026, {
        epiphany: ['01-06'], ashWednesday: ['02-18'], holyThursday: ['04-02'], easter: ['04-05'], easterMonday: [], ascension: ['05-14'],
        pentecost: ['05-24'], corpusChristi: ['06-04'], assumption: ['08-15'], allSaints: ['11-01'], immaculate: ['12-08'],
      }],
      ['orthodox', 2026, {
        christmas: ['01-07'], theophany: ['01-19'], annunciation: ['04-07'], palmSunday: ['04-05'], goodFriday: ['04-10'], easter: ['04-12'],
        ascension: ['05-21'], trinity: ['05-31'], transfiguration: ['08-19'], dormition: ['08-28'],
      }],
    ];
    for (const [set, year, table] of cases) {
      for (const [key, days] of Object.entries(table)) expect(daysWith(set, key, year), `${set} ${key} ${year}`).toEqual(days);
    }
  });

  it('marks the Muslim holidays on the Umm al-Qura days', () => {
    const cases: Array<[string, number, string[]]> = [
      ['ramadan', 2025, ['03-01']],
      ['eidAlFitr', 2025, ['03-30', '03-31', '04-01']],
      ['eidAlAdha', 2025, ['06-06', '06-07', '06-08', '06-09']],
      ['arafah', 2025, ['06-05']],
      ['islamicNewYear', 2025, ['06-26']],
      ['ashura', 2025, ['07-05']],
      ['mawlid', 2025, ['09-04']],
      ['ramadan', 2026, ['02-18']],
      ['eidAlFitr', 2024, ['04-10', '04-11', '04-12']],
    ];
    for (const [key, year, days] of cases) expect(daysWith('muslim', key, year), `${key} ${year}`).toEqual(days);
  });

  it('marks the Chinese festivals from the table and the lunar calendar', () => {
    const cases: Array<[string, number, string[]]> = [
      ['chineseNewYearEve', 2025, ['01-28']],
      ['springFestival', 2025, ['01-29']],
      ['lantern', 2025, ['02-12']],
      ['dragonBoat', 2025, ['05-31']],
      ['qixi', 2025, ['08-29']],
      ['midAutumn', 2025, ['10-06']],
      ['doubleNinth', 2025, ['10-29']],
      ['qingming', 2025, ['04-04']],
      ['qingming', 2026, ['04-05']],
      // Outside the table the lunar calendar decides.
      ['chineseNewYearEve', 2023, ['01-21']],
      ['springFestival', 2023, ['01-22']],
      ['lantern', 2023, ['02-05']],
      ['dragonBoat', 2023, ['06-22']],
      ['midAutumn', 2023, ['09-29']],
      ['springFestival', 2031, ['01-23']],
    ];
    for (const [key, year, days] of cases) expect(daysWith('chinese', key, year), `${key} ${year}`).toEqual(days);
  });

  it('marks the Japanese holidays with substitute and citizens’ days, one a day', () => {
    const year2025: Array<[string, string]> = [
      ['01-01', 'jpNewYear'], ['01-13', 'comingOfAge'], ['02-11', 'foundationDay'], ['02-23', 'emperorBirthday'],
      ['02-24', 'substituteHoliday'], ['03-20', 'vernalEquinox'], ['04-29', 'showaDay'], ['05-03', 'constitutionDay'],
      ['05-04', 'greeneryDay'], ['05-05', 'childrensDay'], ['05-06', 'substituteHoliday'], ['07-21', 'marineDay'],
      ['08-11', 'mountainDay'], ['09-15', 'respectAged'], ['09-23', 'autumnalEquinox'], ['10-13', 'sportsDay'],
      ['11-03', 'cultureDay'], ['11-23', 'laborThanksgiving'], ['11-24', 'substituteHoliday'],
    ];
    const found: Array<[string, string]> = [];
    for (let d = new Date(2025, 0, 1, 12); d.getFullYear() === 2025; d = new Date(2025, d.getMonth(), d.getDate() + 1, 12)) {
      const keys = holidayKeysOn(d, ['japanese']).map((e) => e.key);
      expect(keys.length).toBeLessThanOrEqual(1);
      if (keys.length) found.push([`${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`, keys[0]]);
    }
    expect(found).toEqual(year2025);
    const others: Array<[string, string[]]> = [
      ['2026-09-21', ['respectAged']],
      ['2026-09-22', ['citizensHoliday']],
      ['2026-09-23', ['autumnalEquinox']],
      ['2026-05-06', ['substituteHoliday']],
      ['2024-02-12', ['substituteHoliday']],
      ['2024-09-23', ['substituteHoliday']],
      ['2026-03-20', ['vernalEquinox']],
      ['2026-05-07', []],
    ];
    for (const [day, keys] of others) expect(keysOn('japanese', day), day).toEqual(keys);
  });
});

describe('the arithmetic Islamic calendar', () => {
  it('agrees with the platform’s tabular civil calendar', () => {
    const oracle = new Intl.DateTimeFormat('en-u-ca-islamic-civil-nu-latn', { timeZone: 'UTC', year: 'numeric', month: 'numeric', day: 'numeric' });
    const wrong: number[] = [];
    for (let f = fixedOf(1990, 1, 1); f <= fixedOf(2060, 12, 31); f += 3) {
      const parts = oracle.formatToParts(noonUtc(f));
      const get = (t: string) => Number(parts.find((p) => p.type === t)?.value);
      const mine = islamicArithmetic(f);
      if (mine.year !== get('year') || mine.month !== get('month') || mine.day !== get('day')) wrong.push(f);
    }
    expect(wrong.slice(0, 5)).toEqual([]);
  });

  it('places the holidays without the platform calendar within a day of the observed ones', () => {
    const ramadan2025 = fixedOf(2025, 3, 1);
    const near = [-1, 0, 1].map((k) => muslimHolidays(ramadan2025 + k, false));
    expect(near.some((keys) => keys.includes('ramadan'))).toBe(true);
  });
});

describe('Chinese festivals without the platform calendar', () => {
  it('use the table for its years and only Qingming outside them', () => {
    const none = () => null;
    expect(chineseHolidays(fixedOf(2025, 5, 31), none)).toEqual(['dragonBoat']);
    expect(chineseHolidays(fixedOf(2025, 10, 6), none)).toEqual(['midAutumn']);
    expect(chineseHolidays(fixedOf(2025, 1, 29), none)).toEqual(['springFestival']);
    expect(chineseHolidays(fixedOf(2025, 8, 29), none)).toEqual([]);
    expect(chineseHolidays(fixedOf(2023, 6, 22), none)).toEqual([]);
    expect(chineseHolidays(fixedOf(2023, 4, 5), none)).toEqual(['qingming']);
  });

  it('skip festivals that fall in a leap month', () => {
    const leap = () => ({ month: 5, day: 5, leap: true });
    const plain = () => ({ month: 5, day: 5, leap: false });
    expect(chineseHolidays(fixedOf(2023, 7, 1), leap)).toEqual([]);
    expect(chineseHolidays(fixedOf(2023, 7, 1), plain)).toEqual(['dragonBoat']);
  });
});

describe('holiday sets', () => {
  it('computes only the first two sets of a longer stored list', () => {
    clearHolidayCache();
    const day = local('2025-04-20');
    expect(holidayKeysOn(day, ['christian', 'orthodox', 'jewish'])).toEqual([
      { set: 'christian', key: 'easter' },
      { set: 'orthodox', key: 'easter' },
    ]);
    expect(holidayKeysOn(day, [])).toEqual([]);
    expect(holidayKeysOn(day, undefined)).toEqual([]);
    expect(holidayKeysOn(day, ['nonsense', 'christian'])).toEqual([{ set: 'christian', key: 'easter' }]);
    expect(holidayKeysOn(new Date(NaN), ['christian'])).toEqual([]);
  });

  it('returns results that a caller cannot spoil for the next one', () => {
    const first = holidayKeysOn(local('2025-12-25'), ['christian']);
    first.push({ set: 'christian', key: 'bogus' });
    expect(holidayKeysOn(local('2025-12-25'), ['christian'])).toEqual([{ set: 'christian', key: 'christmas' }]);
  });

  it('names holidays through their translation keys', () => {
    const named = holidaysOn(local('2022-04-17'), ['jewish', 'christian'], (k) => `<${k}>`);
    expect(named).toEqual([
      { set: 'jewish', name: '<x132v.h_pesach>' },
      { set: 'christian', name: '<x132v.h_easter>' },
    ]);
  });

  it('picks the default set per language and offers it first', () => {
    const cases: Array<[string, HolidaySet]> = [
      ['he', 'jewish'], ['en', 'christian'], ['es', 'catholic'], ['ru', 'orthodox'], ['ar', 'muslim'], ['zh', 'chinese'], ['ja', 'japanese'], ['fr', 'christian'],
    ];
    for (const [lang, set] of cases) {
      expect(holidaySetForLang(lang), lang).toBe(set);
      const choices = holidaySetChoices(lang);
      expect(choices[0], lang).toBe(set);
      expect([...choices].sort()).toEqual([...HOLIDAY_SETS].sort());
    }
  });

  it('refuses a third set and reads stored settings defensively', () => {
    expect(toggleHolidaySet([], 'jewish')).toEqual({ sets: ['jewish'], refused: false });
    expect(toggleHolidaySet(['jewish', 'muslim'], 'christian')).toEqual({ sets: ['jewish', 'muslim'], refused: true });
    expect(toggleHolidaySet(['jewish', 'muslim'], 'jewish')).toEqual({ sets: ['muslim'], refused: false });
    expect(parseHolidaySets(['jewish', 'jewish', 7, 'x', 'japanese'])).toEqual(['jewish', 'japanese']);
    expect(parseHolidaySets('jewish')).toEqual([]);
    expect(parseHolidaySets(undefined)).toEqual([]);
  });
});

describe('holiday names', () => {
  it('exist in every language for every key the rules produce', async () => {
    const { NAMESPACES } = await import('../../locales');
    const texts = NAMESPACES.x132v;
    const keys = new Set<string>();
    for (let d = new Date(2023, 0, 1, 12); d.getFullYear() < 2032; d = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1, 12)) {
      for (const e of holidayKeysOn(d, ['jewish', 'catholic'])) keys.add(e.key);
      for (const e of holidayKeysOn(d, ['christian', 'orthodox'])) keys.add(e.key);
      for (const e of holidayKeysOn(d, ['muslim', 'chinese'])) keys.add(e.key);
      for (const e of holidayKeysOn(d, ['japanese'])) keys.add(e.key);
    }
    // Every named holiday turns up somewhere in nine years, and every one that turns up has a name.
    const named = Object.keys(texts.en).filter((k) => k.startsWith('h_')).map((k) => k.slice(2));
    expect(named.filter((k) => !keys.has(k))).toEqual([]);
    const missing: string[] = [];
    for (const key of keys) {
      for (const lang of ['en', 'he', 'ar', 'es', 'ja', 'ru', 'zh'] as const) {
        if (typeof (texts[lang] as Record<string, unknown>)[`h_${key}`] !== 'string') missing.push(`${lang}:${key}`);
      }
    }
    expect(missing).toEqual([]);
    for (const set of HOLIDAY_SETS) expect(typeof (NAMESPACES.holidays.en.sets as Record<string, unknown>)[set], set).toBe('string');
  });
});
