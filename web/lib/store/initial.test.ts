import { describe, expect, it } from 'vitest';
import { DEFAULT_SETTINGS, initialState, signedOutState } from './initial';
import { newId, newTrashId } from './ids';

describe('fresh document', () => {
  it('has version 14, only the inbox, empty collections and the ten defaults', () => {
    const s = initialState();
    expect(s.version).toBe(14);
    expect(s.categories).toEqual([
      { id: 'inbox', defaultKey: 'inbox', icon: 'flash', onHome: true, isInbox: true, order: 0 },
    ]);
    for (const c of ['folders', 'groups', 'cabinets', 'tasks', 'entries', 'contactGroups', 'suppliers', 'journal', 'trash'] as const) {
      expect(s[c]).toEqual([]);
    }
    expect(s.cores).toBeUndefined();
    expect(Object.keys(s.settings).sort()).toEqual(Object.keys(DEFAULT_SETTINGS).sort());
    expect(Object.keys(s.settings)).toHaveLength(10);
    expect(s.settings).toMatchObject({ name: '', language: null, background: 'gradYellow', reminderTime: '09:00' });
  });

  it('gives every call its own objects', () => {
    const a = initialState();
    a.categories[0].name = 'x';
    a.settings.name = 'y';
    expect(initialState().categories[0].name).toBeUndefined();
    expect(initialState().settings.name).toBe('');
  });

  it('signed-out state drops records and the account but keeps device settings', () => {
    const s = initialState();
    s.tasks.push({ id: 't', categoryId: 'inbox', text: 'x', important: false, done: false, createdAt: '', order: 0 });
    s.settings = { ...s.settings, language: 'he', soundsOn: false, dingSound: 'bell', tipIndex: 4, lastTipDate: '2026-12-01', accountUid: 'u1', name: 'Dana', background: 'blue' };
    const out = signedOutState(s);
    expect(out.tasks).toEqual([]);
    expect(out.settings).toEqual({ ...DEFAULT_SETTINGS, language: 'he', soundsOn: false, dingSound: 'bell', tipIndex: 4, lastTipDate: '2026-12-01' });
  });
});

describe('record ids', () => {
  it.each([
    ['short random number', () => 0.5],
    ['zero', () => 0],
    ['typical', () => 0.123456789],
  ])('time in base 36 and exactly six random characters (%s)', (_n, rnd) => {
    const t = Date.UTC(2026, 11, 1);
    const id = newId(t, rnd);
    expect(id.slice(0, -6)).toBe(t.toString(36));
    expect(id).toMatch(/^[0-9a-z]+$/);
    expect(id.length - t.toString(36).length).toBe(6);
    const tr = newTrashId(t, rnd);
    expect(tr).toMatch(new RegExp('^tr_' + t.toString(36) + '[0-9a-z]{5}$'));
  });

  it('differs between calls', () => {
    const ids = new Set(Array.from({ length: 200 }, () => newId()));
    expect(ids.size).toBe(200);
  });
});
