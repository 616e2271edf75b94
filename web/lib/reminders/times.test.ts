import { describe, expect, it } from 'vitest';
import { DST_ZONES, inZones } from '../testing/zones';
import { type AlertSource, type AlertTime, alertsOf, baseKeys, dailyHours, dueLabel, dueTasks, joinKeys, laterMinutesOf, laterTime, taskKeys } from './times';
import { stamp } from './stamps';

const on = { taskAlerts: true };
const fmt = (a: AlertTime[]) => a.map((x) => `${stamp(x.when)} ${x.kind}`);
const at = (s: string) => {
  const [d, t] = s.split('T');
  const [y, m, dd] = d.split('-').map(Number);
  const [h, mi] = t.split(':').map(Number);
  return new Date(y, m - 1, dd, h, mi);
};

inZones(DST_ZONES, () => {
  describe('moments of a task without repetition', () => {
    it('default keys ten days ahead give nine moments', () => {
      const got = alertsOf({ due: '2026-06-20T15:00' }, on, at('2026-06-10T12:00'));
      expect(fmt(got)).toEqual([
        '2026-06-13T08:00 before',
        '2026-06-13T20:00 before',
        '2026-06-17T08:00 before',
        '2026-06-17T20:00 before',
        '2026-06-19T08:00 before',
        '2026-06-19T20:00 before',
        '2026-06-20T08:00 morning',
        '2026-06-20T14:00 hour',
        '2026-06-20T15:00 at',
      ]);
    });

    // The days before a due are calendar days: a summer-time change in
    // between keeps the daily hours at 08:00 and 20:00.
    it.each([
      ['2026-03-10T15:00', '2026-03-01T00:00'],
      ['2026-03-31T15:00', '2026-03-20T00:00'],
      ['2026-11-03T15:00', '2026-10-20T00:00'],
      ['2026-04-08T15:00', '2026-03-30T00:00'],
      ['2026-10-02T15:00', '2026-09-20T00:00'],
    ])('week before %s across a change keeps its hours', (due, now) => {
      const got = alertsOf({ due, alertKeys: ['week', 'dailyWeek'] }, on, at(now));
      expect(got.length).toBe(14);
      for (const a of got) expect([8, 20]).toContain(a.when.getHours());
      expect(new Set(got.map((a) => stamp(a.when).slice(0, 10))).size).toBe(7);
    });

    it.each<[string, AlertSource, string, string[]]>([
      ['an hour before 05:30 moves into the morning and is dropped', { due: '2026-06-20T05:30', alertKeys: ['hour'] }, '2026-06-01T00:00', []],
      ['an hour before 00:30 falls on the day before', { due: '2026-06-20T00:30', alertKeys: ['hour'] }, '2026-06-01T00:00', ['2026-06-19T23:30 hour']],
      ['morning of a 07:30 task is not earlier', { due: '2026-06-20T07:30', alertKeys: ['morning'] }, '2026-06-01T00:00', []],
      ['morning of an 08:00 task is not earlier', { due: '2026-06-20T08:00', alertKeys: ['morning'] }, '2026-06-01T00:00', []],
      ['own empty keys leave custom and snooze', { due: '2026-06-20T10:00', alertKeys: [], alertCustom: ['2026-06-19T03:00'], alertSnooze: '2026-06-18T03:00' }, '2026-06-01T00:00', ['2026-06-18T06:00 custom', '2026-06-19T03:00 custom']],
      ['a custom time equal to a key moment is listed once', { due: '2026-06-20T10:00', alertKeys: ['at'], alertCustom: ['2026-06-20T10:00'] }, '2026-06-01T00:00', ['2026-06-20T10:00 at']],
      ['dailyNow three days ahead', { due: '2026-06-04T10:00', alertKeys: ['dailyNow'] }, '2026-06-01T09:00', ['2026-06-01T20:00 before', '2026-06-02T08:00 before', '2026-06-02T20:00 before', '2026-06-03T08:00 before', '2026-06-03T20:00 before']],
      ['dailyNow for today adds nothing', { due: '2026-06-01T22:00', alertKeys: ['dailyNow'] }, '2026-06-01T09:00', []],
      ['the due day keeps the latest three', { due: '2026-06-20T23:00', alertKeys: ['morning', 'hour', 'at'], alertCustom: [] }, '2026-06-01T00:00', ['2026-06-20T08:00 morning', '2026-06-20T22:00 hour', '2026-06-20T23:00 at']],
      ['a due at 00:30 with default keys crowds the day before', { due: '2026-06-20T00:30' }, '2026-06-01T00:00', ['2026-06-13T08:00 before', '2026-06-13T20:00 before', '2026-06-17T08:00 before', '2026-06-17T20:00 before', '2026-06-19T20:00 before', '2026-06-19T23:30 hour', '2026-06-20T00:30 at']],
      ['marked due has nothing', { due: '2026-06-20T10:00', occ: { '2026-06-20T10:00': 'done' } }, '2026-06-01T00:00', []],
      ['done has nothing', { due: '2026-06-20T10:00', done: true }, '2026-06-01T00:00', []],
      ['stopped has nothing', { due: '2026-06-20T10:00', alertsOff: true }, '2026-06-01T00:00', []],
      ['unparsable due has nothing', { due: '2026-06-20 10:00' }, '2026-06-01T00:00', []],
    ])('%s', (_n, task, now, want) => {
      expect(fmt(alertsOf(task, on, at(now)))).toEqual(want);
    });

    it('the master switch off silences everything', () => {
      expect(alertsOf({ due: '2026-06-20T10:00' }, {}, at('2026-06-01T00:00'))).toEqual([]);
    });

    it('keeps only moments more than 30 seconds ahead', () => {
      const task = { due: '2026-06-20T10:00', alertKeys: ['at'] };
      const due = at('2026-06-20T10:00').getTime();
      expect(alertsOf(task, on, new Date(due - 30_000))).toEqual([]);
      expect(alertsOf(task, on, new Date(due - 31_000)).length).toBe(1);
    });
  });

  describe('moments of a repeating task', () => {
    // Mondays whose following week holds a summer-time change in one of the zones.
    it.each(['2026-03-02', '2026-03-23', '2026-03-30', '2026-09-21', '2026-10-19', '2026-10-26'])(
      'a weekly 09:00 occurrence on %s reminds at 09:00 on each of the next six days',
      (day) => {
        const task: AlertSource = { due: `${day}T09:00`, repeat: { start: day, rules: [{ kind: 'week', days: [1], times: ['09:00'] }] } };
        const got = alertsOf(task, on, at(`${day}T10:00`)).filter((a) => a.kind === 'again' && a.at === `${day}T09:00`);
        expect(got.length).toBe(6);
        for (const a of got) expect([a.when.getHours(), a.when.getMinutes()]).toEqual([9, 0]);
        expect(new Set(got.map((a) => stamp(a.when).slice(0, 10))).size).toBe(6);
      },
    );

    it('takes occurrences and moves repeated ones out of the night', () => {
      const task: AlertSource = {
        due: '2026-03-02T03:00',
        repeat: { start: '2026-03-02', rules: [{ kind: 'week', days: [1], times: ['03:00'] }] },
      };
      const got = alertsOf(task, on, at('2026-03-02T04:00'));
      expect(fmt(got).slice(0, 3)).toEqual(['2026-03-03T06:00 again', '2026-03-04T06:00 again', '2026-03-05T06:00 again']);
      expect(fmt(got)).toContain('2026-03-09T03:00 at');
    });

    it('skips marked occurrences; the one before keeps reminding until the next', () => {
      const task: AlertSource = {
        due: '2026-03-01T09:00',
        repeat: { start: '2026-03-01', rules: [{ kind: 'day', times: ['09:00'] }] },
        occ: { '2026-03-02T09:00': 'skipped' },
      };
      const got = fmt(alertsOf(task, on, at('2026-03-01T08:00')));
      expect(got.slice(0, 3)).toEqual(['2026-03-01T09:00 at', '2026-03-02T09:00 again', '2026-03-03T09:00 at']);
    });
  });
});

describe('settings of reminders', () => {
  it.each([
    [{}, ['week', 'threeDays', 'day', 'morning', 'hour', 'at']],
    [{ alertKeys: '' }, []],
    [{ alertKeys: 'at,bogus,day' }, ['at', 'day']],
  ])('base keys of %j', (s, want) => expect(baseKeys(s)).toEqual(want));

  it('task keys follow the fixed order and own keys win', () => {
    expect(taskKeys({ alertKeys: ['at', 'month'] }, { alertKeys: 'day' })).toEqual(['month', 'at']);
    expect(taskKeys({}, { alertKeys: 'day' })).toEqual(['day']);
    expect(joinKeys(['at', 'week', 'x'])).toBe('week,at');
  });

  it.each([
    [{}, ['08:00', '20:00']],
    [{ alertAmOn: false }, ['20:00']],
    [{ alertAmOn: false, alertPmOn: false }, ['08:00']],
    [{ alertAm: '07:30', alertAmOn: false, alertPmOn: false }, ['07:30']],
  ])('daily hours of %j', (s, want) => expect(dailyHours(s)).toEqual(want));

  it('settings without default keys give no key moments', () => {
    const s = { taskAlerts: true, alertKeys: '' };
    expect(alertsOf({ due: '2026-06-20T10:00' }, s, new Date(2026, 5, 1))).toEqual([]);
  });

  it.each([
    [2, 5],
    [7, 5],
    [8, 10],
    [1000, 720],
    ['30', 180],
    [NaN, 180],
  ])('later minutes of %s is %s', (v, want) => expect(laterMinutesOf(v)).toBe(want));

  it('later time drops seconds and leaves the night', () => {
    expect(stamp(laterTime(60, new Date(2026, 5, 1, 10, 15, 42)))).toBe('2026-06-01T11:15');
    expect(stamp(laterTime(180, new Date(2026, 5, 1, 23, 0)))).toBe('2026-06-02T06:00');
  });

  it.each([
    ['he', '7.3 · 09:05', '7.3.26 · 09:05'],
    ['en', '3/7 · 09:05', '3/7/26 · 09:05'],
    ['ja', '3/7 · 09:05', '26/3/7 · 09:05'],
    ['zh', '3/7 · 09:05', '26/3/7 · 09:05'],
    ['ru', '07.03 · 09:05', '07.03.26 · 09:05'],
    ['ar', '7/3 · 09:05', '7/3/26 · 09:05'],
  ])('labels due stamps in %s with the day and month in its order', (lang, thisYear, otherYear) => {
    expect(dueLabel('2026-03-07T09:05', new Date(2026, 0, 1), lang)).toBe(thisYear);
    expect(dueLabel('2026-03-07T09:05', new Date(2027, 0, 1), lang)).toBe(otherYear);
    expect(dueLabel('junk', new Date(), lang)).toBe('');
  });

  it('due tasks skip done, undated and paused ones', () => {
    const tasks = [
      { id: 'b', due: '2026-02-01T10:00' },
      { id: 'a', due: '2026-01-01T10:00' },
      { id: 'c', due: '2026-01-01T10:00', done: true },
      { id: 'd' },
      { id: 'e', due: '2026-01-01T09:00', repeat: { start: '2026-01-01', rules: [], frozen: true } },
    ];
    expect(dueTasks(tasks).map((t) => t.id)).toEqual(['a', 'b']);
  });
});

describe('stored task records', () => {
  it('fit as they are, also with keys kept comma-joined', async () => {
    const { task } = await import('../organizer/fixture');
    const t = task('t', 'a', { due: '2026-06-20T10:00', alertKeys: 'at,day' });
    expect(fmt(alertsOf(t, { taskAlerts: true, alertAmOn: false }, new Date(2026, 5, 1))).map((x) => x.slice(11))).toEqual(['20:00 before', '10:00 at']);
  });
});
