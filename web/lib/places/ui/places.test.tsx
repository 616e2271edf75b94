import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createElement } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { installTextsAndMigrations } from '../../migrate/install';
import { RecordStore } from '../../store/core';
import { initialState } from '../../store/initial';
import { STATE_KEY } from '../../store/persist';
import { AppStoreProvider } from '../../store/store';
import type { AppState } from '../../store/types';
import { HomeScreen } from './HomeScreen';
import { SearchScreen } from './ListScreens';
import { barMainCells } from './QuickBar';
import { GroupsTab } from './TabScreens';
import { WanderingScreen } from './WanderingScreen';
import { GUEST_BANNER_KEY } from './GuestBanner';
import { setAccount } from '../../router/account';

function doc(lang = 'en'): AppState {
  const s = initialState();
  s.settings.language = lang;
  s.categories.push({ id: 'l1', name: 'Milk', icon: 'list', order: 1, onHome: false, starred: true });
  s.categories.push({ id: 'l2', name: 'Notes', icon: 'list', order: 2, onHome: false });
  s.groups.push({ id: 'g', name: '', builtinKey: 'mine', suffix: 'Alpha', listIds: ['l1'], order: 0 });
  s.settings.favOrder = ['c:l1'];
  s.tasks.push({ id: 't1', categoryId: 'l1', text: 'Buy oat milk', important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 0 });
  const weekly = { start: '2026-06-01', rules: [{ kind: 'week', days: [1], times: ['09:00'] }] } as unknown as AppState['tasks'][number]['repeat'];
  s.tasks.push({ id: 't2', categoryId: 'l1', text: 'Water the plants', important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 1, due: '2026-06-01T09:00', repeat: weekly });
  s.tasks.push({ id: 't3', categoryId: 'l1', text: 'Once only', important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 2, due: '2026-06-02T09:00' });
  return s;
}

async function show(el: () => ReturnType<typeof createElement>, lang = 'en') {
  localStorage.clear();
  const data = new Map([[STATE_KEY, JSON.stringify(doc(lang))]]);
  const store = new RecordStore({ storage: { getItem: async (k: string) => data.get(k) ?? null, setItem: async () => {} }, readDelays: [] });
  await store.start();
  render(createElement(MemoryRouter, null, createElement(AppStoreProvider, { store }, el())));
  return store;
}

beforeAll(() => installTextsAndMigrations());
afterEach(() => {
  cleanup();
  setAccount(undefined);
});

const later = (ms = 450) => act(() => new Promise((r) => setTimeout(r, ms)));
const press = (name: string) => act(() => fireEvent.click(screen.getAllByRole('button', { name })[0]));
const dialog = (name: string) => screen.getByRole('dialog', { name });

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

describe('the calendar cell', () => {
  afterEach(() => vi.useRealTimers());
  // The cell keeps the three-letter English month in every language, like the calendar header.
  it.each(['en', 'he', 'ar', 'es', 'ja', 'ru', 'zh'].map((l) => [l, 'Dec']))('shows the month as %s writes it on the cell', async (lang, month) => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 11, 8, 10, 0));
    await show(() => createElement(HomeScreen), lang);
    const bar = screen.getByRole('toolbar');
    const cell = [...bar.querySelectorAll('[role=button]')].find((e) => e.textContent?.includes(month));
    expect(cell, `a cell showing ${month}`).toBeTruthy();
    expect(cell!.textContent).toBe(month + '8');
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

describe('a new folder', () => {
  it('takes the lists chosen in its dialog, offering only lists in no folder', async () => {
    const store = await show(() => createElement(HomeScreen));
    press('Add new');
    act(() => fireEvent.click(screen.getByRole('button', { name: 'New folder' })));
    await later();
    const d = dialog('New folder');
    expect(d.querySelector('[role=checkbox][aria-label="Milk"]')).toBeNull();
    const notes = d.querySelector('[role=checkbox][aria-label="Notes"]') as HTMLElement;
    act(() => fireEvent.click(notes));
    expect(notes.getAttribute('aria-checked')).toBe('true');
    act(() => fireEvent.change(screen.getByLabelText('Short name'), { target: { value: 'Beta' } }));
    act(() => fireEvent.click(d.querySelector('[aria-label="Save"]') as HTMLElement));
    const made = store.getState().groups.find((g) => g.suffix === 'Beta');
    expect(made?.listIds).toEqual(['l2']);
    expect(store.getState().groups.find((g) => g.id === 'g')?.listIds).toEqual(['l1']);
  });

  it('can be made empty, and a box pressed twice is left out', async () => {
    const store = await show(() => createElement(HomeScreen));
    press('Add new');
    act(() => fireEvent.click(screen.getByRole('button', { name: 'New folder' })));
    await later();
    const notes = dialog('New folder').querySelector('[role=checkbox][aria-label="Notes"]') as HTMLElement;
    act(() => fireEvent.click(notes));
    act(() => fireEvent.click(notes));
    act(() => fireEvent.change(screen.getByLabelText('Short name'), { target: { value: 'Empty one' } }));
    act(() => fireEvent.click(dialog('New folder').querySelector('[aria-label="Save"]') as HTMLElement));
    expect(store.getState().groups.find((g) => g.suffix === 'Empty one')?.listIds).toEqual([]);
  });
});

describe('duplicating a folder', () => {
  it('makes a copy named with the copy word, with copies of its lists, right after it', async () => {
    const store = await show(() => createElement(GroupsTab));
    press('More: Alpha');
    act(() => fireEvent.click(screen.getByRole('button', { name: 'Duplicate' })));
    await later();
    const s = store.getState();
    const copy = s.groups.find((g) => g.suffix === 'Alpha copy');
    expect(copy).toBeTruthy();
    expect(copy!.listIds).toHaveLength(1);
    expect(copy!.listIds[0]).not.toBe('l1');
    expect(s.categories.find((l) => l.id === copy!.listIds[0])?.copyOf).toBe('l1');
    expect(s.groups.find((g) => g.id === 'g')?.listIds).toEqual(['l1']);
  });
});

describe('independent lists', () => {
  it('lists every list in no folder, and says so when every list is in one', async () => {
    const store = await show(() => createElement(WanderingScreen));
    expect(screen.queryByRole('button', { name: 'Notes' })).not.toBeNull();
    expect(screen.queryByRole('button', { name: 'Milk' })).toBeNull();
    act(() => store.update((s) => ({ ...s, groups: s.groups.map((g) => ({ ...g, listIds: ['l1', 'l2'] })) })));
    expect(screen.queryByRole('button', { name: 'Notes' })).toBeNull();
    expect(screen.getByText('Every list is in a folder.')).toBeTruthy();
  });
});

describe('the guest banner', () => {
  it('shows to a guest until closed, stays away for the day, and never shows to a signed-in user', async () => {
    setAccount({ uid: 'u', isAnonymous: true, email: null });
    await show(() => createElement(HomeScreen));
    expect(screen.getByRole('button', { name: 'Sign up with e-mail' })).toBeTruthy();
    press('Close the guest notice');
    expect(screen.queryByRole('button', { name: 'Sign up with e-mail' })).toBeNull();
    expect(localStorage.getItem(GUEST_BANNER_KEY)).toBe(new Date().toDateString());
    cleanup();
    // show() clears the storage: put the closing day back, then a day before.
    const data = new Map([[STATE_KEY, JSON.stringify(doc())]]);
    const again = async (day: string) => {
      cleanup();
      const store = new RecordStore({ storage: { getItem: async (k: string) => data.get(k) ?? null, setItem: async () => {} }, readDelays: [] });
      await store.start();
      localStorage.setItem(GUEST_BANNER_KEY, day);
      render(createElement(MemoryRouter, null, createElement(AppStoreProvider, { store }, createElement(HomeScreen))));
      return !!screen.queryByRole('button', { name: 'Sign up with e-mail' });
    };
    expect(await again(new Date().toDateString())).toBe(false);
    expect(await again(new Date(Date.now() - 86_400_000).toDateString())).toBe(true);
    act(() => setAccount({ uid: 'u', isAnonymous: false, email: 'a@b.c' }));
    expect(await again('')).toBe(false);
  });
});
