import { act, render } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { RecordStore } from '../store/core';
import { initialState } from '../store/initial';
import { STATE_KEY, type KeyValueStore } from '../store/persist';
import { parseStored } from '../store/parse';
import { AppStoreProvider } from '../store/store';
import type { AppState } from '../store/types';
import { UndoStack } from '../store/undo';
import { SyncedPrefsHost } from './host';
import { createPrefsRegistry, PREF_KEYS } from './registry';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
}

let store: RecordStore | null = null;
afterEach(() => store?.dispose());

it('keeps the page store prefs equal to the registry, with no undo step', async () => {
  const mem = new Mem();
  mem.data.set(STATE_KEY, JSON.stringify({ ...initialState(), prefs: { workMode: 'menu' } }));
  const undo = new UndoStack();
  store = new RecordStore({ storage: mem, parse: (t) => parseStored(t) as AppState, undo, readDelays: [] });
  const reg = createPrefsRegistry({ multiGet: (keys) => keys.map((k) => [k, k === PREF_KEYS.favHidden ? '1' : null] as const), setItem: () => {} });
  render(<AppStoreProvider store={store}><SyncedPrefsHost registry={reg} /></AppStoreProvider>);
  await act(async () => { await store!.start(); await reg.prefsReady; });
  expect(store.getState().prefs).toEqual({ workMode: 'menu', favHidden: '1' });
  expect(reg.prefsSnapshot()).toEqual({ workMode: 'menu', favHidden: '1' });
  act(() => reg.notePref('workMode', 'two'));
  expect(store.getState().prefs?.workMode).toBe('two');
  expect(undo.count).toBe(0);
});
