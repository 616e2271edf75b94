// A bookkeeping core on the places' screens: counts of documents, its own menus,
// no free adding of folders or lists, and its own contents rows.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createElement } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { acctBooks, acctFolder, acctListByKey, createAcctCore } from '../../acct/cores';
import { resetFilesStore, setFiles } from '../../files';
import { installTextsAndMigrations } from '../../migrate/install';
import { RecordStore } from '../../store/core';
import { initialState } from '../../store/initial';
import { STATE_KEY } from '../../store/persist';
import { AppStoreProvider } from '../../store/store';
import type { AppState } from '../../store/types';
import { makeAcctNamer } from '../../acct/displayNames';
import { installStorePlugins } from '../../store/plugins';
import { acctDocCount } from './acctRows';
import { CabinetScreen, CoreScreen, GroupScreen } from './ContainerScreens';

let n = 0;
const newId = () => 'id' + n++;

function doc(): { s: AppState; coreId: string } {
  const base = initialState();
  base.settings.language = 'en';
  base.categories.push({ id: 'l1', name: 'Milk', icon: 'list', order: 1, onHome: false });
  base.groups.push({ id: 'g', name: '', builtinKey: 'mine', suffix: 'Alpha', listIds: ['l1'], order: 0 });
  base.cabinets.push({ id: 'k', name: 'Work', groupIds: ['g'], order: 0 } as AppState['cabinets'][number]);
  const { state, coreId } = createAcctCore(base, { mode: 'business', currency: 'ILS', country: 'IL', lang: 'en', now: new Date(2026, 5, 1), newId, start: 1, period: 'bi' });
  return { s: state, coreId };
}

const card = (id: string, list: string, extra: object = {}) => ({ id, files: [], createdAt: '2026-06-01T00:00:00.000Z', place: { list }, ...extra });

async function show(s: AppState, el: () => ReturnType<typeof createElement>) {
  localStorage.clear();
  const data = new Map([[STATE_KEY, JSON.stringify(s)]]);
  const store = new RecordStore({ storage: { getItem: async (k: string) => data.get(k) ?? null, setItem: async () => {} }, readDelays: [] });
  await store.start();
  render(createElement(MemoryRouter, null, createElement(AppStoreProvider, { store }, el())));
  return store;
}

// The screen's own options button (the shell's header has one of the same name before it).
const screenMore = () => screen.getAllByRole('button', { name: 'More' }).at(-1)!;
const later = (ms = 450) => act(() => new Promise((r) => setTimeout(r, ms)));

beforeAll(() => installTextsAndMigrations());
afterEach(() => {
  cleanup();
  resetFilesStore();
});

describe('bookkeeping cards in the places', () => {
  it('count the documents they hold, a document shown in two lists once, trashed ones not at all', () => {
    const { s, coreId } = doc();
    const general = acctListByKey(s, coreId, 'general')!.id;
    const all = acctListByKey(s, coreId, 'expAll')!.id;
    const files = {
      cards: {
        a: card('a', general),
        b: card('b', all, { dupOf: 'a' }),
        c: card('c', general),
        d: card('d', general, { deletedAt: '2026-06-02T00:00:00.000Z' }),
        e: card('e', 'l1'),
      },
    } as unknown as Parameters<typeof acctDocCount>[1];
    const docs = acctFolder(s, coreId, 'docs')!.id;
    expect(acctDocCount(s, files, 'core', coreId)).toBe(2);
    expect(acctDocCount(s, files, 'cabinet', acctBooks(s, coreId)!.id)).toBe(2);
    expect(acctDocCount(s, files, 'group', docs)).toBe(2);
    expect(acctDocCount(s, files, 'list', all)).toBe(1);
  });

  it('the core screen names the bookkeeping kind, opens the bookkeeping menu and shows the setup prompt and the books', async () => {
    const { s, coreId } = doc();
    await show(s, () => createElement(CoreScreen, { id: coreId }));
    expect(screen.getAllByText(/Bookkeeping core/).length).toBeGreaterThan(0);
    expect(screen.getByRole('button', { name: 'Complete the business details' })).toBeTruthy();
    expect(screen.getByRole('button', { name: acctBooks(s, coreId)!.name })).toBeTruthy();
    act(() => fireEvent.click(screenMore()));
    await later();
    // Opened from the places, the bookkeeping menu leads to the bookkeeping screen, not to the core screen itself.
    expect(screen.getByRole('button', { name: 'Open bookkeeping' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Open as a core' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Manage contents' })).toBeNull();
  });

  it('a bookkeeping drawer and folder offer no adding, and their menu says the names are fixed', async () => {
    const { s, coreId } = doc();
    const books = acctBooks(s, coreId)!;
    await show(s, () => createElement(CabinetScreen, { id: books.id }));
    expect(screen.queryByRole('button', { name: 'New folder in this drawer' })).toBeNull();
    act(() => fireEvent.click(screenMore()));
    await later();
    expect(screen.getByRole('button', { name: 'Hidden items' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Rename' })).toBeNull();
    cleanup();
    await show(s, () => createElement(GroupScreen, { id: acctFolder(s, coreId, 'docs')!.id }));
    expect(screen.queryByRole('button', { name: 'New list in this folder' })).toBeNull();
    expect(document.body.textContent).toContain('Business documents');
  });

  it('an ordinary drawer and folder keep their adding buttons', async () => {
    const { s } = doc();
    await show(s, () => createElement(CabinetScreen, { id: 'k' }));
    expect(screen.getByRole('button', { name: 'New folder in this drawer' })).toBeTruthy();
    cleanup();
    await show(s, () => createElement(GroupScreen, { id: 'g' }));
    expect(screen.getByRole('button', { name: 'New list in this folder' })).toBeTruthy();
  });

  it('the books drawer takes the reader\'s language on its row, its screen and its menu, whatever language it was made in', async () => {
    const base = initialState();
    base.settings.language = 'en';
    const { state: s, coreId } = createAcctCore(base, { mode: 'business', currency: 'ILS', country: 'IL', lang: 'he', now: new Date(2026, 5, 1), newId, start: 1, period: 'bi' });
    const books = acctBooks(s, coreId)!;
    expect(books.name).not.toBe('Books Manager 2026');
    installStorePlugins({ acctName: makeAcctNamer(() => 'en', () => s) });
    await show(s, () => createElement(CoreScreen, { id: coreId }));
    expect(screen.getByRole('button', { name: 'Books Manager 2026' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'More: Books Manager 2026' })).toBeTruthy();
    cleanup();
    await show(s, () => createElement(CabinetScreen, { id: books.id }));
    // The title draws its first word apart from the rest.
    expect(document.body.textContent).toContain('Books Manager 2026');
    expect(document.body.textContent).not.toContain(books.name);
    installStorePlugins({ acctName: null });
  });

  it('a document placed in a bookkeeping list shows in its folder card count on the drawer screen', async () => {
    const { s, coreId } = doc();
    setFiles((f) => ({ ...f, cards: { ...f.cards, a: card('a', acctListByKey(s, coreId, 'general')!.id) } }) as typeof f);
    await show(s, () => createElement(CabinetScreen, { id: acctBooks(s, coreId)!.id }));
    const docsFolder = screen.getByRole('button', { name: 'Documents 2026' });
    expect(docsFolder.textContent).toContain('1');
  });
});
