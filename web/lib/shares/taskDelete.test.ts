import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, ShareRecord, Task } from '../store/types';
import { undoTaskTrash } from '../trash';
import type { Firestore } from '../cloud/index';
import { SyncSwitches } from '../sync/pause';
import { detachShare, dropShare } from './attach';
import { installShareLocal } from './scopes';
import { ownTaskShare } from './taskShares';
import { deleteSharedTask } from './taskDelete';

const quit = vi.fn();
vi.mock('./cloud', async (orig) => ({ ...(await orig<typeof import('./cloud')>()), quitShare: (...a: unknown[]) => quit(...a) }));

beforeAll(() => installShareLocal({ detach: detachShare, drop: dropShare }));
beforeEach(() => {
  quit.mockReset();
  quit.mockResolvedValue(undefined);
});

const member = (uid: string, role: string) => ({ uid, role, name: uid, email: `${uid}@x.test` });

/** "t1" shared by itself through wrapper "W" of share "S"; "t2" an ordinary task of mine. */
function state(owner: string, members: string[]): AppState {
  const s = initialState();
  s.categories.push({ id: 'L', name: 'Errands', icon: 'list', order: 1, onHome: true });
  s.categories.push({ id: 'W', name: 'Buy stamps', icon: 'checkbox-outline', order: 2, onHome: false, hidden: true, taskShare: 't1', shareId: 'S' } as never);
  const task = (id: string, extra: Partial<Task>) => ({ id, categoryId: 'L', text: `${id}\nmore`, done: false, important: false, createdAt: '2026-01-01T00:00:00Z', order: 0, ...extra }) as Task;
  s.tasks.push(task('t1', { shareCat: 'W' }), task('t2', {}));
  const share: ShareRecord = { id: 'S', kind: 'list', rootId: 'W', owner, role: owner === 'ann' ? 'owner' : 'edit', task: 't1', members: members.map((u) => member(u, u === owner ? 'owner' : 'edit')) } as ShareRecord;
  s.shares = [share];
  return s;
}

async function run(start: AppState, reject?: Error) {
  let s = start;
  const switches = new SyncSwitches();
  if (reject) quit.mockRejectedValue(reject);
  const db = {} as Firestore;
  const r = await deleteSharedTask({ db, getState: () => s, switches }, (fn) => void (s = fn(s)), 'S', 'ann', 't1', 't1');
  return { r, s, switches, db };
}

describe('deleting a task that travels in a share of its own', () => {
  it.each([
    ['the owner with a member', 'ann', ['ann', 'bea']],
    ['the owner alone', 'ann', ['ann']],
    ['a member', 'bea', ['bea', 'ann']],
  ])('%s: the task goes to the trash, the share and its wrapper leave, my other tasks stay', async (_c, owner, members) => {
    const start = state(owner, members);
    expect(ownTaskShare(start, 't1')?.id).toBe('S');
    const { r, s, switches, db } = await run(start);
    expect(r.ok).toBe(true);
    expect(quit).toHaveBeenCalledWith(db, 'S', 'ann');
    expect(switches.isClosing('S')).toBe(true);
    expect(s.shares).toEqual([]);
    expect(s.categories.some((c) => c.id === 'W')).toBe(false);
    expect(s.tasks.map((t) => t.id)).toEqual(['t2']);
    const entry = s.trash.filter((e) => e.kind === 'tasks');
    expect(entry).toHaveLength(1);
    expect(entry[0].title).toBe('t1');
    expect(entry[0].tasks?.[0]).toMatchObject({ id: 't1', categoryId: 'L' });
    expect(entry[0].tasks?.[0]).not.toHaveProperty('shareCat');
  });

  it.each([['owner', 'ann', ['ann', 'bea']], ['member', 'bea', ['bea', 'ann']]])('undo as %s brings the task back into my list as mine; the share stays left', async (_c, owner, members) => {
    const { s } = await run(state(owner, members));
    const back = undoTaskTrash(s, 't1').state;
    const t1 = back.tasks.find((t) => t.id === 't1');
    expect(t1).toMatchObject({ categoryId: 'L', text: 't1\nmore' });
    expect(t1).not.toHaveProperty('shareCat');
    expect(back.trash.some((e) => e.kind === 'tasks')).toBe(false);
    expect(back.shares).toEqual([]);
    expect(ownTaskShare(back, 't1')).toBeUndefined();
  });

  it('a failed cloud step reports the error and lets the share sync again', async () => {
    const { r, switches } = await run(state('bea', ['bea', 'ann']), Object.assign(new Error('x'), { code: 'unavailable' }));
    expect(r.ok).toBe(false);
    expect(switches.isClosing('S')).toBe(false);
  });

  it('an ordinary task or a task only inside a shared list has no share of its own', () => {
    const s = state('ann', ['ann', 'bea']);
    expect(ownTaskShare(s, 't2')).toBeUndefined();
    expect(ownTaskShare(s, 'nope')).toBeUndefined();
    const plainList = { ...s, categories: s.categories.map((c) => (c.id === 'W' ? { ...c, taskShare: undefined } : c)) };
    expect(ownTaskShare(plainList, 't1')).toBeUndefined();
  });
});
