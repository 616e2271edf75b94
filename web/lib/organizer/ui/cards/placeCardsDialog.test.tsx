import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { installTextsAndMigrations } from '../../../migrate/install';
import { resetModals } from '../../../modals/registry';
import { RecordStore } from '../../../store/core';
import { initialState } from '../../../store/initial';
import { STATE_KEY, type KeyValueStore } from '../../../store/persist';
import { parseCurrent } from '../../../store/parse';
import { AppStoreProvider } from '../../../store/store';
import { UndoStack } from '../../../store/undo';
import { PlaceCardsDialog } from './PlaceCardsDialog';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
  async removeItem(k: string) { this.data.delete(k); }
}

beforeAll(() => installTextsAndMigrations());
let store: RecordStore | null = null;
afterEach(() => {
  cleanup();
  store?.dispose();
  store = null;
  resetModals();
});

const T0 = '2026-01-01T00:00:00.000Z';

describe('card placement offer', () => {
  it('comes up once for a lone card (its own sheet does not push it away) and moves the card', async () => {
    const mem = new Mem();
    const s = initialState();
    s.settings.welcomeDone = true;
    s.categories.push({ id: 'solo', defaultKey: 'newClient', order: 1, createdAt: T0 } as never);
    s.categories.push({ id: 'cl', name: 'Studio', defaultKey: 'clients', order: 2, createdAt: T0 } as never);
    s.folders.push({ id: 'noa', categoryId: 'solo', name: 'Noa', order: 0, client: { name: 'Noa' }, createdAt: T0 } as never);
    mem.data.set(STATE_KEY, JSON.stringify(s));
    store = new RecordStore({ storage: mem, parse: parseCurrent, undo: new UndoStack(), readDelays: [] });
    await act(async () => { await store!.start(); });
    render(<AppStoreProvider store={store}><PlaceCardsDialog /></AppStoreProvider>);
    fireEvent.click(await screen.findByLabelText('Studio'));
    fireEvent.click(screen.getByLabelText('Move'));
    expect(store.getState().folders.find((f) => f.id === 'noa')!.categoryId).toBe('cl');
    expect(store.getState().categories.some((c) => c.id === 'solo')).toBe(false);
  });
});
