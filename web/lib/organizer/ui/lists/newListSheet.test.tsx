import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { installTextsAndMigrations } from '../../../migrate/install';
import { RecordStore } from '../../../store/core';
import { initialState } from '../../../store/initial';
import { STATE_KEY, type KeyValueStore } from '../../../store/persist';
import { parseCurrent } from '../../../store/parse';
import { AppStoreProvider } from '../../../store/store';
import { UndoStack } from '../../../store/undo';
import type { AppState, Category } from '../../../store/types';
import { alertQueue, resetAlerts } from '../../../alerts/queue';
import { closeRepeat, currentRepeat } from '../../../reminders/editorRequests';
import { upcoming } from '../../../reminders/upcomingList';
import { NewListSheet, REPEAT_EDITOR_DELAY_MS } from './NewListSheet';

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
  resetAlerts();
  closeRepeat();
  vi.useRealTimers();
  store?.dispose();
  store = null;
});

async function mount(node: (s: RecordStore) => ReactNode, edit: (s: AppState) => void = () => {}) {
  const mem = new Mem();
  const s = initialState();
  edit(s);
  mem.data.set(STATE_KEY, JSON.stringify(s));
  store = new RecordStore({ storage: mem, parse: parseCurrent, undo: new UndoStack(), readDelays: [] });
  await act(async () => { await store!.start(); });
  const view = render(<AppStoreProvider store={store}>{node(store)}</AppStoreProvider>);
  return { store, view };
}

const list = (id: string, extra: Partial<Category> = {}): Category => ({ id, name: id, order: 9, createdAt: '2026-01-01T00:00:00.000Z', ...extra }) as Category;


const type = (name: string) => fireEvent.change(screen.getByLabelText('Short name'), { target: { value: name } });
const save = () => fireEvent.click(screen.getByLabelText('Save'));

describe('the new-list dialog in recurring mode', () => {
  it('a saved name becomes a recurring list, then its repetition makes it show among the recurring lists', async () => {
    let closed = 0;
    await mount(() => <NewListSheet recurring onClose={() => closed++} />);
    vi.useFakeTimers();
    expect(screen.getByRole('dialog', { name: 'New recurring reminder list' })).toBeTruthy();
    type('Morning round');
    act(() => save());
    expect(closed).toBe(1);
    const made = store!.getState().categories.find((c) => c.name === 'Morning round');
    expect(made?.recurring).toBe(true);
    expect(currentRepeat()).toBeNull();
    act(() => { vi.advanceTimersByTime(REPEAT_EDITOR_DELAY_MS); });
    const req = currentRepeat();
    expect(req).toMatchObject({ list: true, title: 'Morning round' });
    act(() => req!.onSave({ rules: [{ kind: 'day', times: ['08:00'] }] }));
    expect(upcoming(store!.getState(), 'rules', 30).some((o) => o.listId === made!.id && o.isList)).toBe(true);
  });

  it('with 500 lists outside folders it refuses, keeps the dialog and its name, and makes nothing', async () => {
    let closed = 0;
    await mount(() => <NewListSheet recurring onClose={() => closed++} />, (s) => {
      for (let i = 0; i < 500; i++) s.categories.push(list('w' + i));
    });
    vi.useFakeTimers();
    const before = store!.getState().categories.length;
    type('Morning round');
    act(() => save());
    act(() => { vi.advanceTimersByTime(500); });
    expect(closed).toBe(0);
    expect(store!.getState().categories.length).toBe(before);
    expect((screen.getByLabelText('Short name') as HTMLInputElement).value).toBe('Morning round');
    expect(alertQueue().map((a) => a.message)).toEqual([expect.stringContaining('500')]);
    act(() => { vi.advanceTimersByTime(REPEAT_EDITOR_DELAY_MS); });
    expect(currentRepeat()).toBeNull();
  });

  it.each([
    ['a b c d e f', 'A name has at most 5 words.'],
    ['   ', 'A name can have at most 5 words and 20 characters.'],
  ])('a name that breaks the rule (%j) cannot be saved', async (name, text) => {
    await mount(() => <NewListSheet recurring onClose={() => {}} />);
    const before = store!.getState().categories.length;
    type(name);
    if (name.trim()) expect(screen.getAllByText(text).length).toBeGreaterThan(0);
    act(() => save());
    expect(store!.getState().categories.length).toBe(before);
  });
});
