import { act, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { RecordStore } from '../store/core';
import { initialState } from '../store/initial';
import { STATE_KEY, type KeyValueStore } from '../store/persist';
import { AppStoreProvider } from '../store/store';
import { UndoStack } from '../store/undo';
import { parse } from './parse';
import { ReadyRepairsHost } from './ReadyRepairsHost';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
}

describe('ready-time repairs in the store', () => {
  let store: RecordStore | null = null;
  afterEach(() => store?.dispose());

  it('runs once the store is ready, without an undo step', async () => {
    const saved = initialState();
    saved.categories.push({ id: 'e', defaultKey: 'econTrack', icon: 'calculator', order: 1, onHome: false });
    saved.groups.push({ id: 'g', name: '', builtinKey: 'business', listIds: ['e'], order: 0 });
    saved.tasks.push({ id: 'a', categoryId: 'inbox', text: '', important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 0, listAnchor: true });
    const mem = new Mem();
    mem.data.set(STATE_KEY, JSON.stringify(saved));
    const undo = new UndoStack();
    store = new RecordStore({ storage: mem, parse: (text) => parse(text, { backup: { putIfEmpty() {} } }), undo, readDelays: [] });
    render(<AppStoreProvider store={store}><ReadyRepairsHost /></AppStoreProvider>);
    await act(async () => { await store!.start(); });
    await act(async () => { await new Promise((r) => setTimeout(r, 0)); });
    const s = store.getState();
    expect(s.categories.find((c) => c.id === 'e')!.financeMode).toBe('business');
    expect(s.tasks).toEqual([]);
    expect(undo.count).toBe(0);
  });
});
