import { describe, expect, it, vi } from 'vitest';
import { createPrefsRegistry, localPrefStorage, PREF_KEYS, type PrefStorage } from './registry';

function memory(initial: Record<string, unknown> = {}) {
  const data = new Map<string, unknown>(Object.entries(initial));
  const reads: string[][] = [];
  const writes: [string, string][] = [];
  const storage: PrefStorage = {
    multiGet(keys) {
      reads.push([...keys]);
      return keys.map((k) => [k, data.get(k) ?? null] as const);
    },
    setItem(k, v) {
      writes.push([k, v]);
      data.set(k, v);
    },
  };
  return { data, reads, writes, storage };
}

/** A store whose start read finishes only when told to. */
function slow(initial: Record<string, unknown>) {
  let release!: () => void;
  const gate = new Promise<void>((r) => (release = r));
  const m = memory(initial);
  const storage: PrefStorage = {
    multiGet: async (keys) => {
      await gate;
      return m.storage.multiGet(keys);
    },
    setItem: m.storage.setItem,
  };
  return { ...m, storage, release };
}

describe('start read', () => {
  it('reads all eight keys at once and takes only texts', async () => {
    const m = memory({ [PREF_KEYS.calView]: 'month', [PREF_KEYS.favHidden]: 1, [PREF_KEYS.workMode]: 'two' });
    const r = createPrefsRegistry(m.storage);
    await r.prefsReady;
    expect(m.reads).toEqual([Object.values(PREF_KEYS)]);
    expect(r.prefsSnapshot()).toEqual({ calView: 'month', workMode: 'two' });
  });

  it('keeps a value noted (or received) before the read finished', async () => {
    const m = slow({ [PREF_KEYS.calView]: 'month', [PREF_KEYS.workMode]: 'menu', [PREF_KEYS.calcSci]: '1' });
    const r = createPrefsRegistry(m.storage);
    r.notePref('calView', 'week');
    r.applyRemotePrefs({ workMode: 'two' });
    expect(r.isReady()).toBe(false);
    m.release();
    await r.prefsReady;
    expect(r.prefsSnapshot()).toEqual({ calView: 'week', workMode: 'two', calcSci: '1' });
  });

  it.each([
    ['a failing read', { multiGet: () => Promise.reject(new Error('broken')), setItem: () => {} } as PrefStorage],
    ['a throwing read', { multiGet: () => { throw new Error('broken'); }, setItem: () => {} } as PrefStorage],
    ['no storage at all', null],
  ])('completes empty after %s', async (_name, storage) => {
    const r = createPrefsRegistry(storage);
    await expect(r.prefsReady).resolves.toBeUndefined();
    expect(r.isReady()).toBe(true);
    expect(r.prefsSnapshot()).toEqual({});
  });

  it('reads the web view local storage', async () => {
    localStorage.setItem(PREF_KEYS.favFilter, 'lists');
    const r = createPrefsRegistry(localPrefStorage());
    await r.prefsReady;
    expect(r.prefsSnapshot().favFilter).toBe('lists');
    localStorage.removeItem(PREF_KEYS.favFilter);
  });
});

describe('local changes', () => {
  it('tells listeners about a change, not about the current value, and writes no storage', async () => {
    const m = memory({ [PREF_KEYS.calcSci]: '1' });
    const r = createPrefsRegistry(m.storage);
    await r.prefsReady;
    const heard = vi.fn();
    const stop = r.subscribePrefs(heard);
    r.notePref('calcSci', '1');
    expect(heard).not.toHaveBeenCalled();
    r.notePref('calcSci', '0');
    expect(heard).toHaveBeenCalledTimes(1);
    expect(heard).toHaveBeenCalledWith();
    expect(m.writes).toEqual([]);
    stop();
    r.notePref('calcSci', '1');
    expect(heard).toHaveBeenCalledTimes(1);
  });

  it('hands out copies', async () => {
    const r = createPrefsRegistry(memory().storage);
    r.notePref('favFilter', 'cores');
    const snap = r.prefsSnapshot();
    (snap as Record<string, string>).favFilter = 'all';
    expect(r.prefsSnapshot().favFilter).toBe('cores');
  });
});

describe('remote values', () => {
  const cases: [string, Record<string, unknown>, Record<string, string>, [string, string][]][] = [
    ['a new text is stored and reported', { workMode: 'two' }, { workMode: 'two', calView: 'month' }, [[PREF_KEYS.workMode, 'two']]],
    ['the same text is neither stored nor reported', { calView: 'month' }, { calView: 'month' }, []],
    ['a number, null, object or boolean is ignored', { workMode: 2, calcSci: null, alarms: { a: 1 }, favHidden: true }, { calView: 'month' }, []],
    ['an unknown key is ignored', { theme: 'dark', __proto__x: 'y' }, { calView: 'month' }, []],
    ['an empty text is a value', { favFilter: '' }, { calView: 'month', favFilter: '' }, [[PREF_KEYS.favFilter, '']]],
  ];
  it.each(cases)('%s', async (_name, map, after, writes) => {
    const m = memory({ [PREF_KEYS.calView]: 'month' });
    const r = createPrefsRegistry(m.storage);
    await r.prefsReady;
    const local = vi.fn();
    const remote = vi.fn();
    r.subscribePrefs(local);
    for (const k of Object.keys(PREF_KEYS) as (keyof typeof PREF_KEYS)[]) r.onRemotePref(k, (v) => remote(k, v));
    r.applyRemotePrefs(map);
    expect(r.prefsSnapshot()).toEqual(after);
    expect(m.writes).toEqual(writes);
    expect(remote.mock.calls.map(([, v]) => v)).toEqual(writes.map(([, v]) => v));
    expect(local).not.toHaveBeenCalled();
  });

  it('does nothing without a map', async () => {
    const r = createPrefsRegistry(memory().storage);
    await r.prefsReady;
    for (const v of [undefined, null]) r.applyRemotePrefs(v);
    expect(r.prefsSnapshot()).toEqual({});
  });

  it('still applies and reports when the storage write fails', async () => {
    const r = createPrefsRegistry({
      multiGet: () => [],
      setItem: () => {
        throw new Error('quota');
      },
    });
    await r.prefsReady;
    const async = createPrefsRegistry({ multiGet: () => [], setItem: () => Promise.reject(new Error('quota')) });
    await async.prefsReady;
    const heard: string[] = [];
    r.onRemotePref('alarms', (v) => heard.push(v));
    async.onRemotePref('alarms', (v) => heard.push(v));
    r.applyRemotePrefs({ alarms: '[]' });
    async.applyRemotePrefs({ alarms: '[1]' });
    expect(heard).toEqual(['[]', '[1]']);
    expect(r.prefsSnapshot().alarms).toBe('[]');
  });

  it('reports only to the listeners of that key, and stops when removed', async () => {
    const r = createPrefsRegistry(memory().storage);
    await r.prefsReady;
    const cal = vi.fn();
    const fav = vi.fn();
    const stop = r.onRemotePref('calView', cal);
    r.onRemotePref('favFilter', fav);
    r.applyRemotePrefs({ calView: 'day' });
    stop();
    r.applyRemotePrefs({ calView: 'week' });
    expect(cal.mock.calls).toEqual([['day']]);
    expect(fav).not.toHaveBeenCalled();
  });
});
