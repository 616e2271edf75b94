import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import { task, withTasks } from '../sync/fixtures';
import { COPY_KEY_PREFIX, idbCopies, localCopies, noContent, type CopyBackend } from './localCopy';
import { newerReset } from './provider';

describe('a newer reset from another device', () => {
  const meta = (at: string | null) => JSON.stringify({ lastResetAt: at });
  it.each([
    ['no mark in the cloud', '2026-01-02T00:00:00Z', meta(null), false],
    ['the same mark', '2026-01-02T00:00:00Z', meta('2026-01-02T00:00:00Z'), false],
    ['a later cloud mark', '2026-01-02T00:00:00Z', meta('2026-01-03T00:00:00Z'), true],
    ['a cloud mark when none here', undefined, meta('2026-01-03T00:00:00Z'), true],
    ['an older cloud mark than ours', '2026-01-05T00:00:00Z', meta('2026-01-03T00:00:00Z'), false],
    ['an unreadable local mark', 'soon', meta('2026-01-03T00:00:00Z'), true],
    ['an unreadable document', '2026-01-02T00:00:00Z', '{not json', false],
  ])('%s', (_n, local, json, want) => expect(newerReset(local, json)).toBe(want));
});

describe('the local copy of a signed-out account', () => {
  it.each([
    ['a fresh document', initialState(), true],
    ['one task', withTasks(initialState(), [task('t1')]), false],
    ['a reset backup', { ...initialState(), resetBackup: { at: 'x' } as never }, false],
  ])('%s has no content: %s', (_n, state, want) => expect(noContent(state)).toBe(want));

  it('keeps the copy in the indexed database with the one before it', async () => {
    const copies = localCopies(idbCopies(), null, () => 5);
    expect(await copies.keep('u1', initialState())).toBe('skipped');
    expect(await copies.keep(null, withTasks(initialState(), [task('a')]))).toBe('skipped');
    expect(await copies.keep('u1', withTasks(initialState(), [task('a')]))).toBe('saved');
    expect(await copies.keep('u1', withTasks(initialState(), [task('b')]))).toBe('saved');
    const back = idbCopies()!;
    expect(JSON.parse((await back.get('u1'))!).state.tasks[0].id).toBe('b');
    expect(JSON.parse((await back.get('u1.prev'))!).state.tasks[0].id).toBe('a');
    await copies.remove('u1');
    expect(await back.get('u1')).toBeUndefined();
    expect(await back.get('u1.prev')).toBeUndefined();
  });

  it('falls back to local storage when the database fails, and reports a failure of both', async () => {
    const broken: CopyBackend = { get: async () => undefined, put: async () => Promise.reject(new Error('quota')), remove: async () => {} };
    const m = new Map<string, string>();
    const ls = { getItem: (k: string) => m.get(k) ?? null, setItem: (k: string, v: string) => void m.set(k, v), removeItem: (k: string) => void m.delete(k) };
    const state = withTasks(initialState(), [task('a')]);
    expect(await localCopies(broken, ls).keep('u2', state)).toBe('saved');
    expect(m.has(COPY_KEY_PREFIX + 'u2')).toBe(true);
    expect((await localCopies(broken, ls).read('u2'))!.state.tasks[0].id).toBe('a');
    const full = { ...ls, setItem: () => { throw new Error('full'); } };
    expect(await localCopies(broken, full).keep('u3', state)).toBe('failed');
  });
});
