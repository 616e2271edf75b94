import { afterEach, describe, expect, it } from 'vitest';
import { plugins, resetStorePlugins } from '../store/plugins';
import { applyShareDoc } from './docs';
import { installSync } from './install';
import { defaultSyncEnv, loadDelta, loadSynced, saveDelta, setSynced } from './syncer';
import { initialState } from '../store/initial';

afterEach(() => resetStorePlugins());

describe('the store hand-off', () => {
  it('forgets synced maps and bookmarks when the store asks', async () => {
    installSync();
    setSynced('users/u/items', [['tasks~a', '{}']]);
    saveDelta('users/u/items', { lastAt: 5, lastFull: 5 });
    plugins.forgetSynced();
    expect(await loadSynced('users/u/items')).toBeUndefined();
    expect(await loadDelta('users/u/items')).toBeUndefined();
    defaultSyncEnv().book.dispose();
  });
});

describe('documents from other members', () => {
  it('keep a "__proto__" member as data and never as the prototype', () => {
    const s = {
      ...initialState(),
      shares: [{ id: 'SL', kind: 'list', rootId: 'L1', role: 'edit' as const }],
      categories: [...initialState().categories, { id: 'L1', name: 'L1', icon: 'list', order: 0, onHome: true, shareId: 'SL' }],
    };
    const json = '{"id":"t1","categoryId":"L1","text":"x","__proto__":{"categoryId":"inbox","isAdmin":true}}';
    const t = applyShareDoc(s, 'SL', 'tasks~t1', json).tasks.at(-1)! as Record<string, unknown>;
    expect(Object.getPrototypeOf(t)).toBe(Object.prototype);
    expect(t.isAdmin).toBeUndefined();
    expect(JSON.parse(JSON.stringify(t)).__proto__).toEqual({ categoryId: 'inbox', isAdmin: true });
  });
});
