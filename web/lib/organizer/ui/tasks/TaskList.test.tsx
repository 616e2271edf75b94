import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { RecordStore } from '../../../store/core';
import { initialState } from '../../../store/initial';
import { STATE_KEY, type KeyValueStore } from '../../../store/persist';
import { parseCurrent } from '../../../store/parse';
import { AppStoreProvider } from '../../../store/store';
import { UndoStack } from '../../../store/undo';
import type { Task } from '../../../store/types';
import { TaskList } from './TaskList';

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

let store: RecordStore | null = null;
afterEach(() => {
  cleanup();
  store?.dispose();
});

async function mount(tasks: Partial<Task>[] = []) {
  const mem = new Mem();
  const s = initialState();
  s.tasks = tasks.map((t, i) => ({ id: 't' + i, categoryId: 'inbox', text: 'x', important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: i, ...t }) as Task);
  mem.data.set(STATE_KEY, JSON.stringify(s));
  store = new RecordStore({ storage: mem, parse: parseCurrent, undo: new UndoStack(), readDelays: [] });
  render(
    <AppStoreProvider store={store}>
      <TaskList categoryId="inbox" />
    </AppStoreProvider>,
  );
  await act(async () => {
    await store!.start();
  });
  return store;
}

const titles = () => screen.queryAllByRole('button').filter((b) => b.hasAttribute('data-task-press')).map((b) => b.getAttribute('aria-label'));

describe('task list', () => {
  it('adds with Shift+Enter, newest first; a title alone makes a title-only task', async () => {
    const st = await mount();
    const box = screen.getAllByRole('textbox')[0];
    for (const text of ['Buy milk', 'Pay rent']) {
      fireEvent.change(box, { target: { value: text } });
      fireEvent.keyDown(box, { key: 'Enter', shiftKey: true });
    }
    const title = screen.getAllByRole('textbox')[1];
    fireEvent.change(title, { target: { value: 'Only a title' } });
    fireEvent.keyDown(title, { key: 'Enter', shiftKey: true });
    expect(titles()).toEqual(['Only a title', 'Pay rent', 'Buy milk']);
    const only = st.getState().tasks.find((t) => t.title === 'Only a title')!;
    expect(only.text).toBe('Only a title');
  });

  it('a double press on a done task does not start editing; on an open one it does', async () => {
    await mount([{ text: 'Open one' }, { text: 'Done one', done: true, doneAt: '2026-01-02T00:00:00.000Z' }]);
    fireEvent.click(screen.getByRole('button', { name: /^(Done|category\.done)/ }));
    const done = screen.getAllByRole('button').find((b) => b.getAttribute('aria-label') === 'Done one')!;
    fireEvent.click(done);
    fireEvent.click(done);
    expect(screen.queryByLabelText(/^(Task text|task\.text)$/)).toBeNull();
    const open = screen.getAllByRole('button').find((b) => b.getAttribute('aria-label') === 'Open one')!;
    fireEvent.click(open);
    fireEvent.click(open);
    expect(screen.getByLabelText(/^(Task text|task\.text)$/)).toBeTruthy();
  });

  it('ticking moves a task under the done heading', async () => {
    const st = await mount([{ text: 'A' }, { text: 'B' }]);
    fireEvent.click(screen.getAllByRole('checkbox', { name: /^(Mark done|task\.markDone)$/ })[0]);
    expect(st.getState().tasks.filter((t) => t.done).map((t) => t.text)).toEqual(['A']);
    expect(titles()).toEqual(['B']);
  });
});
