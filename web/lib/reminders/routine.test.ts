import { describe, expect, it } from 'vitest';
import { getPrefs, onceRule, type Repetition } from './repeat';
import { addChip, initRoutine, manualSchedule, mineWouldOverflow, newChipTime, pressManual, pressMine, pressPreset, routinePlan, toggleOnce } from './routine';

const now = new Date(2026, 5, 10, 12, 0);
const prefs = getPrefs(JSON.stringify({ on: ['daily'], daily: '09:00' }));
const daily: Repetition = { start: '2026-06-01', rules: [{ kind: 'day', times: ['09:00'] }], count: 3 };

describe('the repetition choice', () => {
  it('a fresh choice starts on the stored presets and plans them', () => {
    const st = initRoutine(undefined, false, prefs, now);
    expect(st.mode).toBe('preset');
    expect(routinePlan(st, undefined, prefs, 'en', now)).toEqual({ rules: [{ kind: 'day', times: ['09:00'] }] });
  });

  it('an existing repetition opens as it is and keeps its start', () => {
    const st = initRoutine(daily, false, prefs, now);
    expect(st.mode).toBe('current');
    expect(routinePlan(st, daily, prefs, 'en', now)).toEqual({ rules: daily.rules, start: '2026-06-01' });
  });

  it.each([
    // limit text, plan?
    ['4', true],
    ['3', false],
    ['', false],
    ['1000', false],
    ['2.5', false],
  ])('a limit of %j on a repetition with 3 closed gives a plan: %s', (max, ok) => {
    const st = { ...initRoutine(daily, false, prefs, now), limited: true, max };
    expect(!!routinePlan(st, daily, prefs, 'en', now)).toBe(ok);
  });

  it('"Set manually" while two presets are on leaves only the manual schedule', () => {
    let st = initRoutine(undefined, false, prefs, now);
    st = pressPreset(st, 'monthly');
    expect(st.presetsOn).toEqual(['daily', 'monthly']);
    const manual = manualSchedule([20, 5], [], 3, 2026, 6);
    st = pressManual(st, manual);
    expect(st.presetsOn).toEqual([]);
    expect(routinePlan(st, undefined, prefs, 'en', now)).toEqual({
      start: '2026-06-01',
      rules: [
        { kind: 'month', every: 3, date: 5, times: ['08:00'] },
        { kind: 'month', every: 3, date: 20, times: ['08:00'] },
      ],
    });
    // Choosing a preset again clears the manual schedule.
    st = pressPreset(st, 'daily');
    expect(st.manualChosen).toBe(false);
    expect(st.presetsOn).toEqual(['daily']);
  });

  it('a yearly manual schedule makes year rules in the shown month', () => {
    expect(manualSchedule([7], ['18:00', '09:00', '09:00'], 12, 2027, 3).rules).toEqual([{ kind: 'year', month: 3, date: 7, times: ['09:00', '18:00'] }]);
  });

  it('personal schedules plan in stored order whatever order they were picked in', () => {
    const p = getPrefs(
      JSON.stringify({
        on: ['daily'],
        mine: [
          { id: 'a', rules: [{ kind: 'week', days: [1], times: ['08:00'] }] },
          { id: 'b', rules: [{ kind: 'week', days: [5], times: ['08:00'] }] },
        ],
      }),
    );
    let st = initRoutine(undefined, false, p, now);
    st = pressMine(pressMine(st, 'b'), 'a');
    expect(routinePlan(st, undefined, p, 'en', now)?.rules.map((r) => r.days)).toEqual([[1], [5]]);
  });

  it('once mode for lists: a past date gives no plan, a future one a single occurrence', () => {
    const once = onceRule(new Date(2026, 5, 20, 9, 0));
    const st = initRoutine(once, true, prefs, now);
    expect(st.mode).toBe('once');
    expect(routinePlan(st, once, prefs, 'en', now)).toMatchObject({ max: 1, start: '2026-06-20' });
    expect(routinePlan({ ...st, onceAt: new Date(2026, 5, 9, 9, 0) }, once, prefs, 'en', now)).toBeNull();
    expect(toggleOnce(st, prefs).mode).toBe('preset');
  });

  it.each([
    [[], '08:00'],
    [['08:00'], '10:00'],
    [['08:00', '10:00'], '12:00'],
    [['22:00'], '08:00'],
  ])('a new chip after %j is %s', (times, want) => {
    expect(newChipTime(times)).toBe(want);
  });

  it('a fourth chip is refused', () => {
    expect(addChip(['08:00', '10:00', '12:00'])).toBe('full');
  });

  it('"Save to My schedules" is refused at ten unless the same schedule is kept', () => {
    const mine = Array.from({ length: 10 }, (_, i) => ({ id: 'm' + i, rules: [{ kind: 'month' as const, date: i + 1, times: ['08:00'] }] }));
    const p = { ...prefs, mine };
    expect(mineWouldOverflow(p, [{ kind: 'month', date: 20, times: ['08:00'] }])).toBe(true);
    expect(mineWouldOverflow(p, mine[3].rules)).toBe(false);
  });
});
