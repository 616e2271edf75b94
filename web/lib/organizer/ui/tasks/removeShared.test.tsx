import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { RecordStore } from '../../../store/core';
import { initialState } from '../../../store/initial';
import { STATE_KEY, type KeyValueStore } from '../../../store/persist';
import { parseCurrent } from '../../../store/parse';
import { AppStoreProvider } from '../../../store/store';
import { UndoStack } from '../../../store/undo';
import type { ShareRecord, Task } from '../../../store/types';
import { installShareRules } from '../../../shares/install';
import { setMe } from '../../../shares/me';
import { useTaskControls } from './useTaskControls';

const quit = vi.fn(async () => undefined);
vi.mock('../../../shares/cloud', async (orig) => ({ ...(await orig<typeof import('../../../shares/cloud')>()), quitShare: (...a: unknown[]) => quit(...(a as [])) }));
vi.mock('../../../account/service', async (orig) => ({ ...(await orig<typeof import('../../../account/service')>()), pageAccount: () => ({ db: {} }) }));

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) {
    return this.data.get(k) ?? null;
  }
  async setItem(k: string, v: string) {
    this.data.set(k, v);
  }
  async removeItem(k: string) {
    this.data.delete(k);
  }
}

function Probe({ id }: { id: string }) {
  const c = useTaskControls();
  return (
    <>
      <button onClick={() => c.remove(id)}>remove</button>
      {c.toast}
    </>
  );
}

let store: RecordStore | null = null;
beforeAll(() => installShareRules());
afterEach(() => {
  cleanup();
  store?.dispose();
  setMe(null);
  quit.mockClear();
});

async function mount(owner: string) {
  const s = initialState();
  s.categories.push({ id: 'L', name: 'Errands', icon: 'list', order: 1, onHome: true });
  s.categories.push({ id: 'W', name: 'Buy stamps', icon: 'checkbox-outline', order: 2, onHome: false, hidden: true, taskShare: 't1', shareId: 'S' } as never);
  s.tasks.push({ id: 't1', categoryId: 'L', shareCat: 'W', text: 'Buy stamps\nat the post office', done: false, important: false, createdAt: '2026-01-01T00:00:00Z', order: 0 } as Task);
  const role = (u: string) => (u === owner ? 'owner' : 'edit');
  s.shares = [{ id: 'S', kind: 'list', rootId: 'W', owner, role: role('ann'), task: 't1', members: ['ann', 'bea'].map((uid) => ({ uid, role: role(uid), name: uid, email: `${uid}@x.test` })) } as ShareRecord];
  const mem = new Mem();
  mem.data.set(STATE_KEY, JSON.stringify(s));
  setMe({ uid: 'ann', name: 'Ann', email: 'ann@x.test' });
  store = new RecordStore({ storage: mem, parse: parseCurrent, undo: new UndoStack(), readDelays: [] });
  render(
    <AppStoreProvider store={store}>
      <Probe id="t1" />
    </AppStoreProvider>,
  );
  await act(async () => {
    await store!.start();
  });
  return store;
}

describe('deleting a task shared by itself from the task controls', () => {
  it.each([['owner', 'ann'], ['member', 'bea']])('as %s: trashes it, leaves the share, and undo brings the task back as mine', async (_c, owner) => {
    const st = await mount(owner);
    await act(async () => {
      fireEvent.click(screen.getByText('remove'));
    });
    expect(quit).toHaveBeenCalledWith({}, 'S', 'ann');
    let s = st.getState();
    expect(s.tasks.some((t) => t.id === 't1')).toBe(false);
    expect(s.shares ?? []).toEqual([]);
    expect(s.trash.filter((e) => e.kind === 'tasks').map((e) => e.title)).toEqual(['Buy stamps']);
    await act(async () => {
      fireEvent.click(screen.getByLabelText('task.undo'));
    });
    s = st.getState();
    const back = s.tasks.find((t) => t.id === 't1');
    expect(back).toMatchObject({ categoryId: 'L', text: 'Buy stamps\nat the post office' });
    expect(back).not.toHaveProperty('shareCat');
    expect(s.shares ?? []).toEqual([]);
  });
});
