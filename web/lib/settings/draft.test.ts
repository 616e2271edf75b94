import { describe, expect, it } from 'vitest';
import { changedFields, draftFrom, follow, laterFrom, normLater, planSave, stepTime, toggleDaily, toggleHoliday, pickGender } from './draft';

const base = () => draftFrom({ name: 'Dana', language: 'en', soundsOn: true, reminderTime: '09:00' }, 'normal', 'en');

describe('settings working copy', () => {
  it.each([
    ['09:00', 1, '09:30'],
    ['23:30', 1, '00:00'],
    ['00:00', -1, '23:30'],
    ['bad', 1, '09:30'],
  ])('steps %s by %i to %s', (from, by, to) => expect(stepTime(from, by)).toBe(to));

  it.each([
    [0, 0, 5],
    [12, 30, 720],
    [1, 0, 60],
    [0, 55, 55],
    [3, 0, 180],
  ])('later %ih %im is %i minutes', (h, m, out) => expect(laterFrom(h, m)).toBe(out));

  it.each([[0, 5], [3, 5], [721, 720], [182, 180], ['x', 180], [undefined, 180]])('stored later %s reads as %i', (v, out) => expect(normLater(v)).toBe(out));

  it('keeps one daily time on', () => {
    const offAm = toggleDaily(base(), 'am');
    expect(offAm.alertAmOn).toBe(false);
    expect(toggleDaily(offAm, 'pm')).toBe(offAm);
    expect(toggleDaily(offAm, 'am').alertAmOn).toBe(true);
  });

  it('refuses a third holiday set', () => {
    let d = base();
    d = toggleHoliday(d, 'jewish').draft;
    d = toggleHoliday(d, 'muslim').draft;
    const r = toggleHoliday(d, 'chinese');
    expect(r.refused).toBe(true);
    expect(r.draft.holidaySets).toEqual(['jewish', 'muslim']);
  });

  it('tapping the chosen gender clears it', () => {
    const f = pickGender(base(), 'f');
    expect(f.gender).toBe('f');
    expect(pickGender(f, 'f').gender).toBeNull();
  });

  it('refuses a blank name and writes nothing', () => {
    const d = { ...base(), name: '   ', language: 'he' };
    expect(planSave(d, base())).toEqual({ ok: false, reason: 'nameRequired' });
  });

  it('writes only what changed, reloading only for a new text size', () => {
    const d = { ...base(), language: 'he', weekStart: 1, textSize: 'large' as const };
    const plan = planSave(d, base());
    expect(plan).toEqual({ ok: true, patch: { language: 'he', calendarWeekStart: 1 }, reload: true });
    expect(planSave({ ...base(), soundsOn: false }, base())).toEqual({ ok: true, patch: { soundsOn: false }, reload: false });
    expect(planSave({ ...base(), background: 'gradBlue', pageBg: 'mint' }, base())).toEqual({ ok: true, patch: { background: 'gradBlue', pageBg: 'mint' }, reload: false });
  });

  it('untouched fields follow the record; touched ones keep the edit', () => {
    const d = { ...base(), name: 'Noa' };
    const fresh = draftFrom({ name: 'Other', language: 'ja', soundsOn: false }, 'normal', 'en');
    const out = follow(d, new Set(['name']), fresh);
    expect(out.name).toBe('Noa');
    expect(out.language).toBe('ja');
    expect(out.soundsOn).toBe(false);
    expect(changedFields(out, fresh)).toEqual(['name']);
  });
});
