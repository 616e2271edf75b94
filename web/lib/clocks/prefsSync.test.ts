import { describe, expect, it } from 'vitest';
import { startPrefsSync, type DevicePrefs } from './prefsSync';
import type { ClockDocStore } from './sync';
import type { AppState } from '../store/types';

function records(prefs?: Record<string, string>) {
  let state = { prefs } as unknown as AppState;
  const ls = new Set<() => void>();
  const rs: ClockDocStore & { set(p: Record<string, string> | undefined): void } = {
    isReady: () => true,
    getState: () => state,
    subscribe: (fn) => (ls.add(fn), () => ls.delete(fn)),
    update: (fn) => ((state = fn(state)), ls.forEach((f) => f()), true),
    set: (p) => ((state = { ...state, prefs: p } as AppState), ls.forEach((f) => f())),
  };
  return rs;
}
function device(initial: Record<string, string>) {
  let prefs = { ...initial };
  const ls = new Set<() => void>();
  const d: DevicePrefs & { change(k: string, v: string): void; applied: number } = {
    applied: 0,
    loaded: () => Promise.resolve(),
    all: () => prefs,
    apply(p) {
      this.applied++;
      prefs = { ...prefs, ...p };
    },
    subscribe: (fn) => (ls.add(fn), () => ls.delete(fn)),
    change: (k, v) => ((prefs = { ...prefs, [k]: v }), ls.forEach((f) => f())),
  };
  return d;
}
const flush = () => new Promise((r) => setTimeout(r, 0));

describe('synced preferences join', () => {
  it('adds device keys the document lacks, then the document wins for shared keys', async () => {
    const rs = records({ alarms: '[1]', theme: 'dark' });
    const dev = device({ theme: 'light', lang: 'he' });
    const stop = startPrefsSync(rs, dev);
    await flush();
    expect(rs.getState().prefs).toEqual({ alarms: '[1]', theme: 'dark', lang: 'he' });
    expect(dev.all()).toEqual({ alarms: '[1]', theme: 'dark', lang: 'he' });
    stop();
  });

  it('follows device changes, cloud changes and a removed document', async () => {
    const rs = records(undefined);
    const dev = device({ a: '1' });
    const stop = startPrefsSync(rs, dev);
    await flush();
    expect(rs.getState().prefs).toEqual({ a: '1' });
    dev.change('a', '2');
    expect(rs.getState().prefs).toEqual({ a: '2' });
    rs.set({ a: '3', b: 'x' });
    expect(dev.all()).toEqual({ a: '3', b: 'x' });
    rs.set(undefined);
    expect(rs.getState().prefs).toEqual({ a: '3', b: 'x' });
    stop();
  });
});
