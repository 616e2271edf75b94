import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as C from './store';
import { CLOCK_STORAGE_KEY, type ClockSync } from './model';
import { startClockSync, installClockDocHooks, type ClockDocStore } from './sync';
import { startCountdownNotifier } from './notifier';
import { docHooks, resetDocHooks } from '../sync/docs';
import type { AppState } from '../store/types';

class MemStorage {
  data = new Map<string, string>();
  getItem(k: string) {
    return this.data.get(k) ?? null;
  }
  setItem(k: string, v: string) {
    this.data.set(k, v);
  }
}

let now = 1_800_000_000_000;
let storage: MemStorage;
beforeEach(() => {
  C.resetClockStore();
  storage = new MemStorage();
  let r = 0;
  C.configureClock({ storage, now: () => now, random: () => ((r = (r + 11) % 36), r / 36) });
});
afterEach(() => {
  vi.useRealTimers();
  resetDocHooks();
});

const stored = () => JSON.parse(storage.getItem(CLOCK_STORAGE_KEY) ?? 'null');

describe('clock store persistence', () => {
  it('nothing is saved before the load; the load joins earlier changes with the stored state', async () => {
    storage.setItem(CLOCK_STORAGE_KEY, JSON.stringify({ world: ['paris'], countdowns: [{ id: 'old', total: 5, name: 'Old' }] }));
    C.addWorld('tokyo');
    C.addCountdown('New', 60_000);
    expect(JSON.parse(storage.getItem(CLOCK_STORAGE_KEY)!).world).toEqual(['paris']);
    const first = C.loadClock();
    expect(C.loadClock()).toBe(first);
    await first;
    expect(C.clockLoaded()).toBe(true);
    expect(C.getClock().world).toEqual(['paris', 'tokyo']);
    expect(C.getClock().countdowns.map((c) => c.name)).toEqual(['New', 'Old']);
    expect(stored().world).toEqual(['paris', 'tokyo']);
  });

  it.each([
    ['broken JSON', '{not json'],
    ['a list', '[1,2]'],
    ['nothing', null],
  ])('stored %s loads as empty clocks', async (_n, raw) => {
    if (raw !== null) storage.setItem(CLOCK_STORAGE_KEY, raw);
    await C.loadClock();
    expect(C.getClock().countdowns).toEqual([]);
    expect(C.getClock().stopwatch.acc).toBe(0);
  });

  it('every change after the load is announced and saved', async () => {
    await C.loadClock();
    const seen = vi.fn();
    const off = C.subscribeClock(seen);
    C.swStart();
    now += 2_000;
    C.swPause();
    off();
    expect(seen).toHaveBeenCalledTimes(2);
    expect(stored().stopwatch.acc).toBe(2_000);
  });

  it('a full storage does not break the clocks', async () => {
    await C.loadClock();
    C.configureClock({ storage: { getItem: () => null, setItem: () => { throw new Error('quota'); } } });
    C.addWorld('lima');
    expect(C.getClock().world).toEqual(['lima']);
  });
});

describe('trash hand-over', () => {
  it('takes a run or preset out and puts it back once', async () => {
    await C.loadClock();
    C.addPreset('Tea', 240_000);
    C.swStart();
    const presetId = C.getClock().presets[0].id;
    const runId = C.getClock().history[0].id;
    const p = C.takeFromClock('preset', presetId);
    const r = C.takeFromClock('run', runId);
    expect(C.getClock().presets).toEqual([]);
    expect(C.getClock().history).toEqual([]);
    expect(C.takeFromClock('run', runId)).toBeNull();
    expect(C.putBackClock(p)).toBe(true);
    expect(C.putBackClock(r)).toBe(true);
    expect(C.putBackClock(r)).toBe(false);
    expect(C.getClock().presets.map((x) => x.id)).toEqual([presetId]);
    expect(C.getClock().history.map((x) => x.id)).toEqual([runId]);
  });
});

// A record store reduced to what the join uses, holding one device's state document.
function fakeRecords(ready = true, clockSync?: Record<string, unknown>): ClockDocStore & { set: (cs: unknown) => void; updates: number } {
  let state = { clockSync } as unknown as AppState;
  let isReady = ready;
  const listeners = new Set<() => void>();
  const fire = () => listeners.forEach((f) => f());
  return {
    updates: 0,
    isReady: () => isReady,
    getState: () => state,
    subscribe: (fn) => (listeners.add(fn), () => listeners.delete(fn)),
    update(fn) {
      this.updates++;
      state = fn(state);
      fire();
      return true;
    },
    set(cs: unknown) {
      isReady = true;
      state = { ...state, clockSync: cs } as AppState;
      fire();
    },
  };
}

const flush = () => new Promise((r) => setTimeout(r, 0));

describe('joining with the synced copy', () => {
  it('a first device writes its clocks unjoined and marks itself linked', async () => {
    C.addWorld('tokyo');
    const rs = fakeRecords();
    const stop = startClockSync(rs);
    await flush();
    const doc = rs.getState().clockSync as Record<string, unknown>;
    expect(doc.joined).toBe(false);
    expect(doc.world).toEqual(['tokyo']);
    expect(C.clockLinked()).toBe(true);
    C.addWorld('lima');
    expect((rs.getState().clockSync as unknown as ClockSync).world).toEqual(['tokyo', 'lima']);
    stop();
  });

  it('the second device merges a joined copy with its own clocks and writes the union back', async () => {
    C.addWorld('paris');
    C.addWorld('lima');
    const rs = fakeRecords(true, { world: ['tokyo', 'paris'], joined: true });
    const stop = startClockSync(rs);
    await flush();
    expect(C.getClock().world).toEqual(['tokyo', 'paris', 'lima']);
    const doc = rs.getState().clockSync as Record<string, unknown>;
    expect(doc.world).toEqual(['tokyo', 'paris', 'lima']);
    expect(doc.joined).toBe(true);
    stop();
  });

  it('a device that joined before takes the copy as it is', async () => {
    storage.setItem(CLOCK_STORAGE_KEY, JSON.stringify({ world: ['lima'], linked: true }));
    const rs = fakeRecords(true, { world: ['tokyo'], joined: true });
    const stop = startClockSync(rs);
    await flush();
    expect(C.getClock().world).toEqual(['tokyo']);
    stop();
  });

  it('waits for the record store, then follows cloud changes and rewrites a removed copy', async () => {
    C.addWorld('oslo');
    const rs = fakeRecords(false);
    const stop = startClockSync(rs);
    await flush();
    expect(rs.updates).toBe(0);
    rs.set({ world: ['rome'], joined: true });
    expect(C.getClock().world).toEqual(['rome', 'oslo']);
    rs.set({ world: ['cairo'], joined: true });
    expect(C.getClock().world).toEqual(['cairo']);
    rs.set(undefined);
    const doc = rs.getState().clockSync as Record<string, unknown>;
    expect(doc).toMatchObject({ world: ['cairo'], joined: false });
    stop();
  });

  it('two devices with different world clocks end with the union on both', async () => {
    // Device one: its copy reaches the cloud unjoined; the synchroniser marks a received copy joined.
    C.addWorld('tokyo');
    C.addWorld('paris');
    const one = fakeRecords();
    const stopOne = startClockSync(one);
    await flush();
    const cloud = { ...(one.getState().clockSync as Record<string, unknown>), joined: true };
    stopOne();

    C.resetClockStore();
    storage = new MemStorage();
    C.configureClock({ storage });
    C.addWorld('lima');
    C.addWorld('paris');
    const two = fakeRecords(true, cloud);
    const stopTwo = startClockSync(two);
    await flush();
    const union = ['tokyo', 'paris', 'lima'];
    expect(C.getClock().world).toEqual(union);
    stopTwo();

    // Device one receives the joined union and, linked already, takes it.
    C.resetClockStore();
    storage = new MemStorage();
    storage.setItem(CLOCK_STORAGE_KEY, JSON.stringify({ world: ['tokyo', 'paris'], linked: true }));
    C.configureClock({ storage });
    const back = fakeRecords(true, two.getState().clockSync as Record<string, unknown>);
    const stopBack = startClockSync(back);
    await flush();
    expect(C.getClock().world).toEqual(union);
    stopBack();
  });
});

describe('record document hooks', () => {
  it('a received copy is merged into an unjoined local one, received first', () => {
    installClockDocHooks();
    expect(docHooks.validClock({ world: [] })).toBe(true);
    expect(docHooks.validClock('x')).toBe(false);
    const merged = docHooks.mergeClock({ world: ['a', 'b'] }, { world: ['c', 'a'] }) as unknown as ClockSync;
    expect(merged.world).toEqual(['c', 'a', 'b']);
  });
});

describe('countdown-finished notice', () => {
  it('a countdown that ended while the page was closed is queued without the ding', async () => {
    vi.useFakeTimers();
    storage.setItem(CLOCK_STORAGE_KEY, JSON.stringify({ countdowns: [{ id: 'a', name: 'Tea', total: 1000, endAt: now - 60_000, left: 1000 }] }));
    const ding = vi.fn();
    const show = vi.fn();
    const n = startCountdownNotifier({ playDing: ding, show, now: () => now });
    await vi.advanceTimersByTimeAsync(1_000);
    expect(show).toHaveBeenCalledWith(expect.objectContaining({ id: 'a', done: now - 60_000 }));
    await vi.advanceTimersByTimeAsync(5_000);
    expect(ding).not.toHaveBeenCalled();
    n.close();
    expect(C.getClock().countdowns[0].seen).toBe(true);
    expect(show).toHaveBeenLastCalledWith(null);
    n.stop();
  });

  it('a countdown ending now dings three times and is shown after the earlier one is closed', async () => {
    vi.useFakeTimers();
    await C.loadClock();
    C.addCountdown('Eggs', 2_000);
    C.addCountdown('Tea', 3_000);
    const ding = vi.fn();
    const show = vi.fn();
    const n = startCountdownNotifier({ playDing: ding, show, now: () => now });
    now += 2_500;
    await vi.advanceTimersByTimeAsync(1_000);
    now += 1_000;
    await vi.advanceTimersByTimeAsync(1_000);
    await vi.advanceTimersByTimeAsync(3_000);
    expect(ding).toHaveBeenCalledTimes(6);
    expect(n.queue().map((c) => c.name)).toEqual(['Eggs', 'Tea']);
    n.close();
    expect(show).toHaveBeenLastCalledWith(expect.objectContaining({ name: 'Tea' }));
    n.stop();
  });
});

describe('clock entries in the trash', () => {
  it('a trashed run leaves the clocks and comes back on restore', async () => {
    const { trashClockItem, restoreWithClock } = await import('./trash');
    const { initialState } = await import('../store/initial');
    await C.loadClock();
    C.addCountdown('Tea', 240_000);
    const runId = C.getClock().history[0].id;
    let app = initialState();
    expect(trashClockItem((fn) => (app = fn(app)), 'run', runId, 'Tea')).toBe(true);
    expect(C.getClock().history).toEqual([]);
    expect(app.trash[0]).toMatchObject({ kind: 'clock', title: 'Tea' });
    app = restoreWithClock(app, app.trash[0].id).state;
    expect(app.trash).toEqual([]);
    expect(C.getClock().history.map((r) => r.id)).toEqual([runId]);
    expect(trashClockItem((fn) => (app = fn(app)), 'preset', 'missing', 'x')).toBe(false);
  });

  it('the plain trash restore brings a run back once the page hooks are installed', async () => {
    const { trashClockItem } = await import('./trash');
    const { restore, setRestoreHooks } = await import('../trash');
    const { installOrganizer } = await import('../organizer/install');
    const { RecordStore } = await import('../store/core');
    const { initialState } = await import('../store/initial');
    await C.loadClock();
    C.addCountdown('Eggs', 60_000);
    const runId = C.getClock().history.find((r) => r.name === 'Eggs')!.id;
    const stopOrganizer = installOrganizer(new RecordStore());
    let app = initialState();
    trashClockItem((fn) => (app = fn(app)), 'run', runId, 'Eggs');
    expect(C.getClock().history.some((r) => r.id === runId)).toBe(false);
    app = restore(app, app.trash[0].id).state;
    expect(C.getClock().history.some((r) => r.id === runId)).toBe(true);
    stopOrganizer();
    setRestoreHooks({});
  });
});
