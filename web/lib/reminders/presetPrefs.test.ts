import { describe, expect, it } from 'vitest';
import { addMine, getPrefs, type RepeatPrefs } from './repeat';
import { pickMinePref, presetTimes, setPresetTimes, togglePresetPref } from './presetPrefs';

const base = getPrefs(JSON.stringify({ on: ['daily'], daily: '09:00' }));
const withMine = (): RepeatPrefs => {
  let p = base;
  for (const d of [5, 20]) p = addMine(p, [{ kind: 'month', date: d, times: ['08:00'] }], () => 'm' + d) as RepeatPrefs;
  return p;
};

describe('the stored presets', () => {
  it('the last preset cannot be switched off', () => {
    expect(togglePresetPref(base, 'daily')).toBe(base);
    const two = togglePresetPref(base, 'monthly');
    expect(two.on).toEqual(['daily', 'monthly']);
    expect(togglePresetPref(two, 'daily').on).toEqual(['monthly']);
  });

  it('choosing a preset while personal schedules are the default clears them', () => {
    const p = pickMinePref(withMine(), 'm5');
    expect(p.picks).toEqual(['m5']);
    const q = togglePresetPref(p, 'weekStart');
    expect(q.picks).toEqual([]);
    expect(q.on).toEqual(['daily', 'weekStart']);
  });

  it('personal schedules: the first becomes the only one, later presses add or remove', () => {
    let p = pickMinePref(withMine(), 'm20');
    p = pickMinePref(p, 'm5');
    expect(p.picks).toEqual(['m20', 'm5']);
    expect(pickMinePref(p, 'm20').picks).toEqual(['m5']);
    expect(pickMinePref(p, 'nope')).toBe(p);
  });

  it('preset times are kept sorted and without repeats, and the daily time follows them', () => {
    const p = setPresetTimes(base, 'daily', ['18:00', '07:00', '18:00']);
    expect(presetTimes(p, 'daily')).toEqual(['07:00', '18:00']);
    expect(p.daily).toBe('07:00');
    expect(setPresetTimes(base, 'daily', ['nonsense'])).toBe(base);
    expect(presetTimes(getPrefs(JSON.stringify(p)), 'daily')).toEqual(['07:00', '18:00']);
  });
});
