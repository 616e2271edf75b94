// Figures of the organizer's places on a large document: 10,000 tasks in 300 lists.
//   npx vitest bench --run bench/places.bench.tsx bench/store.bench.ts
// Home, the Tasks tab and search are drawn into the page; the store's own
// figures print beside them when both files are run together.
import { act, cleanup, render } from '@testing-library/react';
import { createElement } from 'react';
import { MemoryRouter } from 'react-router';
import { bench, describe } from 'vitest';
import { homeFavourites } from '../lib/favourites';
import { SearchScreen } from '../lib/places/ui/ListScreens';
import { HomeScreen } from '../lib/places/ui/HomeScreen';
import { TasksTab } from '../lib/places/ui/TabScreens';
import { taskView } from '../lib/places/select';
import { searchRows } from '../lib/search';
import { RecordStore } from '../lib/store/core';
import { initialState } from '../lib/store/initial';
import { STATE_KEY, type KeyValueStore } from '../lib/store/persist';
import { AppStoreProvider } from '../lib/store/store';
import type { AppState } from '../lib/store/types';

function bigState(): AppState {
  const s = initialState();
  const iso = '2026-12-01T10:00:00.000Z';
  for (let g = 0; g < 30; g++) s.groups.push({ id: 'g' + g, name: 'Folder ' + g, builtinKey: 'mine', suffix: 'F' + g, listIds: [], order: g, usedAt: iso });
  for (let l = 0; l < 300; l++) {
    s.categories.push({ id: 'list' + l, name: 'List number ' + l, icon: 'list', order: -l, onHome: l < 10, usedAt: iso, ...(l % 15 === 0 ? { starred: true } : {}) });
    s.groups[l % 30].listIds.push('list' + l);
  }
  for (let t = 0; t < 10_000; t++) {
    s.tasks.push({
      id: 'mhx' + t.toString(36).padStart(6, '0'),
      categoryId: 'list' + (t % 300),
      text: 'Call the supplier about order ' + t + ' and confirm the delivery date with the warehouse',
      important: t % 7 === 0,
      done: t % 5 === 0,
      createdAt: iso,
      order: -t,
    });
  }
  return s;
}

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
}

const doc = bigState();
const mem = new Mem();
mem.data.set(STATE_KEY, JSON.stringify(doc));
const store = new RecordStore({ storage: mem, readDelays: [] });
await store.start();
const t = (k: string) => k;

function draw(screen: () => ReturnType<typeof createElement>) {
  act(() => {
    render(createElement(MemoryRouter, null, createElement(AppStoreProvider, { store }, screen())));
  });
  cleanup();
}

describe('places on 10,000 tasks in 300 lists', () => {
  bench('home favourites computed', () => {
    homeFavourites(doc, { filter: 'lists' });
  });
  bench('Tasks tab view "all" computed', () => {
    taskView(doc, 'all');
  });
  bench('search "order 12" computed', () => {
    searchRows(doc, 'order 12', { t });
  });
  bench('home drawn', () => draw(() => createElement(HomeScreen)), { iterations: 5, time: 0 });
  bench('Tasks tab drawn', () => draw(() => createElement(TasksTab)), { iterations: 5, time: 0 });
  bench('search screen drawn', () => draw(() => createElement(SearchScreen)), { iterations: 5, time: 0 });
});
