import { describe, expect, it } from 'vitest';
import { DST_ZONES, inZones } from '../testing/zones';
import {
  type Repetition,
  type RepeatRule,
  addMine,
  closeCurrent,
  freeze,
  getPrefs,
  isOnce,
  nextOccurrence,
  occursOn,
  onceDate,
  onceRule,
  packPrefs,
  presetRule,
  progressText,
  removeMine,
  repeatAlerts,
  resume,
  rollForward,
  ruleText,
  timesOn,
  upcoming,
} from './repeat';
import { parseDue, stamp } from './stamps';

const rep = (start: string, rules: RepeatRule[], extra: Partial<Repetition> = {}): Repetition => ({ start, rules, ...extra });

// Rule, start and the first occurrences expected from a point in time, in the
// manner of a recurrence test suite. Stamps are local wall-clock times, so the
// same table must hold in every zone, across its summer-time changes.
const OCCURRENCES: { name: string; r: Repetition; from: string; n: number; want: string[] }[] = [
  {
    name: 'daily at 09:00 across the US spring change',
    r: rep('2026-03-06', [{ kind: 'day', times: ['09:00'] }]),
    from: '2026-03-06T00:00',
    n: 4,
    want: ['2026-03-06T09:00', '2026-03-07T09:00', '2026-03-08T09:00', '2026-03-09T09:00'],
  },
  {
    name: 'daily at 02:30 keeps the day whose 02:30 does not exist in New York',
    r: rep('2026-03-07', [{ kind: 'day', times: ['02:30'] }]),
    from: '2026-03-07T00:00',
    n: 3,
    want: ['2026-03-07T02:30', '2026-03-08T02:30', '2026-03-09T02:30'],
  },
  {
    name: 'daily at 01:30 once only on the night that repeats 01:00-02:00 in London',
    r: rep('2026-10-24', [{ kind: 'day', times: ['01:30'] }]),
    from: '2026-10-24T00:00',
    n: 3,
    want: ['2026-10-24T01:30', '2026-10-25T01:30', '2026-10-26T01:30'],
  },
  {
    name: 'every 2 days across the Israeli spring change',
    r: rep('2026-03-25', [{ kind: 'day', every: 2, times: ['00:30'] }]),
    from: '2026-03-25T00:00',
    n: 4,
    want: ['2026-03-25T00:30', '2026-03-27T00:30', '2026-03-29T00:30', '2026-03-31T00:30'],
  },
  {
    name: 'weekly on Sunday across the Auckland changes',
    r: rep('2026-09-20', [{ kind: 'week', days: [0], times: ['02:15'] }]),
    from: '2026-09-20T00:00',
    n: 3,
    want: ['2026-09-20T02:15', '2026-09-27T02:15', '2026-10-04T02:15'],
  },
  {
    name: 'weekly on Monday and Thursday, two times each',
    r: rep('2026-10-19', [{ kind: 'week', days: [4, 1], times: ['18:00', '08:00'] }]),
    from: '2026-10-19T00:00',
    n: 6,
    want: ['2026-10-19T08:00', '2026-10-19T18:00', '2026-10-22T08:00', '2026-10-22T18:00', '2026-10-26T08:00', '2026-10-26T18:00'],
  },
  {
    name: 'every 2 weeks on Monday from a Wednesday start counts Sunday weeks',
    r: rep('2026-01-07', [{ kind: 'week', every: 2, days: [1], times: ['07:00'] }]),
    from: '2026-01-07T00:00',
    n: 3,
    want: ['2026-01-19T07:00', '2026-02-02T07:00', '2026-02-16T07:00'],
  },
  {
    name: 'weekly without days uses the start weekday',
    r: rep('2026-03-26', [{ kind: 'week', times: ['12:00'] }]),
    from: '2026-03-20T00:00',
    n: 2,
    want: ['2026-03-26T12:00', '2026-04-02T12:00'],
  },
  {
    name: 'monthly on the 31st falls on the last day of short months',
    r: rep('2026-01-31', [{ kind: 'month', date: 31, times: ['10:00'] }]),
    from: '2026-01-31T00:00',
    n: 4,
    want: ['2026-01-31T10:00', '2026-02-28T10:00', '2026-03-31T10:00', '2026-04-30T10:00'],
  },
  {
    name: 'monthly on the 31st in a leap year falls on 29 February',
    r: rep('2028-01-31', [{ kind: 'month', date: 31, times: ['10:00'] }]),
    from: '2028-02-01T00:00',
    n: 1,
    want: ['2028-02-29T10:00'],
  },
  {
    name: 'every 3 months without a date uses the start day',
    r: rep('2026-01-15', [{ kind: 'month', every: 3, times: ['09:30'] }]),
    from: '2026-01-15T09:31',
    n: 3,
    want: ['2026-04-15T09:30', '2026-07-15T09:30', '2026-10-15T09:30'],
  },
  {
    name: 'yearly on 29 February falls on 28 February in other years',
    r: rep('2028-02-29', [{ kind: 'year', month: 2, date: 29, times: ['08:00'] }]),
    from: '2028-01-01T00:00',
    n: 3,
    want: ['2028-02-29T08:00', '2029-02-28T08:00', '2030-02-28T08:00'],
  },
  {
    name: 'every 2 years on a fixed date',
    r: rep('2026-06-01', [{ kind: 'year', every: 2, month: 7, date: 4, times: ['20:00'] }]),
    from: '2026-01-01T00:00',
    n: 2,
    want: ['2026-07-04T20:00', '2028-07-04T20:00'],
  },
  {
    name: 'a future start begins at the start',
    r: rep('2027-05-10', [{ kind: 'day', times: ['06:00'] }]),
    from: '2026-12-26T10:00',
    n: 2,
    want: ['2027-05-10T06:00', '2027-05-11T06:00'],
  },
  {
    name: 'several rules together keep only the three earliest times of a day',
    r: rep('2026-04-01', [
      { kind: 'day', times: ['22:00', '06:00'] },
      { kind: 'week', days: [3], times: ['12:00', '09:00'] },
    ]),
    from: '2026-04-01T00:00',
    n: 5,
    want: ['2026-04-01T06:00', '2026-04-01T09:00', '2026-04-01T12:00', '2026-04-02T06:00', '2026-04-02T22:00'],
  },
  {
    name: 'invalid times are ignored',
    r: rep('2026-04-01', [{ kind: 'day', times: ['24:00', '7:30', '07:60', 'x', '07:30'] }]),
    from: '2026-04-01T00:00',
    n: 2,
    want: ['2026-04-01T07:30', '2026-04-02T07:30'],
  },
  {
    name: 'every below 1 counts as 1',
    r: rep('2026-04-01', [{ kind: 'day', every: 0, times: ['07:30'] }]),
    from: '2026-04-01T00:00',
    n: 2,
    want: ['2026-04-01T07:30', '2026-04-02T07:30'],
  },
  {
    name: 'max 5 with 4 closed leaves one',
    r: rep('2026-04-01', [{ kind: 'day', times: ['07:30'] }], { max: 5, count: 4 }),
    from: '2026-04-05T00:00',
    n: 5,
    want: ['2026-04-05T07:30'],
  },
  {
    name: 'the Auckland autumn change keeps every hour of the day',
    r: rep('2026-04-04', [{ kind: 'day', times: ['02:00', '02:30', '03:00'] }]),
    from: '2026-04-04T23:00',
    n: 3,
    want: ['2026-04-05T02:00', '2026-04-05T02:30', '2026-04-05T03:00'],
  },
];

inZones(DST_ZONES, () => {
  describe('occurrences of rules', () => {
    it.each(OCCURRENCES)('$name', ({ r, from, n, want }) => {
      const first = nextOccurrence(r, from, true);
      expect(upcoming(r, first, n)).toEqual(want);
    });

    it('one occurrence per day for a whole year, whatever the wall-clock time', () => {
      for (const time of ['00:30', '01:30', '02:30', '03:30', '23:59']) {
        const r = rep('2026-01-01', [{ kind: 'day', times: [time] }]);
        const all = upcoming(r, nextOccurrence(r, '2026-01-01T00:00', true), 400, undefined, '2026-12-31T23:59');
        expect(all.length).toBe(365);
        expect(new Set(all.map((s) => s.slice(0, 10))).size).toBe(365);
      }
    });

    it('the stamp of a local time reads back the same wall-clock text', () => {
      for (const s of ['2026-03-27T09:00', '2026-10-25T12:00', '2026-09-27T14:00', '2026-11-01T23:00']) {
        expect(stamp(parseDue(s)!)).toBe(s);
      }
    });
  });

  describe('reminder moments of a repeating task', () => {
    it('a weekly occurrence left unanswered reminds each of the next six days, then stops', () => {
      const r = rep('2026-03-02', [{ kind: 'week', days: [1], times: ['09:00'] }]);
      const got = repeatAlerts(r, '2026-03-02T09:00', '2026-03-02T09:30');
      const again = got.filter((a) => a.again && a.at === '2026-03-02T09:00').map((a) => a.when);
      expect(again).toEqual(['2026-03-03', '2026-03-04', '2026-03-05', '2026-03-06', '2026-03-07', '2026-03-08'].map((d) => d + 'T09:00'));
      expect(got.some((a) => a.when === '2026-03-09T09:00' && !a.again)).toBe(true);
      expect(got.length).toBeLessThanOrEqual(24);
    });

    it('a daily task gets no repeated moments', () => {
      const r = rep('2026-03-01', [{ kind: 'day', times: ['09:00'] }]);
      const got = repeatAlerts(r, '2026-03-01T09:00', '2026-03-01T08:00');
      expect(got.every((a) => !a.again)).toBe(true);
      expect(got.length).toBe(24);
      expect(got[0].when).toBe('2026-03-01T09:00');
    });

    it('a snooze of the current occurrence is added as a repeated moment', () => {
      const r = rep('2026-03-01', [{ kind: 'day', times: ['09:00'] }], { snooze: '2026-03-01T12:00' });
      const got = repeatAlerts(r, '2026-03-01T09:00', '2026-03-01T10:00');
      expect(got[0]).toEqual({ when: '2026-03-01T12:00', at: '2026-03-01T09:00', again: true });
    });

    it('suppressed occurrences are skipped but still use up max', () => {
      const r = rep('2026-03-01', [{ kind: 'day', times: ['09:00'] }], { max: 3 });
      const got = repeatAlerts(r, '2026-03-01T09:00', '2026-02-28T00:00', (s) => s === '2026-03-02T09:00');
      expect(got.filter((a) => !a.again).map((a) => a.when)).toEqual(['2026-03-01T09:00', '2026-03-03T09:00']);
    });

    it('the next occurrence takes the 24th place when repeats of a missed one fill the list', () => {
      const r = rep('2026-01-01', [{ kind: 'month', date: 1, times: ['09:00'] }]);
      const got = repeatAlerts(r, '2026-01-01T09:00', '2026-01-02T10:00');
      expect(got.length).toBe(24);
      expect(got[0]).toEqual({ when: '2026-01-03T09:00', at: '2026-01-01T09:00', again: true });
      expect(got[22].when).toBe('2026-01-25T09:00');
      expect(got[23]).toEqual({ when: '2026-02-01T09:00', at: '2026-02-01T09:00', again: false });
    });

    it('the earliest occurrence stays in the 24 even behind many repeats', () => {
      // An old unanswered yearly occurrence: its daily repeats fill the list.
      const r = rep('2020-01-01', [{ kind: 'year', month: 1, date: 1, times: ['09:00'] }]);
      const got = repeatAlerts(r, '2026-01-01T09:00', '2026-03-01T00:00');
      expect(got.length).toBe(24);
      expect(got.every((a) => a.when > '2026-03-01T00:00')).toBe(true);
    });
  });
});

describe('rules falling on days', () => {
  it.each([
    [{ kind: 'week', every: 2, days: [1] } as RepeatRule, '2026-01-12', '2026-01-07', false],
    [{ kind: 'week', every: 2, days: [1] } as RepeatRule, '2026-01-19', '2026-01-07', true],
    [{ kind: 'day' } as RepeatRule, '2026-01-06', '2026-01-07', false],
    [{ kind: 'month', date: 31 } as RepeatRule, '2026-04-30', '2026-01-31', true],
    [{ kind: 'month', date: 31 } as RepeatRule, '2026-04-29', '2026-01-31', false],
    [{ kind: 'year', month: 2, date: 29 } as RepeatRule, '2027-02-28', '2024-02-29', true],
    [{ kind: 'year', month: 2, date: 29 } as RepeatRule, '2028-02-28', '2024-02-29', false],
  ])('%j on %s from %s is %s', (rule, day, start, want) => {
    expect(occursOn(rule, day, start)).toBe(want);
  });

  it('timesOn gives the three earliest valid times of all rules', () => {
    const r = rep('2026-01-01', [
      { kind: 'day', times: ['10:00', '08:00'] },
      { kind: 'day', times: ['09:00', '08:00', '07:00'] },
    ]);
    expect(timesOn(r, '2026-01-05')).toEqual(['07:00', '08:00', '09:00']);
  });

  it('the search gives up after 10,980 days', () => {
    const r = rep('2026-01-01', [{ kind: 'year', every: 40, month: 1, date: 1, times: ['09:00'] }]);
    expect(nextOccurrence(r, '2026-01-01T09:00')).toBeUndefined();
    const near = rep('2026-01-01', [{ kind: 'year', every: 29, month: 1, date: 1, times: ['09:00'] }]);
    expect(nextOccurrence(near, '2026-01-01T09:00')).toBe('2055-01-01T09:00');
  });

  it('no valid time means no occurrence', () => {
    expect(nextOccurrence(rep('2026-01-01', [{ kind: 'day', times: ['25:00'] }]), '2026-01-01T00:00')).toBeUndefined();
    expect(nextOccurrence(rep('2026-01-01', [{ kind: 'year', month: 13, times: ['09:00'] }]), '2026-01-01T00:00')).toBeUndefined();
  });
});

describe('closing and rolling occurrences', () => {
  const daily = rep('2026-05-01', [{ kind: 'day', times: ['09:00'] }]);

  it('rolling forward at 10:00 closes three missed days and leaves today', () => {
    const { rep: r, due } = rollForward(daily, '2026-05-01T09:00', '2026-05-04T10:00');
    expect(due).toBe('2026-05-04T09:00');
    expect(r.count).toBe(3);
    expect(r.log).toEqual([
      { at: '2026-05-01T09:00', s: 'missed' },
      { at: '2026-05-02T09:00', s: 'missed' },
      { at: '2026-05-03T09:00', s: 'missed' },
    ]);
  });

  it('rolling forward at 08:00 closes two and leaves yesterday', () => {
    const { rep: r, due } = rollForward(daily, '2026-05-01T09:00', '2026-05-04T08:00', (s) => (s === '2026-05-02T09:00' ? 'done' : undefined));
    expect(due).toBe('2026-05-03T09:00');
    expect(r.log).toEqual([
      { at: '2026-05-01T09:00', s: 'missed' },
      { at: '2026-05-02T09:00', s: 'done' },
    ]);
  });

  it('closing the last allowed occurrence ends the repetition', () => {
    const r = { ...daily, max: 5, count: 4, snooze: '2026-05-05T12:00' };
    const res = closeCurrent(r, '2026-05-05T09:00', 'done');
    expect(res.due).toBeUndefined();
    expect(res.rep.ended).toBe(true);
    expect(res.rep.count).toBe(5);
    expect(res.rep.snooze).toBeUndefined();
  });

  it('a second close of the same occurrence keeps the first log entry', () => {
    const once = closeCurrent(daily, '2026-05-01T09:00', 'done').rep;
    const twice = closeCurrent(once, '2026-05-01T09:00', 'skipped').rep;
    expect(twice.log).toEqual([{ at: '2026-05-01T09:00', s: 'done' }]);
  });

  it('rolling does not pass max and leaves frozen repetitions alone', () => {
    expect(rollForward({ ...daily, max: 2 }, '2026-05-01T09:00', '2026-05-10T10:00').due).toBe('2026-05-02T09:00');
    const frozen = freeze({ ...daily, snooze: '2026-05-01T10:00' });
    expect(frozen).toEqual({ ...daily, frozen: true });
    expect(rollForward(frozen, '2026-05-01T09:00', '2026-05-10T10:00').due).toBe('2026-05-01T09:00');
    expect(resume(frozen, '2026-05-10T09:00')).toEqual({ rep: daily, due: '2026-05-10T09:00' });
  });
});

describe('presets and texts', () => {
  it('reads prefs with defaults and drops unknown picks', () => {
    expect(getPrefs(undefined)).toEqual({ on: ['daily'], daily: '08:00', monthly: '08:00', mine: [], picks: [] });
    expect(getPrefs('{not json')).toMatchObject({ on: ['daily'] });
    const p = getPrefs(JSON.stringify({ on: ['bogus', 'monthly'], mine: [{ id: 'a', rules: [] }], pick: 'a' }));
    expect(p.on).toEqual(['monthly']);
    expect(p.picks).toEqual(['a']);
    expect(JSON.parse(packPrefs(p)).pick).toBe('a');
  });

  it('keeps at most ten personal presets and no duplicates', () => {
    let p = getPrefs(undefined);
    let i = 0;
    for (let k = 0; k < 10; k++) p = addMine(p, [{ kind: 'day', every: k + 1, times: ['08:00'] }], () => 'id' + i++) as typeof p;
    expect(p.mine.length).toBe(10);
    expect(addMine(p, [{ kind: 'day', every: 1, times: ['08:00'] }])).toBe(p);
    expect(addMine(p, [{ kind: 'day', every: 50, times: ['08:00'] }])).toBe('full');
    p = { ...p, picks: ['id0'] };
    expect(removeMine(p, 'id0').picks).toEqual([]);
  });

  it('builds preset rules by language', () => {
    expect(presetRule('weekStart', ['09:00', '08:00', '09:00'], 'ru')).toEqual({ kind: 'week', days: [1], times: ['08:00', '09:00'] });
    expect(presetRule('weekStart', ['08:00'], 'he').days).toEqual([0]);
    expect(presetRule('monthly', ['08:00'])).toEqual({ kind: 'month', date: 1, times: ['08:00'] });
  });

  it('a once rule round-trips its date', () => {
    const r = onceRule(new Date(2026, 6, 4, 18, 45));
    expect(isOnce(r)).toBe(true);
    expect(onceDate(r)!.getTime()).toBe(new Date(2026, 6, 4, 18, 45).getTime());
  });

  it('describes rules', () => {
    const en: Record<string, string> = {
      'repeat.everyDay': 'Every day',
      'repeat.everyNWeeks': 'Every {{n}} weeks',
      'repeat.everyMonth': 'Every month',
      'repeat.onDay': 'on day {{date}}',
      'repeat.atTimes': 'at {{times}}',
      'repeat.progress': '{{n}} of {{max}}',
      'repeat.everyWeek': 'Every week',
    };
    const t = (k: string, p: Record<string, unknown> = {}) => (en[k] ?? k).replace(/\{\{(\w+)\}\}/g, (_, n) => String(p[n]));
    expect(ruleText({ kind: 'week', days: [0, 1, 2, 3, 4, 5, 6], times: ['08:00'] }, t, 'en')).toBe('Every day at 08:00');
    expect(ruleText({ kind: 'week', every: 2, days: [4, 1], times: ['08:00', '18:00'] }, t, 'en')).toBe('Every 2 weeks · Mon, Thu at 08:00, 18:00');
    expect(ruleText({ kind: 'month', date: 15, times: ['09:00'] }, t, 'en')).toBe('Every month on day 15 at 09:00');
    expect(progressText({ ...rep('2026-01-01', []), max: 5, count: 7 }, t)).toBe('5 of 5');
    expect(progressText(rep('2026-01-01', []), t)).toBe('');
  });
});
