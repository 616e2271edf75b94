import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState } from '../store/types';
import { ALERT_DEFAULTS, draftFrom, parseAlertKeys, planSave, toggleAlertKey } from './draft';
import { resetColors } from './resetColors';

const base = () => draftFrom({ name: 'Dana', language: 'en' }, 'normal', 'en');

describe('default reminder offsets', () => {
  it.each([
    [undefined, ['week', 'threeDays', 'day', 'morning', 'hour', 'at']],
    ['day,hour', ['day', 'hour']],
    [' day , nonsense,day', ['day']],
    ['', []],
    [['at', 'week'], ['at', 'week']],
    [42, ['week', 'threeDays', 'day', 'morning', 'hour', 'at']],
  ])('%j reads as %j', (v, want) => expect(parseAlertKeys(v)).toEqual(want));
  it('toggles keep the order before a due and save comma-joined; restoring brings the defaults back', () => {
    let d = toggleAlertKey(base(), 'week');
    d = toggleAlertKey(d, 'month');
    expect(d.alertKeys).toEqual(['month', 'threeDays', 'day', 'morning', 'hour', 'at']);
    const plan = planSave(d, base());
    expect(plan.ok && plan.patch.alertKeys).toBe('month,threeDays,day,morning,hour,at');
    expect({ ...d, ...ALERT_DEFAULTS }.alertKeys).toEqual(base().alertKeys);
  });
});

describe('display and colour grouping', () => {
  it('scroll modes default to phone on and tablet off and are written to the record', () => {
    const b = base();
    expect([b.scrollModePhone, b.scrollModeTablet]).toEqual([true, false]);
    const plan = planSave({ ...b, scrollModePhone: false, scrollModeTablet: true }, b);
    expect(plan).toEqual({ ok: true, patch: { scrollModePhone: false, scrollModeTablet: true }, reload: false });
  });
  it('colour grouping is a device preference: never in the record patch', () => {
    const b = draftFrom({ name: 'Dana' }, 'normal', 'en', false);
    expect(planSave({ ...b, colorGroup: true }, b)).toEqual({ ok: true, patch: {}, reload: false, colorGroup: true });
    expect(draftFrom({ name: 'Dana' }, 'normal', 'en', true).colorGroup).toBe(true);
  });
});

describe('resetting colours', () => {
  it('clears own items, keeps shared ones, and puts the app colours back', () => {
    const s = initialState() as AppState;
    const st: AppState = {
      ...s,
      settings: { ...s.settings, background: 'gradBlue', pageBg: 'mint', favStarColor: 'red' } as AppState['settings'],
      categories: [
        { id: 'own', name: 'Own', color: 'red' } as never,
        { id: 'sh', name: 'Shared', color: 'blue', shareId: 'x' } as never,
        { id: 'inFolder', name: 'In shared folder', color: 'green' } as never,
      ],
      groups: [{ id: 'g', name: 'G', listIds: ['inFolder'], color: 'pink', shareId: 'y' } as never, { id: 'g2', name: 'G2', listIds: [], color: 'pink' } as never],
      cabinets: [{ id: 'd', name: 'D', order: 0, groupIds: [], color: 'teal' } as never, { id: 'd2', name: 'D2', order: 1, groupIds: [], color: 'teal', shared: true } as never],
      tasks: [{ id: 't1', categoryId: 'own', color: 'red' } as never, { id: 't2', categoryId: 'sh', color: 'red' } as never, { id: 't3', categoryId: 'inFolder', color: 'red' } as never],
      folders: [{ id: 'c1', categoryId: 'own', color: 'red' } as never, { id: 'c2', categoryId: 'sh', color: 'red' } as never],
    };
    const r = resetColors(st);
    const colours = (xs: { id: string; color?: unknown }[]) => Object.fromEntries(xs.map((x) => [x.id, x.color ?? null]));
    expect(colours(r.categories)).toEqual({ own: null, sh: 'blue', inFolder: 'green' });
    expect(colours(r.groups)).toEqual({ g: 'pink', g2: null });
    expect(colours(r.cabinets as never)).toEqual({ d: null, d2: 'teal' });
    expect(colours(r.tasks)).toEqual({ t1: null, t2: 'red', t3: 'red' });
    expect(colours(r.folders)).toEqual({ c1: null, c2: 'red' });
    expect(r.settings.background).toBe('gradYellow');
    expect(r.settings.pageBg).toBe('white');
    expect((r.settings as { favStarColor?: string }).favStarColor).toBeUndefined();
  });
});
