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
import type { AppState, Category, SmartCard } from '../../../store/types';
import { acctSheet, closeAcct } from '../../../acct/guard';
import { currentAlert, finishAlert } from '../../../alerts/queue';
import { CardMenu } from '../cards/CardMenu';
import { ListMenu } from './ListMenu';
import { kitFolderOf, singleMoveTargets } from './listPlaceRows';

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
  vi.useRealTimers();
});

async function mount(node: (s: RecordStore) => ReactNode, edit: (s: AppState) => void) {
  const mem = new Mem();
  const s = initialState();
  edit(s);
  mem.data.set(STATE_KEY, JSON.stringify(s));
  store = new RecordStore({ storage: mem, parse: parseCurrent, undo: new UndoStack(), readDelays: [] });
  await act(async () => { await store!.start(); });
  render(<AppStoreProvider store={store}>{node(store)}</AppStoreProvider>);
  return store;
}

const T0 = '2026-01-01T00:00:00.000Z';
const list = (id: string, extra: Partial<Category> = {}): Category => ({ id, name: id, order: 9, createdAt: T0, ...extra }) as Category;
const card = (id: string, categoryId: string, extra: Partial<SmartCard> = {}): SmartCard => ({ id, categoryId, name: id, order: 0, createdAt: T0, ...extra }) as SmartCard;
const folder = (id: string, listIds: string[], extra: Record<string, unknown> = {}) => ({ id, name: id, order: 5, listIds, createdAt: T0, ...extra }) as never;
const listMenu = (id: string, o: { onHomeFav?: boolean; onRecent?: boolean } = {}) => (s: RecordStore) => (
  <ListMenu category={s.getState().categories.find((c) => c.id === id)!} onClose={() => {}} {...o} />
);
const cardMenu = (id: string, o: { onHomeFav?: boolean; onRecent?: boolean } = {}) => (s: RecordStore) => {
  const st = s.getState();
  const f = st.folders.find((x) => x.id === id)!;
  return <CardMenu card={f} category={st.categories.find((c) => c.id === f.categoryId)!} onClose={() => {}} {...o} />;
};

describe('list menu: pin and History rows', () => {
  it.each([
    ['from the home favourites the pin is the favourites’ pin', { onHomeFav: true }, true, 'Pin to the top', 'Pin in this folder'],
    ['a starred list in no folder is pinned among the favourites', {}, false, 'Pin to the top', 'Pin in this folder'],
    ['in a folder, without the home, the pin is the folder’s', {}, true, 'Pin in this folder', 'Pin to the top'],
  ])('%s', async (_n, o, inFolder, shown, absent) => {
    await mount(listMenu('L', o), (s) => {
      s.categories.push(list('L', { starred: true }));
      if (inFolder) s.groups.push(folder('G', ['L']));
    });
    expect(screen.queryByLabelText(absent)).toBeNull();
    fireEvent.click(screen.getByLabelText(shown));
    const st = store!.getState();
    if (shown === 'Pin to the top') expect(st.settings.favPins).toEqual(['c:L']);
    else expect(st.groups.find((g) => g.id === 'G')!.pinIds).toEqual(['L']);
  });

  it('the eleventh favourites pin is refused and nothing changes', async () => {
    const ten = Array.from({ length: 10 }, (_, i) => 'p' + i);
    await mount(listMenu('L', { onHomeFav: true }), (s) => {
      for (const id of ten) s.categories.push(list(id, { starred: true }));
      s.categories.push(list('L', { starred: true }));
      s.settings.favPins = ten.map((id) => 'c:' + id);
    });
    fireEvent.click(screen.getByLabelText('Pin to the top'));
    expect(store!.getState().settings.favPins).toEqual(ten.map((id) => 'c:' + id));
  });

  it('from History the list can be taken out of the history; elsewhere the row is absent', async () => {
    await mount(listMenu('L', { onRecent: true }), (s) => s.categories.push(list('L')));
    fireEvent.click(screen.getByLabelText('Remove from history'));
    expect(store!.getState().categories.find((c) => c.id === 'L')!.recentHiddenAt).toBeTruthy();
    cleanup();
    render(<AppStoreProvider store={store!}>{listMenu('L')(store!)}</AppStoreProvider>);
    expect(screen.queryByLabelText('Remove from history')).toBeNull();
  });
});

describe('folding a single-card list into a list of its type', () => {
  const state = (s: AppState) => {
    s.categories.push(list('one', { defaultKey: 'newClient', name: undefined }));
    s.categories.push(list('cl', { defaultKey: 'clients', name: 'Clients A', order: 2 }));
    s.categories.push(list('hid', { defaultKey: 'clients', hidden: true }));
    s.categories.push(list('leads', { defaultKey: 'leads' }));
    s.groups.push(folder('G', ['one', 'cl']));
    s.folders.push(card('dana', 'one', { name: 'Dana', client: { name: 'Dana' } } as never));
    s.folders.push(card('old', 'cl', { order: -3 }));
    s.tasks.push({ id: 't1', categoryId: 'one', text: 'Call', order: 0, createdAt: T0 } as never);
  };

  it('offers only visible lists of the card’s type', () => {
    const s = initialState();
    state(s);
    expect(singleMoveTargets(s, s.categories.find((c) => c.id === 'one')!).map((l) => l.id)).toEqual(['cl']);
    expect(singleMoveTargets(s, s.categories.find((c) => c.id === 'cl')!)).toEqual([]);
  });

  it('asks, then the card leads the target list with its tasks and the single list is gone', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    await mount(listMenu('one'), state);
    fireEvent.click(screen.getByLabelText('Move into a Clients list'));
    fireEvent.click(screen.getByLabelText('Clients A · G'));
    await act(async () => { vi.advanceTimersByTime(500); });
    expect(store!.getState().categories.some((c) => c.id === 'one')).toBe(true);
    const ask = currentAlert()!;
    expect(ask.title).toBe('Move “Dana” into Clients A?');
    act(() => finishAlert(ask.id, ask.buttons!.find((b) => b.text === 'Move')));
    const st = store!.getState();
    expect(st.categories.some((c) => c.id === 'one')).toBe(false);
    expect(st.groups.find((g) => g.id === 'G')!.listIds).toEqual(['cl']);
    const dana = st.folders.find((f) => f.id === 'dana')!;
    expect([dana.categoryId, dana.order < -3]).toEqual(['cl', true]);
    expect(st.tasks.find((t) => t.id === 't1')).toMatchObject({ categoryId: 'cl', folderId: 'dana' });
  });

  it('with no list of the type it says so', async () => {
    await mount(listMenu('one'), (s) => {
      s.categories.push(list('one', { defaultKey: 'newLead' }));
      s.folders.push(card('x', 'one'));
    });
    fireEvent.click(screen.getByLabelText('Move into a Leads list'));
    expect(screen.getByText('There is no Leads list yet.')).toBeTruthy();
  });
});

describe('hiding a kit list in its folder', () => {
  it.each([
    ['a list that came with the folder', { lockedIds: ['L'] }, {}, true],
    ['a list the user put there', {}, {}, false],
    ['already hidden there', { lockedIds: ['L'], hiddenIds: ['L'] }, {}, false],
    ['a bookkeeping list', { lockedIds: ['L'] }, { acctKey: 'notes' }, false],
  ])('%s', (_n, g, l, offered) => {
    const s = initialState();
    s.categories.push(list('L', l as Partial<Category>));
    s.groups.push(folder('G', ['L'], g));
    expect(!!kitFolderOf(s, s.categories.find((c) => c.id === 'L')!)).toBe(offered);
  });

  it('the row hides the list in that folder only', async () => {
    await mount(listMenu('L'), (s) => {
      s.categories.push(list('L', { defaultKey: 'shopping' }));
      s.groups.push(folder('G', ['L'], { lockedIds: ['L'] }));
    });
    fireEvent.click(screen.getByLabelText('Hide in this folder'));
    const st = store!.getState();
    expect(st.groups.find((g) => g.id === 'G')!.hiddenIds).toEqual(['L']);
    expect(st.categories.find((c) => c.id === 'L')!.hidden).toBeFalsy();
  });
});

describe('card menu: pin, History and supplier details', () => {
  it.each([
    ['from the home favourites: the pin', { onHomeFav: true }, 'Pin to the top', 'Remove from history'],
    ['from History: leaving the history', { onRecent: true }, 'Remove from history', 'Pin to the top'],
  ])('%s', async (_n, o, shown, absent) => {
    await mount(cardMenu('F', o), (s) => {
      s.categories.push(list('cl', { defaultKey: 'clients' }));
      s.folders.push(card('F', 'cl', { starred: true, client: {} } as never));
    });
    expect(screen.queryByLabelText(absent)).toBeNull();
    fireEvent.click(screen.getByLabelText(shown));
    const st = store!.getState();
    if (shown === 'Pin to the top') expect(st.settings.favPins).toEqual(['f:F']);
    else expect(st.folders.find((f) => f.id === 'F')!.recentHiddenAt).toBeTruthy();
  });

  it('a bookkeeping supplier card opens its details in the suppliers sheet; other cards have no such row', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    await mount(cardMenu('S'), (s) => {
      s.categories.push(list('sup', { acctKey: 'suppliers' }));
      s.categories.push(list('cl', { defaultKey: 'clients' }));
      s.cores = [{ id: 'Q', name: 'Books', order: 0, cabinetIds: [], groupIds: [], listIds: ['sup'], builtinKey: 'acct' } as never];
      s.folders.push(card('S', 'sup', { acctKind: 'supplier', name: 'Acme' }));
      s.folders.push(card('C', 'cl', { client: {} } as never));
    });
    fireEvent.click(screen.getByLabelText('Supplier details'));
    await act(async () => { vi.advanceTimersByTime(500); });
    expect(acctSheet()).toEqual({ kind: 'suppliers', coreId: 'Q', edit: 'S' });
    closeAcct();
    cleanup();
    render(<AppStoreProvider store={store!}>{cardMenu('C')(store!)}</AppStoreProvider>);
    expect(screen.queryByLabelText('Supplier details')).toBeNull();
  });
});
