import { act, render, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { RecordStore } from './core';
import { initialState } from './initial';
import { STATE_KEY, type KeyValueStore } from './persist';
import { parseCurrent } from './parse';
import { AppStoreProvider, useStore } from './store';
import { UndoStack, useUndo } from './undo';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
}

describe('store provider', () => {
  let store: RecordStore | null = null;
  afterEach(() => store?.dispose());

  it('useStore outside the provider fails with a clear message', () => {
    expect(() => renderHook(() => useStore())).toThrow('useStore must be used inside AppStoreProvider');
  });

  it('loads, re-renders on change, and undoes through the header controls', async () => {
    const mem = new Mem();
    const saved = initialState();
    saved.categories[0].name = 'Groceries';
    saved.settings.language = 'he';
    mem.data.set(STATE_KEY, JSON.stringify(saved));
    const undo = new UndoStack();
    store = new RecordStore({ storage: mem, parse: parseCurrent, undo, readDelays: [] });
    const seen: string[] = [];
    let api: ReturnType<typeof useStore> | null = null;
    let controls: ReturnType<typeof useUndo> | null = null;
    function Probe() {
      const s = useStore();
      api = s;
      controls = useUndo(s.update, undo);
      seen.push(s.ready ? s.categoryName(s.state.categories[0]) : '(loading)');
      return null;
    }
    render(<AppStoreProvider store={store}><Probe /></AppStoreProvider>);
    await act(async () => { await store!.start(); });
    expect(seen.at(-1)).toBe('Instant Groceries');
    expect(api!.rtl).toBe(true);
    act(() => {
      api!.update((s) => ({ ...s, categories: s.categories.map((c) => ({ ...c, name: 'Market' })) }));
    });
    expect(seen.at(-1)).toBe('Instant Market');
    await act(async () => { await new Promise((r) => setTimeout(r, 0)); });
    expect(controls!.count).toBe(1);
    act(() => controls!.onPress());
    expect(seen.at(-1)).toBe('Instant Groceries');
    expect(controls!.redoCount).toBe(1);
    expect(controls!.count).toBe(0);
  });
});
