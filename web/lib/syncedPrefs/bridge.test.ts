// @vitest-environment node
// Two devices of one account carry the preferences through the real server.
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { eventually, startServer, type TestServer } from '../cloud/testServer';
import { initialState } from '../store/initial';
import type { AppState } from '../store/types';
import { SimDevice } from '../sync/simDevice';
import { startPrefsBridge, type PrefsStore } from './bridge';
import { createPrefsRegistry, PREF_KEYS, type PrefStorage } from './registry';

function memory(initial: Record<string, string> = {}) {
  const data = new Map<string, string>(Object.entries(initial));
  const storage: PrefStorage = {
    multiGet: (keys) => keys.map((k) => [k, data.get(k) ?? null] as const),
    setItem: (k, v) => void data.set(k, v),
  };
  return { data, storage };
}

/** A store over a plain state value; tells listeners whenever the value changes. */
function plainStore(start: AppState) {
  let state = start;
  const fns = new Set<() => void>();
  const store: PrefsStore & { set(s: AppState): void } = {
    isReady: () => true,
    getState: () => state,
    update(fn) {
      const next = fn(state);
      if (next === state) return false;
      state = next;
      for (const f of [...fns]) f();
      return true;
    },
    subscribe(fn) {
      fns.add(fn);
      return () => void fns.delete(fn);
    },
    set(s) {
      state = s;
      for (const f of [...fns]) f();
    },
  };
  return store;
}

/** The bridge's view of a simulated device; its loads and cloud changes are noticed by polling. */
function deviceStore(d: SimDevice): PrefsStore & { stop(): void } {
  const fns = new Set<() => void>();
  let seen = d.state;
  let wasReady = d.ready;
  const timer = setInterval(() => {
    if (d.state === seen && d.ready === wasReady) return;
    seen = d.state;
    wasReady = d.ready;
    for (const f of [...fns]) f();
  }, 5);
  return {
    isReady: () => d.ready,
    getState: () => d.state,
    update(fn) {
      const next = fn(d.state);
      if (next === d.state) return false;
      d.edit(() => next);
      return true;
    },
    subscribe(fn) {
      fns.add(fn);
      return () => void fns.delete(fn);
    },
    stop: () => clearInterval(timer),
  };
}

describe('bridge to the document', () => {
  it('fills the document, takes its values, sends local changes and keeps the values when the field goes', async () => {
    const { storage, data } = memory({ [PREF_KEYS.calView]: 'month', [PREF_KEYS.workMode]: 'menu' });
    const reg = createPrefsRegistry(storage);
    await reg.prefsReady;
    const store = plainStore({ ...initialState(), prefs: { workMode: 'two', favFilter: 'lists' } });
    const updates = vi.spyOn(store, 'update');
    const stop = startPrefsBridge(store, reg);
    // The document keeps its own values and gains what it lacked; the registry takes the document's.
    expect(store.getState().prefs).toEqual({ workMode: 'two', favFilter: 'lists', calView: 'month' });
    expect(reg.prefsSnapshot()).toEqual({ workMode: 'two', favFilter: 'lists', calView: 'month' });
    expect(data.get(PREF_KEYS.workMode)).toBe('two');
    expect(updates.mock.calls.every(([, o]) => o.system === true && o.undo === false)).toBe(true);

    reg.notePref('calcSci', '1');
    expect(store.getState().prefs).toMatchObject({ calcSci: '1' });
    const n = updates.mock.calls.length;
    reg.notePref('calcSci', '1');
    expect(updates.mock.calls.length).toBe(n);

    // A change from the cloud reaches the registry and is not sent back.
    const heard = vi.fn();
    reg.onRemotePref('favFilter', heard);
    store.set({ ...store.getState(), prefs: { ...store.getState().prefs, favFilter: 'cores', bogus: 7 as unknown as string } });
    expect(heard).toHaveBeenCalledWith('cores');
    expect(updates.mock.calls.length).toBe(n);

    // The field removed (a reset elsewhere): the registry's values are written back.
    store.set({ ...store.getState(), prefs: undefined });
    expect(store.getState().prefs).toEqual(reg.prefsSnapshot());
    stop();
    reg.notePref('calcSci', '0');
    expect(store.getState().prefs?.calcSci).toBe('1');
  });

  it('waits for the registry read before touching the document', async () => {
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    const reg = createPrefsRegistry({
      multiGet: async (keys) => {
        await gate;
        return keys.map((k) => [k, k === PREF_KEYS.colorGroup ? '1' : null] as const);
      },
      setItem: () => {},
    });
    const store = plainStore(initialState());
    startPrefsBridge(store, reg);
    expect(store.getState().prefs).toBeUndefined();
    release();
    await reg.prefsReady;
    await Promise.resolve();
    expect(store.getState().prefs).toEqual({ colorGroup: '1' });
  });
});

describe('two devices against the server', () => {
  let server: TestServer;
  beforeAll(async () => {
    server = await startServer();
  });
  afterAll(async () => server?.dispose());
  const cleanup: (() => unknown)[] = [];
  afterEach(async () => {
    for (const f of cleanup.splice(0).reverse()) await f();
  });

  async function device(email: string, stored: Record<string, string>) {
    const d = new SimDevice(server);
    cleanup.push(() => d.dispose());
    await d.signIn(email);
    d.open();
    const mem = memory(stored);
    const reg = createPrefsRegistry(mem.storage);
    await reg.prefsReady;
    const store = deviceStore(d);
    cleanup.push(store.stop);
    cleanup.push(startPrefsBridge(store, reg));
    return { d, reg, mem };
  }

  it('brings each device the other one\'s preferences and later changes, without echo', async () => {
    const email = `prefs.${Date.now().toString(36)}@example.org`;
    const a = await device(email, { [PREF_KEYS.calView]: 'month', [PREF_KEYS.diaryOldFirst]: '1' });
    await eventually(() => a.d.ready && a.d.idle() && a.d.state.prefs?.calView === 'month', 10_000);
    await eventually(async () => a.d.pushes.length > 0 && a.d.idle(), 10_000);

    const b = await device(email, { [PREF_KEYS.favFilter]: 'lists', [PREF_KEYS.calView]: 'day' });
    const echoes = vi.fn();
    b.reg.subscribePrefs(echoes);
    const cal = vi.fn();
    b.reg.onRemotePref('workMode', cal);

    // B's stored calendar view gives way to the one already in the cloud; its own filter travels to A.
    await eventually(() => a.reg.prefsSnapshot().favFilter === 'lists' && b.reg.prefsSnapshot().calView === 'month', 15_000);
    expect(b.reg.prefsSnapshot()).toMatchObject({ diaryOldFirst: '1', favFilter: 'lists', calView: 'month' });
    expect(b.mem.data.get(PREF_KEYS.calView)).toBe('month');
    expect(a.mem.data.get(PREF_KEYS.favFilter)).toBe('lists');

    a.reg.notePref('workMode', 'two');
    await eventually(() => cal.mock.calls.length > 0, 15_000);
    expect(cal).toHaveBeenCalledWith('two');
    expect(b.mem.data.get(PREF_KEYS.workMode)).toBe('two');
    // Values that arrived were applied, never noted as local changes.
    expect(echoes).not.toHaveBeenCalled();
  }, 40_000);
});
