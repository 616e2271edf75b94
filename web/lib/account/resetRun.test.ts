import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState } from '../store/types';
import { runReset, runRestore } from './resetRun';

function fakeStore(state: AppState) {
  let s = state;
  return { getState: () => s, update: (fn: (x: AppState) => AppState) => void (s = fn(s)), undo: { clear() {} } } as never;
}

describe('the bookkeeping of a reset of all data', () => {
  it('is put aside anew by a first reset, kept by a reset inside the window, and asked back by the take-back', async () => {
    const calls: string[] = [];
    const acct = { reset: async (uid: string, o: { fresh: boolean }) => void calls.push(`reset ${uid} ${o.fresh}`), restore: async (uid: string) => void calls.push('restore ' + uid) };
    const files = { bound: () => false, update: () => {} };
    const store = fakeStore({ ...initialState(), settings: { ...initialState().settings, accountUid: 'g1' } });
    let now = Date.parse('2026-03-02T09:00:00Z');
    await runReset({ store, acct, files, now: () => now, cloud: null });
    now += 60_000;
    await runReset({ store, acct, files, now: () => now, cloud: null });
    await runRestore({ store, acct, files });
    expect(calls).toEqual(['reset g1 true', 'reset g1 false', 'restore g1']);
  });
});
