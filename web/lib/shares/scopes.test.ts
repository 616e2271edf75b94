// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { getAuth, getFirestore, sendSignInLinkToEmail, signInWithEmailLink } from '../cloud/index';
import { device, eventually, startServer, type TestServer } from '../cloud/testServer';
import { initialState } from '../store/initial';
import type { AppState, Category, ShareRecord } from '../store/types';
import { memorySyncStorage, SyncBook } from '../sync/book';
import { task } from '../sync/fixtures';
import { SyncSwitches } from '../sync/pause';
import { SyncStatus } from '../sync/status';
import { ShareScopes } from './scopes';

let server: TestServer;
beforeAll(async () => {
  server = await startServer();
});
afterAll(async () => server?.dispose());

function withList(s: AppState, id: string, shareId: string): AppState {
  const base = initialState().categories[0];
  return {
    ...s,
    categories: [...s.categories, { ...base, id, name: id, isInbox: false, shareId } as Category],
    tasks: [...s.tasks, task(`${id}-t`, 'x', { categoryId: id })],
  };
}

describe('shares that went while the page was away', () => {
  it('are let go once the server lists the account’s shares: mine detached, others’ dropped', async () => {
    const app = device(server);
    await sendSignInLinkToEmail(getAuth(app), 'away@example.org', { url: 'app://localhost/auth' });
    const u = await signInWithEmailLink(getAuth(app), 'away@example.org', await server.lastLink('away@example.org'));
    const mine: ShareRecord = { id: 'S-mine', kind: 'list', rootId: 'LM', owner: u.user.uid, role: 'owner' };
    const theirs: ShareRecord = { id: 'S-theirs', kind: 'list', rootId: 'LT', owner: 'someone', role: 'edit' };
    let state: AppState = { ...withList(withList(initialState(), 'LM', 'S-mine'), 'LT', 'S-theirs'), shares: [mine, theirs] };
    const store = { getState: () => state, update: (fn: (s: AppState) => AppState) => void (state = fn(state)) };
    const env = { book: new SyncBook({ storage: memorySyncStorage(), flush: async () => true }), status: new SyncStatus(), switches: new SyncSwitches(), now: Date.now };
    const scopes = new ShareScopes(getFirestore(app), u.user.uid, store, env);
    scopes.start();
    try {
      await eventually(() => scopes.ready && (state.shares ?? []).length === 0, 8000);
      expect(state.categories.find((l) => l.id === 'LM')).toMatchObject({ id: 'LM' });
      expect(state.categories.find((l) => l.id === 'LM')!.shareId).toBeUndefined();
      expect(state.tasks.some((t) => t.id === 'LM-t')).toBe(true);
      expect(state.categories.some((l) => l.id === 'LT')).toBe(false);
      expect(state.tasks.some((t) => t.id === 'LT-t')).toBe(false);
      expect(scopes.ids).toEqual([]);
    } finally {
      scopes.stop();
    }
  }, 20000);
});
