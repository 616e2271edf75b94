import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createElement } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { installTextsAndMigrations } from '../../migrate/install';
import { RecordStore } from '../../store/core';
import { initialState } from '../../store/initial';
import { STATE_KEY } from '../../store/persist';
import { AppStoreProvider } from '../../store/store';
import type { AppState } from '../../store/types';
import { HomeScreen } from './HomeScreen';
import { SearchScreen } from './ListScreens';
import { barMainCells } from './QuickBar';

function doc(): AppState {
  const s = initialState();
  s.settings.language = 'en';
  s.categories.push({ id: 'l1', name: 'Milk', icon: 'list', order: 1, onHome: false, starred: true });
  s.groups.push({ id: 'g', name: '', builtinKey: 'mine', suffix: 'Alpha', listIds: ['l1'], order: 0 });
  s.settings.favOrder = ['c:l1'];
  s.tasks.push({ id: 't1', categoryId: 'l1', text: 'Buy oat milk', important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 0 });
  const weekly = { start: '2026-06-01', rules: [{ kind: 'week', days: [1], times: ['09:00'] }] } as unknown as AppState['tasks'][number]['repeat'];
  s.tasks.push({ id: 't2', categoryId: 'l1', text: 'Water the plants', important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 1, due: '2026-06-01T09:00', repeat: weekly });
  s.tasks.push({ id: 't3', categoryId: 'l1', text: 'Once only', important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 2, due: '2026-06-02T09:00' });
  return s;
}

async function show(el: () => ReturnType<typeof createElement>) {
  localStorage.clear();
  const data = new Map([[STATE_KEY, JSON.stringify(doc())]]);
  const store = new RecordStore({ storage: { getItem: async (k: string) => data.get(k) ?? null, setItem: async () => {} }, readDelays: [] });
  await store.start();
  render(createElement(MemoryRouter, null, createElement(AppStoreProvider, { store }, el())));
  return store;
}

beforeAll(() => installTextsAndMigrations());
afterEach(() => cleanup());

describe('the quick bar', () => {
  it('leaves the inbox cell out when there is no inbox', () => {
    expect(barMainCells(true)).toContain('instant');
    expect(barMainCells(false)).not.toContain('instant');
    expect(barMainCells(false)[0]).toBe('toIdentify');
  });

  it('names the recurring cell by the number of repeating tasks', async () => {
    await show(() => createElement(HomeScreen));
    const bar = screen.getByRole('toolbar', { name: 'Quick places' });
    const cell = bar.querySelector('[aria-label="Reminder tasks: 1"]') as HTMLElement;
    expect(cell).not.toBeNull();
  });
});

describe('home favourites', () => {
  it('shows a starred list, and neither it nor the empty card once the favourites are hidden', async () => {
    await show(() => createElement(HomeScreen));
    const favs = screen.getByRole('list', { name: 'Favourites' });
    expect(favs.querySelector('[aria-label="Milk"]')).not.toBeNull();
    act(() => fireEvent.click(screen.getByRole('button', { name: 'Show or hide the favourites' })));
    expect(screen.queryByRole('list', { name: 'Favourites' })).toBeNull();
    expect(screen.queryByText('No favourites yet')).toBeNull();
  });
});

describe('search', () => {
  it('finds a task by part of its text as the user types, and says so when nothing matches', async () => {
    await show(() => createElement(SearchScreen));
    const field = screen.getByLabelText('Search lists, cards, tasks\u2026');
    act(() => fireEvent.change(field, { target: { value: 'OAT' } }));
    expect(screen.getByRole('listitem', { name: 'Buy oat milk' })).toBeTruthy();
    act(() => fireEvent.change(field, { target: { value: 'zebra' } }));
    expect(screen.queryByRole('listitem', { name: 'Buy oat milk' })).toBeNull();
    expect(screen.getByText('Nothing found')).toBeTruthy();
  });
});
