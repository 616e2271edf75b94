// Figures for the places over a large document: home, the Tasks tab and search
// drawn with 10,000 tasks in 300 lists (the store's own figures: lib/organizer/organizer.bench.ts).
// Run: npx vitest bench --run lib/places/ui/places.bench.tsx
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createElement } from 'react';
import { MemoryRouter } from 'react-router';
import { bench, describe } from 'vitest';
import { installTextsAndMigrations } from '../../migrate/install';
import { RecordStore } from '../../store/core';
import { initialState } from '../../store/initial';
import { STATE_KEY } from '../../store/persist';
import { AppStoreProvider } from '../../store/store';
import type { AppState, Task } from '../../store/types';
import { HomeScreen } from './HomeScreen';
import { SearchScreen } from './ListScreens';
import { TasksTab } from './TabScreens';

function bigState(): AppState {
  const s = initialState();
  s.settings.language = 'en';
  for (let l = 0; l < 300; l++) s.categories.push({ id: 'l' + l, name: 'List ' + l, icon: 'list', order: l + 1, onHome: false, starred: l < 20 });
  for (let g = 0; g < 30; g++) s.groups.push({ id: 'g' + g, name: '', builtinKey: 'mine', suffix: 'Folder ' + g, listIds: Array.from({ length: 10 }, (_, i) => 'l' + (g * 10 + i)), order: g });
  const tasks: Task[] = [];
  for (let i = 0; i < 10_000; i++) {
    tasks.push({ id: 't' + i, categoryId: 'l' + (i % 300), text: 'Task number ' + i + (i % 97 ? '' : ' oat milk'), important: i % 50 === 0, done: i % 10 === 0, createdAt: '2026-01-01T00:00:00.000Z', order: i });
  }
  s.tasks = tasks;
  return s;
}

const doc = JSON.stringify(bigState());
installTextsAndMigrations();

async function draw(el: () => ReturnType<typeof createElement>) {
  const data = new Map([[STATE_KEY, doc]]);
  const store = new RecordStore({ storage: { getItem: async (k: string) => data.get(k) ?? null, setItem: async () => {} }, readDelays: [] });
  await store.start();
  render(createElement(MemoryRouter, null, createElement(AppStoreProvider, { store }, el())));
  return store;
}

describe('the places with 10,000 tasks in 300 lists', () => {
  bench('home drawn', async () => {
    const store = await draw(() => createElement(HomeScreen));
    cleanup();
    store.dispose();
  }, { iterations: 5 });
  bench('the Tasks tab drawn', async () => {
    const store = await draw(() => createElement(TasksTab));
    cleanup();
    store.dispose();
  }, { iterations: 5 });
  bench('search drawn and a query typed', async () => {
    const store = await draw(() => createElement(SearchScreen));
    act(() => fireEvent.change(screen.getByLabelText('Search lists, cards, tasks\u2026'), { target: { value: 'oat' } }));
    cleanup();
    store.dispose();
  }, { iterations: 5 });
});
