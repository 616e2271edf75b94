import { act, cleanup, render } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { list, task } from '../../organizer/fixture';
import { RecordStore } from '../../store/core';
import { initialState } from '../../store/initial';
import { STATE_KEY, type KeyValueStore } from '../../store/persist';
import { parseStored } from '../../store/parse';
import { AppStoreProvider } from '../../store/store';
import type { AppState, Task } from '../../store/types';
import { UndoStack } from '../../store/undo';
import { AdoptListAlerts } from './AdoptListAlerts';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) {
    return this.data.get(k) ?? null;
  }
  async setItem(k: string, v: string) {
    this.data.set(k, v);
  }
}

let store: RecordStore | null = null;
afterEach(() => {
  cleanup();
  store?.dispose();
});

it('plain tasks of a recurring list give up their own reminders once the store is ready, with no undo step', async () => {
  const mem = new Mem();
  const s = initialState();
  const rep = { start: '2026-06-01', rules: [{ kind: 'day', times: ['08:00'] }] } as unknown as Task['repeat'];
  mem.data.set(
    STATE_KEY,
    JSON.stringify({
      ...s,
      categories: [...s.categories, list('L', { recurring: true })],
      tasks: [task('anchor', 'L', { listAnchor: true, due: '2026-06-10T08:00', repeat: rep }), task('own', 'L', { due: '2026-06-12T09:00', alertKeys: ['at'] })],
    }),
  );
  const undo = new UndoStack();
  store = new RecordStore({ storage: mem, parse: (t) => parseStored(t) as AppState, undo, readDelays: [] });
  render(
    <AppStoreProvider store={store}>
      <AdoptListAlerts />
    </AppStoreProvider>,
  );
  await act(async () => {
    await store!.start();
  });
  const own = store.getState().tasks.find((t) => t.id === 'own')!;
  expect(own.due).toBeUndefined();
  expect(own.ownAlerts98).toMatchObject({ due: '2026-06-12T09:00', alertKeys: ['at'] });
  expect(store.getState().tasks.find((t) => t.id === 'anchor')!.due).toBe('2026-06-10T08:00');
  expect(undo.count).toBe(0);
});
