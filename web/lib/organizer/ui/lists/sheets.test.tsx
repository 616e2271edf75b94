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
import type { AppState, Category } from '../../../store/types';
import { CardMenu } from '../cards/CardMenu';
import { ListMenu } from './ListMenu';
import { InboxIntro } from './InboxIntro';
import { ListIconChooser } from './ListIconChooser';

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

describe('inbox introduction', () => {
  it.each([
    ['the first opening shows it without the way out', 0, true, false],
    ['from the second opening it offers never', 1, true, true],
  ])('%s', async (_name, seen, shown, never) => {
    await mount(() => <InboxIntro />, (s) => { s.settings.inboxIntroSeen = seen; });
    expect(!!screen.queryByRole('dialog')).toBe(shown);
    expect(!!screen.queryByLabelText("Don't show this again")).toBe(never);
    expect(store!.getState().settings.inboxIntroSeen).toBe(seen + 1);
  });

  it('never turns it off for good; skip only closes', async () => {
    const { view } = await mount(() => <InboxIntro />, (s) => { s.settings.inboxIntroSeen = 2; });
    fireEvent.click(screen.getByLabelText("Don't show this again"));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(store!.getState().settings.inboxIntroOff).toBe(true);
    view.unmount();
    render(<AppStoreProvider store={store!}><InboxIntro /></AppStoreProvider>);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(store!.getState().settings.inboxIntroSeen).toBe(3);
  });
});

describe('icon chooser', () => {
  const pick = async (from: Partial<Category>, cell: string, saves: boolean) => {
    await mount((s) => <ListIconChooser category={s.getState().categories.find((c) => c.id === 'L')!} onClose={() => {}} />, (s) => { s.categories.push(list('L', from)); });
    const save = screen.getAllByLabelText('Save')[0];
    expect(save.getAttribute('aria-disabled')).toBe('true');
    fireEvent.click(screen.getByLabelText(cell));
    if (saves) fireEvent.click(screen.getAllByLabelText('Save')[0]);
    return store!.getState().categories.find((c) => c.id === 'L')!;
  };

  it('an icon of the app becomes the list’s own', async () => {
    const l = await pick({}, 'Icon 2', true);
    // The first cell is the type's icon ("reader" for a list of the user's own); the next are the app's, starting with the inbox glyph.
    expect(l.customIcon).toBe('flash');
  });

  it('choosing the type’s icon again clears the list’s own', async () => {
    const l = await pick({ customIcon: 'cafe-outline' }, 'Icon 1', true);
    expect(l.customIcon).toBeUndefined();
  });

  it('the stored icon is chosen at the start; choosing it again leaves save disabled', async () => {
    await mount((s) => <ListIconChooser category={s.getState().categories.find((c) => c.id === 'L')!} onClose={() => {}} />, (s) => { s.categories.push(list('L')); });
    fireEvent.click(screen.getByLabelText('Icon 1'));
    expect(screen.getByLabelText('Icon 1').getAttribute('aria-checked')).toBe('true');
    expect(screen.getAllByLabelText('Save')[0].getAttribute('aria-disabled')).toBe('true');
  });
});

describe('card menu', () => {
  const withLead = (s: AppState, clients: boolean) => {
    s.categories.push(list('leads', { defaultKey: 'leads' }));
    if (clients) s.categories.push(list('clients', { defaultKey: 'clients' }));
    s.groups.push({ id: 'G', name: 'G', order: 5, listIds: clients ? ['leads', 'clients'] : ['leads'], createdAt: '2026-01-01T00:00:00.000Z' } as never);
    s.folders.push({ id: 'F', categoryId: 'leads', name: 'Dana', order: 0, client: {}, createdAt: '2026-01-01T00:00:00.000Z' } as never);
  };
  const open = (s: RecordStore) => {
    const st = s.getState();
    return <CardMenu card={st.folders.find((f) => f.id === 'F')!} category={st.categories.find((c) => c.id === 'leads')!} onClose={() => {}} />;
  };

  it.each([
    ['with a clients list in the folder the lead moves there', true, 'clients'],
    ['without one the lead stays', false, 'leads'],
  ])('%s', async (_n, clients, where) => {
    await mount(open, (s) => withLead(s, clients));
    fireEvent.click(screen.getByLabelText('Make a client'));
    expect(store!.getState().folders.find((f) => f.id === 'F')!.categoryId).toBe(where);
  });

  it('star and archive act on the card', async () => {
    await mount(open, (s) => withLead(s, true));
    fireEvent.click(screen.getByLabelText('Add to favourites'));
    expect(store!.getState().folders.find((f) => f.id === 'F')!.starred).toBeTruthy();
    cleanup();
    render(<AppStoreProvider store={store!}>{open(store!)}</AppStoreProvider>);
    fireEvent.click(screen.getByLabelText('Archive'));
    expect(store!.getState().folders.find((f) => f.id === 'F')!.archivedAt).toBeTruthy();
  });
});

describe('list menu reminder rows', () => {
  it.each([
    ['a plain list offers a reminder', {}, 'Add a reminder', 'Reminder settings'],
    ['a recurring list offers its repetition', { recurring: true }, 'Reminder settings', 'Add a reminder'],
    ['a typed list offers neither', { defaultKey: 'shopping' }, null, 'Add a reminder'],
  ])('%s', async (_n, extra, shown, absent) => {
    await mount((s) => <ListMenu category={s.getState().categories.find((c) => c.id === 'L')!} onClose={() => {}} />, (s) => { s.categories.push(list('L', extra as Partial<Category>)); });
    if (shown) expect(screen.getByLabelText(shown)).toBeTruthy();
    expect(screen.queryByLabelText(absent)).toBeNull();
    expect(screen.getByLabelText('Change icon')).toBeTruthy();
  });
});

describe('list menu pin row', () => {
  const inFolder = (pins: string[]) => (s: AppState) => {
    s.categories.push(list('L'));
    s.groups.push({ id: 'G', name: 'G', order: 5, listIds: ['L', ...pins], pinIds: pins, createdAt: '2026-01-01T00:00:00.000Z' } as never);
  };
  const menu = (s: RecordStore) => <ListMenu category={s.getState().categories.find((c) => c.id === 'L')!} onClose={() => {}} />;
  const pins = () => store!.getState().groups.find((g) => g.id === 'G')!.pinIds ?? [];

  it('pins the list inside its folder and unpins it again', async () => {
    await mount(menu, inFolder([]));
    fireEvent.click(screen.getByLabelText('Pin in this folder'));
    expect(pins()).toEqual(['L']);
    cleanup();
    render(<AppStoreProvider store={store!}>{menu(store!)}</AppStoreProvider>);
    fireEvent.click(screen.getByLabelText('Unpin'));
    expect(pins()).toEqual([]);
  });

  it('the eleventh pin of a folder is refused', async () => {
    const ten = Array.from({ length: 10 }, (_, i) => 'p' + i);
    await mount(menu, inFolder(ten));
    fireEvent.click(screen.getByLabelText('Pin in this folder'));
    expect(pins()).toEqual(ten);
  });
});
