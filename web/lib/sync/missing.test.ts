import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState } from '../store/types';
import { isKnownDocKey, userDocKeys } from './docs';
import { task, withTasks } from './fixtures';
import { deltaCheckFor, prepareDeltaCheck, tooManyMissingIn } from './missing';

// 100 synced tasks, of which the state holds the first `held`.
function setup(held: number): { state: AppState; synced: Map<string, string> } {
  const all = withTasks(initialState(), Array.from({ length: 100 }, (_, i) => task('t' + i)));
  const synced = new Map([...userDocKeys(all)].map((k) => [k, 'h'] as [string, string]));
  return { state: withTasks(initialState(), all.tasks.slice(0, held)), synced };
}
const taskKeys = (from: number, to: number) => [...userDocKeys(setup(100).state)].filter((k) => /t(\d+)$/.test(k) && +/t(\d+)$/.exec(k)![1] >= from && +/t(\d+)$/.exec(k)![1] < to);

describe('the delta check prepared while the delta is on its way', () => {
  it.each([
    ['nothing missing', 100, 0, 0, false],
    ['a few missing', 90, 0, 0, false],
    ['too many missing', 60, 0, 0, true],
    ['too many missing, most explained by gone keys', 60, 30, 0, false],
    ['too many missing, all explained by gone keys', 60, 40, 0, false],
    ['many synced keys of no kind the synchroniser knows', 100, 0, 50, false],
  ])('%s', (_, held, goneCount, unknown, refused) => {
    const { state, synced } = setup(held);
    for (let i = 0; i < unknown; i++) synced.set('oddity' + i, 'h');
    const gone = taskKeys(held, held + goneCount);
    expect(tooManyMissingIn(prepareDeltaCheck(state, synced), synced, gone)).toBe(refused);
  });

  it.each([
    ['every synced key held', 100, false, false],
    ['every synced key held, and one of no known kind', 100, false, true],
    ['one missing', 99, false, false],
    ['forty missing', 60, false, true],
    ['every synced key held, with a share', 100, true, false],
    ['forty missing, with a share', 60, true, true],
  ])('names exactly the synced keys the state lacks: %s', (_, held, shared, odd) => {
    const { state: base, synced } = setup(held);
    const state = shared ? { ...base, shares: [{ id: 'S1', kind: 'list' as const, rootId: 'nowhere', role: 'edit' as const }] } : base;
    if (odd) synced.set('oddity', 'h');
    const here = userDocKeys(state);
    const expected = [...synced.keys()].filter((k) => !here.has(k) && isKnownDocKey(k));
    const check = prepareDeltaCheck(state, synced);
    expect(check.missing.sort()).toEqual(expected.sort());
    for (const k of synced.keys()) expect(check.local.has(k)).toBe(here.has(k));
  });

  it('keys the synced map lost after the check was made no longer count', () => {
    const { state, synced } = setup(60);
    const check = prepareDeltaCheck(state, synced);
    expect(tooManyMissingIn(check, synced, [])).toBe(true);
    // A push deleted them in the cloud meanwhile.
    for (const k of taskKeys(60, 100)) synced.delete(k);
    expect(tooManyMissingIn(check, synced, [])).toBe(false);
    expect(tooManyMissingIn(prepareDeltaCheck(state, synced), synced, [])).toBe(false);
  });

  it('is used only for the state it was made for; a changed state gets a new one', () => {
    const { state, synced } = setup(100);
    const check = prepareDeltaCheck(state, synced);
    expect(deltaCheckFor(check, state, synced)).toBe(check);
    const emptied = { ...state, tasks: [] };
    const fresh = deltaCheckFor(check, emptied, synced);
    expect(fresh).not.toBe(check);
    expect(tooManyMissingIn(fresh, synced, [])).toBe(true);
    expect(deltaCheckFor(null, state, synced).missing).toEqual([]);
  });
});
