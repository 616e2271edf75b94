import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { installTextsAndMigrations } from '../../../migrate/install';
import { RecordStore } from '../../../store/core';
import { initialState } from '../../../store/initial';
import { STATE_KEY, type KeyValueStore } from '../../../store/persist';
import { parseCurrent } from '../../../store/parse';
import { AppStoreProvider } from '../../../store/store';
import { UndoStack } from '../../../store/undo';
import type { AppState, Task } from '../../../store/types';
import { TaskActionSheet } from './TaskActionSheet';
import { SupplierLine } from './SupplierChoice';
import { WritingBar } from './WritingBar';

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
});

const T0 = '2026-01-01T00:00:00.000Z';
const noop = () => {};

async function mount(node: (s: RecordStore) => ReactNode, edit: (s: AppState) => void) {
  const mem = new Mem();
  const s = initialState();
  edit(s);
  mem.data.set(STATE_KEY, JSON.stringify(s));
  store = new RecordStore({ storage: mem, parse: parseCurrent, undo: new UndoStack(), readDelays: [] });
  await act(async () => { await store!.start(); });
  render(<AppStoreProvider store={store}>{node(store)}</AppStoreProvider>);
}

const world = (listKey: string | undefined, task: Partial<Task> = {}) => (s: AppState) => {
  s.categories.push({ id: 'P', name: 'Orders', defaultKey: listKey, order: 3, createdAt: T0 } as never);
  s.folders.push({ id: 'acme', categoryId: 'P', name: 'Acme', cardType: 'suppliers', client: { name: 'Acme', field: 'Paper' }, order: 0, createdAt: T0 } as never);
  s.suppliers.push({ id: 'old', name: 'Bolt Ltd', field: '', createdAt: T0 } as never);
  s.tasks.push({ id: 't', categoryId: 'P', text: 'Order paper', order: 0, createdAt: T0, ...task } as never);
};
const sheet = (s: RecordStore) => (
  <TaskActionSheet task={s.getState().tasks.find((x) => x.id === 't')!} moveOpen={false} onClose={noop} onEdit={noop} onUpdate={noop}
    onDetails={noop} onMove={noop} onDuplicate={noop} onArchive={noop} onDelete={noop} onRestore={noop} />
);
const supplierOf = () => store!.getState().tasks.find((x) => x.id === 't')!.supplierId;

describe('the supplier of a purchase task', () => {
  it.each([
    ['a supplier card, shown with its field', 'Acme · Paper', 'acme'],
    ['an old supplier record', 'Bolt Ltd', 'old'],
  ])('%s is chosen from the action sheet', async (_n, row, id) => {
    await mount(sheet, world('purchasing'));
    fireEvent.click(screen.getByLabelText('Supplier of this task'));
    fireEvent.click(screen.getByLabelText(row));
    expect(supplierOf()).toBe(id);
  });

  it('“No supplier” clears the choice', async () => {
    await mount(sheet, world('purchasing', { supplierId: 'acme' }));
    fireEvent.click(screen.getByLabelText('Supplier of this task'));
    expect(screen.getByLabelText('Acme · Paper').getAttribute('aria-selected')).toBe('true');
    fireEvent.click(screen.getByLabelText('No supplier'));
    expect(supplierOf()).toBeUndefined();
  });

  it.each([
    ['a plain list', undefined, {}],
    ['a done task', 'purchasing', { done: true, doneAt: T0 }],
  ])('%s offers no supplier', async (_n, key, task) => {
    await mount(sheet, world(key, task));
    expect(screen.queryByLabelText('Supplier of this task')).toBeNull();
  });

  it('the card names the chosen supplier', async () => {
    await mount((s) => <SupplierLine task={s.getState().tasks.find((x) => x.id === 't')!} />, world('purchasing', { supplierId: 'old' }));
    expect(screen.getByText('Supplier: Bolt Ltd')).toBeTruthy();
  });

  it('the writing bar of a purchase list gives new tasks the chosen supplier', async () => {
    await mount(() => <WritingBar listId="P" placeholder="Write a task…" />, world('purchasing'));
    fireEvent.click(screen.getByLabelText('Choose a supplier'));
    fireEvent.click(screen.getByLabelText('Acme · Paper'));
    expect(screen.getByLabelText('Supplier: Acme')).toBeTruthy();
    fireEvent.change(screen.getByLabelText('Write a task…'), { target: { value: 'Order ink' } });
    fireEvent.click(screen.getByLabelText('Add task'));
    expect(store!.getState().tasks.find((x) => x.text === 'Order ink')!.supplierId).toBe('acme');
  });

  it('a plain list’s writing bar offers no supplier', async () => {
    await mount(() => <WritingBar listId="P" placeholder="Write a task…" />, world(undefined));
    expect(screen.queryByLabelText('Choose a supplier')).toBeNull();
  });
});
