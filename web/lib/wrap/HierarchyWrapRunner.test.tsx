import { act, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { RecordStore } from '../store/core';
import { initialState } from '../store/initial';
import { STATE_KEY, type KeyValueStore } from '../store/persist';
import { AppStoreProvider } from '../store/store';
import { UndoStack } from '../store/undo';
import { parse } from '../migrate/parse';
import { HierarchyWrapRunner } from './HierarchyWrapRunner';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
}

const settle = () => act(async () => { await new Promise((r) => setTimeout(r, 0)); });

describe('the wrap runner in the store', () => {
  let store: RecordStore | null = null;
  afterEach(() => store?.dispose());

  it('wraps loose lists once ready, without an undo step, and again when new ones arrive', async () => {
    const saved = initialState();
    saved.categories.push({ id: 'a', icon: 'list', order: 1, onHome: false });
    saved.cores = [{ id: 'q', name: 'Q', order: 0, cabinetIds: [], groupIds: [], listIds: ['a'] }];
    const mem = new Mem();
    mem.data.set(STATE_KEY, JSON.stringify(saved));
    const undo = new UndoStack();
    store = new RecordStore({ storage: mem, parse: (text) => parse(text, { backup: { putIfEmpty() {} } }), undo, readDelays: [] });
    render(<AppStoreProvider store={store}><HierarchyWrapRunner /></AppStoreProvider>);
    await act(async () => { await store!.start(); });
    await settle();
    let s = store.getState();
    expect(s.cores!.find((c) => c.id === 'q')).toMatchObject({ cabinetIds: ['w811kq'], listIds: [] });
    expect(s.groups.find((g) => g.id === 'w811gq')!.listIds).toEqual(['a']);
    expect(undo.count).toBe(0);

    act(() => {
      store!.update(
        (x) => ({
          ...x,
          categories: [...x.categories, { id: 'b', icon: 'list', order: 2, onHome: false }],
          cores: x.cores!.map((c) => ({ ...c, listIds: ['b'] })),
        }),
        { remote: true },
      );
    });
    await settle();
    s = store.getState();
    expect(s.cores!.find((c) => c.id === 'q')!.listIds).toEqual([]);
    expect(s.groups.find((g) => g.id === 'w811gq')!.listIds).toEqual(['a', 'b']);
    expect(undo.count).toBe(0);
  });
});
