import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installTextsAndMigrations } from '../migrate/install';
import { createMemoryRouter, RouterProvider } from 'react-router';
import * as RootModule from '../../app/_layout';
import { undoStack } from '../store/undo';
import { AppStoreProvider } from '../store/store';
import { RecordStore } from '../store/core';
import { setAccount } from './account';
import { createAppRouter, routeSources } from './appRoutes';
import { buildRoutes, pathSegment, routeSegments, type RouteSource } from './fileRoutes';
import { addShellHook } from './hosts';
import { getPortals, setPortal, subscribePortals } from './portal';
import { getPaneStack, getWideState, resetWideForTests, setCurrentTab } from '../wide/state';
import { nav } from '../wide/nav';

async function settle(ms = 30) {
  for (let i = 0; i < 10; i++) {
    await act(async () => {
      await new Promise((r) => setTimeout(r, ms));
    });
  }
}

function setWidth(w: number) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: w });
  window.dispatchEvent(new Event('resize'));
}

const SIGNED_IN = { uid: 'u1', isAnonymous: true, email: null };

beforeAll(() => installTextsAndMigrations());
beforeEach(() => {
  resetWideForTests();
  localStorage.clear();
  // Screens are drawn for a signed-in account; the gate covers them otherwise.
  setAccount(SIGNED_IN);
});
afterEach(() => {
  cleanup();
});

describe('file routes', () => {
  it.each([
    ['../../app/_layout.tsx', ['_layout']],
    ['../../app/(tabs)/index.tsx', ['(tabs)', 'index']],
    ['../../app/category/[id]/index.tsx', ['category', '[id]', 'index']],
    ['../../app/x.test.tsx', null],
    ['../../lib/x.tsx', null],
  ])('%s', (key, want) => {
    expect(routeSegments(key)).toEqual(want);
  });

  it.each([
    ['[id]', ':id'],
    ['[...rest]', '*'],
    ['settings', 'settings'],
  ])('segment %s', (name, want) => expect(pathSegment(name)).toBe(want));

  it('maps every route file of the table to its path', async () => {
    const sources = routeSources();
    const files = Object.keys(sources).map((k) => routeSegments(k)!.join('/')).sort();
    expect(files).toEqual(
      [
        '_layout', '(tabs)/_layout', '(tabs)/index', '(tabs)/cabinets', '(tabs)/groups', '(tabs)/categories', '(tabs)/tasks',
        'acct/[id]', 'acctreport', 'archive', 'auth', 'cabinet/[id]', 'calculator', 'calendar', 'category/[id]/index', 'clock',
        'core', 'cores', 'diary', 'events', 'fileview', 'finance/[id]', 'folder/[id]', 'group/[id]', 'grouptasks/[id]', 'guide',
        'help/[topic]', 'instantfield', 'instantfiles', 'journal/[id]', 'profile', 'ready', 'recent', 'recurring', 'reminders',
        'scanner', 'search', 'settings', 'shared', 'starred', 'toidentify', 'trash', 'wandering',
      ].sort(),
    );
    // Only the screens the split view draws inline are in the main script.
    const eager = Object.entries(sources).filter(([, s]) => !s.lazy).map(([k]) => routeSegments(k)!.join('/')).sort();
    expect(eager).toEqual(['cabinet/[id]', 'category/[id]/index', 'folder/[id]', 'group/[id]'].sort());
  });

  it('matches paths to the right files', async () => {
    const seen: string[] = [];
    const files: Record<string, RouteSource> = {};
    for (const f of ['_layout', '(tabs)/_layout', '(tabs)/index', '(tabs)/tasks', 'category/[id]/index', 'help/[topic]', 'settings']) {
      const name = f;
      const mod = { default: () => (seen.push(name), null) };
      files['../../app/' + f + '.tsx'] = f.includes('_layout')
        ? { lazy: true, load: async () => ({ default: () => (seen.push(name), <Outlet />) }) }
        : { lazy: false, mod };
    }
    const routes = buildRoutes(files);
    for (const [path, want] of [
      ['/', ['_layout', '(tabs)/_layout', '(tabs)/index']],
      ['/tasks?view=done', ['_layout', '(tabs)/_layout', '(tabs)/tasks']],
      ['/category/c1', ['_layout', 'category/[id]/index']],
      ['/help/start', ['_layout', 'help/[topic]']],
      ['/settings', ['_layout', 'settings']],
    ] as const) {
      seen.length = 0;
      const router = createMemoryRouter(routes, { initialEntries: [path] });
      const r = render(<RouterProvider router={router} />);
      await settle(5);
      expect([...new Set(seen)], path).toEqual(want);
      r.unmount();
    }
  });
});

import { Outlet } from 'react-router';

describe('portals', () => {
  it('adds at the end, replaces in place, removes, and ignores unknown removals', () => {
    for (const { id } of getPortals()) setPortal(id, null);
    const fn = vi.fn();
    const off = subscribePortals(fn);
    setPortal('a', <i>a</i>);
    setPortal('b', <i>b</i>);
    setPortal('a', <i>a2</i>);
    expect(getPortals().map((p) => p.id)).toEqual(['a', 'b']);
    expect(fn).toHaveBeenCalledTimes(3);
    setPortal('zz', null);
    expect(fn).toHaveBeenCalledTimes(3);
    setPortal('a', null);
    expect(getPortals().map((p) => p.id)).toEqual(['b']);
    setPortal('b', null);
    off();
  });
});

function Boom({ when }: { when: { fail: boolean } }): null {
  if (when.fail) throw new Error('screen broke');
  return null;
}

function rootWith(screen: React.ComponentType, path = '/bad') {
  const files: Record<string, RouteSource> = {
    '../../app/_layout.tsx': { lazy: false, mod: RootModule },
    '../../app/bad.tsx': { lazy: false, mod: { default: screen } },
    '../../app/good.tsx': { lazy: false, mod: { default: () => <p>good screen</p> } },
  };
  return createMemoryRouter(buildRoutes(files), { initialEntries: [path] });
}

describe('root layout', () => {
  it('shows the recovery page for a failing screen, and Try again draws it again', async () => {
    const when = { fail: true };
    let draws = 0;
    const Screen = () => {
      draws++;
      return when.fail ? <Boom when={when} /> : <p>fine now</p>;
    };
    const spy = vi.spyOn(console, 'error').mockImplementation(() => {});
    const router = rootWith(Screen);
    const r = render(<RouterProvider router={router} />);
    await settle();
    expect(r.container.textContent).toContain('Something went wrong');
    expect(r.container.textContent).toContain('screen broke');
    const before = draws;
    when.fail = false;
    fireEvent.click(r.getByLabelText('Try again'));
    await settle(5);
    expect(draws).toBeGreaterThan(before);
    expect(r.container.textContent).toContain('fine now');
    expect(r.container.textContent).not.toContain('Something went wrong');
    // A failure again, then leaving the address, clears it too.
    when.fail = true;
    fireEvent.click(r.container.querySelector('p')!);
    await act(async () => void (await router.navigate('/good')));
    await settle(5);
    expect(r.container.textContent).toContain('good screen');
    spy.mockRestore();
  });

  it('draws nothing before the store is ready', async () => {
    let release!: (v: string | null) => void;
    const gate = new Promise<string | null>((r) => (release = r));
    const store = new RecordStore({ storage: { getItem: () => gate, setItem: () => {} } });
    const files: Record<string, RouteSource> = {
      '../../app/_layout.tsx': {
        lazy: false,
        mod: { ...RootModule, default: () => <AppStoreProvider store={store}><RootModule.Shell /></AppStoreProvider> },
      },
      '../../app/good.tsx': { lazy: false, mod: { default: () => <p>good screen</p> } },
    };
    const router = createMemoryRouter(buildRoutes(files), { initialEntries: ['/good'] });
    const r = render(<RouterProvider router={router} />);
    await settle(5);
    expect(r.container.innerHTML).toBe('');
    release(null);
    await settle(5);
    expect(r.container.textContent).toContain('good screen');
  });

  it('signing out empties pane stacks, undo steps and history at once', async () => {
    const cleared = vi.fn();
    const off = addShellHook('signedOut', cleared);
    const router = rootWith(() => <p>good</p>, '/good');
    setAccount({ uid: 'u1', isAnonymous: false, email: null });
    const r = render(<RouterProvider router={router} />);
    await settle();
    expect(r.container.textContent).toContain('good');
    // Build up a place: pane stacks in two tabs with history, and undo steps.
    setWidth(1000);
    await settle(5);
    setCurrentTab('index');
    nav.push('/settings');
    nav.push('/trash');
    setCurrentTab('tasks');
    nav.push('/recent');
    const s0 = { settings: {} } as never;
    undoStack.record(s0, { settings: { a: 1 } } as never);
    expect(undoStack.count).toBeGreaterThan(0);
    expect(getWideState().history.index.length).toBe(1);
    await act(async () => setAccount(null));
    expect(getPaneStack('index')).toEqual([]);
    expect(getPaneStack('tasks')).toEqual([]);
    expect(getWideState().history.index).toEqual([]);
    expect(undoStack.count).toBe(0);
    expect(cleared).toHaveBeenCalledTimes(1);
    off();
  });

  it('a page that starts signed out resets the wide view; loading does nothing', async () => {
    setAccount(undefined);
    const cleared = vi.fn();
    const off = addShellHook('signedOut', cleared);
    const router = rootWith(() => <p>good</p>, '/good');
    render(<RouterProvider router={router} />);
    await settle();
    expect(cleared).not.toHaveBeenCalled();
    await act(async () => setAccount(null));
    expect(cleared).toHaveBeenCalledTimes(1);
    off();
  });

  it('sets the document direction from the interface language', async () => {
    const router = rootWith(() => <p>good</p>, '/good');
    render(<RouterProvider router={router} />);
    await settle();
    expect(document.documentElement.getAttribute('dir')).toBe('ltr');
    const { getPageStore } = await import('../store/store');
    await act(async () => getPageStore().updateSettings({ language: 'he' } as never));
    expect(document.documentElement.getAttribute('dir')).toBe('rtl');
    expect(document.documentElement.getAttribute('lang')).toBe('he');
    await act(async () => getPageStore().updateSettings({ language: 'en' } as never));
    expect(document.documentElement.getAttribute('dir')).toBe('ltr');
  });
});

describe('/auth', () => {
  it.each([
    [699, '/settings', []],
    [700, '/', ['settings']],
  ])('at %s px goes to %s', async (width, path, pane) => {
    setWidth(width);
    const router = createAppRouter({ memory: ['/auth'] });
    render(<RouterProvider router={router} />);
    // The screen's script loads on first use; a busy machine takes a while.
    for (let i = 0; i < 40 && router.state.location.pathname !== path; i++) await settle();
    expect(router.state.location.pathname).toBe(path);
    expect(getPaneStack('index').map((e) => e.route)).toEqual(pane);
  });
});
