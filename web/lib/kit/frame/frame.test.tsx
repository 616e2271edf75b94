import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { MemoryRouter } from 'react-router';
import { installTextsAndMigrations } from '../../migrate/install';
import { RecordStore } from '../../store/core';
import { AppStoreProvider } from '../../store/store';
import { undoStack } from '../../store/undo';
import { nav, setNavRouter, type RouterPort } from '../../wide/nav';
import { getMenuWidth, getPaneStack, getWideState, resetWideForTests, syncWide } from '../../wide/state';
import { setCoresMode, getCoresMode } from '../../wide/coresView';
import { ScreenFrame } from './ScreenFrame';
import { UndoRedo } from './HeaderButtons';

beforeAll(() => installTextsAndMigrations());

function memStore() {
  const m = new Map<string, string>();
  return new RecordStore({ storage: { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v) } });
}

function setWidth(w: number) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: w });
  syncWide(w >= 700);
}

const went: string[] = [];
const router: RouterPort = {
  push: (p) => went.push(p), navigate: (p) => went.push(p), replace: (p) => went.push(p),
  back: () => went.push('back'), canGoBack: () => false, setParams: () => {},
};

async function mount(node: React.ReactNode, store = memStore()) {
  const r = render(<MemoryRouter><AppStoreProvider store={store}>{node}</AppStoreProvider></MemoryRouter>);
  await act(async () => { await store.start(); });
  return { r, store };
}

beforeEach(() => {
  resetWideForTests();
  setCoresMode(false);
  went.length = 0;
  setNavRouter(router);
  undoStack.clear();
});
afterEach(cleanup);

describe('screen frame layouts', () => {
  it.each([
    // width, tab, split, two panes
    [1280, 'categories', true, true],
    [700, 'index', true, true],
    [699, 'index', true, false],
    [1280, undefined, true, false],
    [1280, 'groups', false, false],
  ] as const)('at %i px, tab %s, split %s', async (w, tab, split, twoPanes) => {
    setWidth(w);
    const { r } = await mount(<ScreenFrame tab={tab} split={split} title="Lists"><p>content</p></ScreenFrame>);
    expect(!!r.queryByRole('separator')).toBe(twoPanes);
    expect(!!r.container.querySelector('[role=navigation]')).toBe(twoPanes);
    expect(r.getByText('content')).toBeTruthy();
    // The home bar is on every page.
    expect(r.getAllByRole('banner').length).toBeGreaterThan(0);
  });

  it('a press on empty space of a tab screen closes its pane; a press in a text field does not', async () => {
    setWidth(1280);
    const { r } = await mount(<ScreenFrame tab="groups" title="Folders"><input aria-label="field" /></ScreenFrame>);
    act(() => nav.push('/category/c1'));
    expect(getPaneStack('groups').length).toBe(1);
    const body = r.container.querySelector('[data-drop-tab="groups"]') as HTMLElement;
    fireEvent.mouseDown(r.getByLabelText('field'));
    fireEvent.mouseUp(r.getByLabelText('field'));
    expect(getPaneStack('groups').length).toBe(1);
    fireEvent.mouseDown(body);
    fireEvent.mouseUp(body);
    expect(getPaneStack('groups').length).toBe(0);
  });

  it('dragging the divider sets the menu width, never below the floor', async () => {
    setWidth(1280);
    const { r } = await mount(<ScreenFrame tab="index" brand title="Home" />);
    const line = r.getByRole('separator');
    expect(getWideState().shownMenu).toBe(410);
    fireEvent.pointerDown(line, { clientX: 410, pointerId: 1 });
    fireEvent.pointerMove(line, { clientX: 470, pointerId: 1 });
    expect(getMenuWidth()).toBe(470);
    fireEvent.pointerMove(line, { clientX: 0, pointerId: 1 });
    expect(getMenuWidth()).toBe(322);
    fireEvent.pointerUp(line, { clientX: 0, pointerId: 1 });
    fireEvent.pointerMove(line, { clientX: 600, pointerId: 1 });
    expect(getMenuWidth()).toBe(322);
  });
});

describe('navigation bar', () => {
  it('moves between the tabs and into the cores view', async () => {
    setWidth(1280);
    const { r } = await mount(<ScreenFrame tab="index" brand title="Home" />);
    expect(r.getByRole('button', { name: 'Home' }).getAttribute('aria-selected')).toBe('true');
    fireEvent.click(r.getByLabelText('Lists'));
    expect(went.at(-1)).toBe('/categories');
    fireEvent.click(r.getByLabelText('Cores'));
    expect(getCoresMode()).toBe(true);
    expect(went.at(-1)).toBe('/cabinets');
    fireEvent.click(r.getByLabelText('Folders'));
    expect(getCoresMode()).toBe(false);
    expect(went.at(-1)).toBe('/groups');
  });

  it('a narrow window has the navigation menu and the more drop-down instead', async () => {
    setWidth(650);
    const { r } = await mount(<ScreenFrame tab="index" brand title="Home" />);
    expect(r.queryByRole('tablist')).toBeNull();
    fireEvent.click(r.getByLabelText('More'));
    for (const name of ['Search', 'Recent', 'Shared', 'Settings', 'Cash flow', 'Zoom']) expect(r.getByLabelText(name)).toBeTruthy();
    fireEvent.click(r.getByLabelText('Search'));
    expect(went.at(-1)).toBe('/search');
  });

  it.each([
    ['the header button', 1280, false],
    ['the more drop-down', 650, true],
  ])('opening the settings from %s marks them visited', async (_n, width, viaMore) => {
    setWidth(width);
    const { r, store } = await mount(<ScreenFrame tab="index" brand title="Home" />);
    expect(store.getState().settings.settingsVisited).toBeFalsy();
    if (viaMore) fireEvent.click(r.getByLabelText('More'));
    fireEvent.click(r.getAllByLabelText('Settings').find((e) => e.getAttribute('role') === 'button' && !e.closest('[aria-hidden="true"]')) ?? r.getAllByLabelText('Settings')[0]);
    expect(store.getState().settings.settingsVisited).toBe(true);
  });

  it('a waiting invitation is seen from the stored token', async () => {
    const { useInviteWaiting, PENDING_INVITE_KEY } = await import('./inviteWaiting');
    let seen: boolean | null = null;
    const Probe = () => ((seen = useInviteWaiting()), null);
    localStorage.removeItem(PENDING_INVITE_KEY);
    const a = render(<Probe />);
    expect(seen).toBe(false);
    a.unmount();
    localStorage.setItem(PENDING_INVITE_KEY, 'abcdefghijklmnopqrstu');
    render(<Probe />);
    expect(seen).toBe(true);
    localStorage.removeItem(PENDING_INVITE_KEY);
  });
});

describe('undo and redo buttons', () => {
  it('are disabled with empty lists and undo a real change', async () => {
    const store = memStore();
    const { r } = await mount(<UndoRedo />, store);
    const undo = () => r.getByLabelText('Undo');
    const redo = () => r.getByLabelText('Redo');
    const off = (el: HTMLElement) => el.getAttribute('aria-disabled') === 'true';
    expect(off(undo())).toBe(true);
    expect(getComputedStyle(undo()).opacity).toBe('0.4');
    const before = store.getState().settings.name;
    act(() => { store.update((s) => ({ ...s, settings: { ...s.settings, name: 'Dana' } })); });
    await act(async () => { await new Promise((res) => setTimeout(res, 0)); });
    expect(off(undo())).toBe(false);
    fireEvent.click(undo());
    await act(async () => { await new Promise((res) => setTimeout(res, 0)); });
    expect(store.getState().settings.name).toBe(before);
    expect(off(redo())).toBe(false);
    fireEvent.click(redo());
    await act(async () => { await new Promise((res) => setTimeout(res, 0)); });
    expect(store.getState().settings.name).toBe('Dana');
  });
});
