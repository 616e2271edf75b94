import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MENU_WIDTH_KEY } from './constants';
import {
  closeSettingsInTab,
  nav,
  openInTab,
  paneHistoryBack,
  restorePaneStack,
  restoreWideLocation,
  setCardsGroupHook,
  setNavRouter,
  showNode,
  toggleNode,
  focusGroup,
  type RouterPort,
} from './nav';
import { linkHref, parseRoute } from './paths';
import {
  changeCardsInTree,
  getMenuWidth,
  getPaneStack,
  getWideState,
  loadMenuWidth,
  markTouch,
  resetWideForTests,
  resetWideView,
  saveMenuWidth,
  setCurrentTab,
  setMenuWidth,
  setNavPaneX,
  setPaneRect,
  setProbeNeed,
  setWidthStorage,
  subscribeWide,
  syncWide,
} from './state';

function fakeRouter(): RouterPort & { calls: string[]; history: number } {
  const r = {
    calls: [] as string[],
    history: 0,
    push: (p: string) => void r.calls.push('push ' + p),
    navigate: (p: string) => void r.calls.push('navigate ' + p),
    replace: (p: string) => void r.calls.push('replace ' + p),
    back: () => void r.calls.push('back'),
    canGoBack: () => r.history > 0,
    setParams: (p: Record<string, string | undefined>) => void r.calls.push('setParams ' + JSON.stringify(p)),
  };
  return r;
}

function memStorage(init: Record<string, string> = {}) {
  const m = new Map(Object.entries(init));
  return {
    getItem: (k: string) => m.get(k) ?? null,
    setItem: (k: string, v: string) => void m.set(k, v),
    removeItem: (k: string) => void m.delete(k),
    map: m,
  };
}

const routes = (tab: 'index' | 'tasks' = 'index') => getPaneStack(tab).map((e) => e.route + (e.params.id ? '/' + e.params.id : ''));

let router: ReturnType<typeof fakeRouter>;
beforeEach(() => {
  resetWideForTests();
  setCardsGroupHook(null);
  router = fakeRouter();
  setNavRouter(router);
  syncWide(true);
});

describe('parsing paths into pane entries', () => {
  it.each([
    ['/category/c1', { route: 'category', params: { id: 'c1' } }],
    ['/help/start?x=1', { route: 'help', params: { topic: 'start', x: '1' } }],
    ['/settings', { route: 'settings', params: {} }],
    ['search?q=two%20words&&flag', { route: 'search', params: { q: 'two words', flag: '' } }],
    ['/category/a%2Fb', { route: 'category', params: { id: 'a/b' } }],
    // A malformed escape keeps its raw text instead of breaking navigation.
    ['/search?q=100%', { route: 'search', params: { q: '100%' } }],
    ['/trash/extra', { route: 'trash', params: {} }],
  ])('%s', (path, want) => {
    expect(parseRoute(path)).toEqual(want);
  });

  it.each(['/', '', '/tasks', '/tasks?view=done', '/cabinets', '/groups', '/categories', '/(tabs)/x'])('%s stays with the router', (path) => {
    expect(parseRoute(path)).toBeNull();
    nav.push(path);
    expect(router.calls).toEqual(['push ' + path]);
    expect(routes()).toEqual([]);
  });

  it('appends the link mark after ? or &', () => {
    expect(linkHref('/category/a')).toBe('/category/a?fromLink=1');
    expect(linkHref('/search?q=x')).toBe('/search?q=x&fromLink=1');
  });
});

describe('pane stack rules', () => {
  function threeEntries() {
    markTouch(true);
    nav.push('/settings');
    nav.push('/trash');
    nav.push('/recent');
    expect(routes()).toEqual(['settings', 'trash', 'recent']);
  }

  it('a press in the menu makes the path the only entry', () => {
    threeEntries();
    markTouch(false);
    nav.push('/category/c1');
    expect(routes()).toEqual(['category/c1']);
    expect(router.calls).toEqual([]);
  });

  it('a press inside the pane stacks the entry once', () => {
    threeEntries();
    nav.push('/category/c1');
    expect(routes()).toEqual(['settings', 'trash', 'recent', 'category/c1']);
    const before = getPaneStack('index');
    nav.push('/category/c1');
    expect(getPaneStack('index')).toBe(before);
  });

  it('replace swaps the top entry', () => {
    threeEntries();
    nav.replace('/starred');
    expect(routes()).toEqual(['settings', 'trash', 'starred']);
  });

  it('every entry gets a key never used before', () => {
    threeEntries();
    const keys = getPaneStack('index').map((e) => e.key);
    expect(new Set(keys).size).toBe(3);
    resetWideView();
    nav.push('/settings');
    expect(keys).not.toContain(getPaneStack('index')[0].key);
  });

  it('the same single entry pushed from the menu changes nothing', () => {
    nav.push('/settings?a=1');
    const before = getPaneStack('index');
    nav.push('/settings?a=1');
    expect(getPaneStack('index')).toBe(before);
    // Params are compared in order.
    nav.push('/settings?b=2&a=1');
    nav.push('/settings?a=1&b=2');
    expect(getPaneStack('index')).toHaveLength(1);
    expect(getPaneStack('index')[0].params).toEqual({ a: '1', b: '2' });
  });

  it('a folder or drawer path opens its menu node and shows its picker, never a page', () => {
    markTouch(true);
    nav.push('/settings');
    nav.push('/group/g1');
    expect(routes()).toEqual(['pickgroup/g1']);
    expect(getWideState().open.index.has('group:g1')).toBe(true);
    expect(getWideState().focus.index).toBe('group:g1');
    const same = getPaneStack('index');
    nav.push('/group/g1');
    expect(getPaneStack('index')).toBe(same);
    nav.push('/cabinet/k1');
    expect(routes()).toEqual(['pickcabinet/k1']);
    expect(getWideState().focus.index).toBe('cabinet:k1');
  });

  it('the narrow layout leaves everything to the router and keeps the stacks', () => {
    nav.push('/settings');
    syncWide(false);
    nav.push('/trash');
    nav.back();
    expect(router.calls).toEqual(['push /trash', 'replace /']);
    expect(routes()).toEqual(['settings']);
  });

  it('opens in the current tab', () => {
    setCurrentTab('tasks');
    nav.push('/settings');
    expect(routes('tasks')).toEqual(['settings']);
    expect(routes('index')).toEqual([]);
  });
});

describe('the folder lookup', () => {
  const lookup = (id: string) => (id === 'c1' || id === 'f1' ? { group: 'g1', list: 'c1' } : null);

  it.each([
    ['a list from the menu', '/category/c1', false, true],
    ['a list from inside the pane', '/category/c1', true, true],
    ['a card from inside the pane', '/folder/f1', true, true],
    ['a card from the menu', '/folder/f1', false, false],
    ['a list the lookup does not know', '/category/zz', false, false],
  ])('%s', (_name, path, inside, opens) => {
    setCardsGroupHook(lookup);
    markTouch(inside);
    nav.push(path);
    const open = getWideState().open.index;
    expect(open.has('group:g1')).toBe(opens);
    expect(open.has('list:c1')).toBe(opens);
    expect(getWideState().focus.index).toBe(opens ? 'group:g1' : null);
  });

  it('keeps the focus when the list shows its cards in the tree', () => {
    setCardsGroupHook(lookup);
    changeCardsInTree('index', 'c1', 1);
    nav.push('/category/c1');
    expect(getWideState().open.index.has('group:g1')).toBe(true);
    expect(getWideState().focus.index).toBeNull();
  });

  it('opens nothing without a lookup', () => {
    nav.push('/category/c1');
    expect(getWideState().open.index.size).toBe(0);
    expect(routes()).toEqual(['category/c1']);
  });
});

describe('facade', () => {
  it('back drops the top entry, then falls to the router', () => {
    markTouch(true);
    nav.push('/settings');
    nav.push('/trash');
    expect(nav.canGoBack()).toBe(true);
    nav.back();
    nav.back();
    expect(routes()).toEqual([]);
    expect(nav.canGoBack()).toBe(false);
    nav.back();
    router.history = 1;
    expect(nav.canGoBack()).toBe(true);
    nav.back();
    expect(router.calls).toEqual(['replace /', 'back']);
  });

  it('setParams merges into the top entry and keeps its key', () => {
    nav.push('/search?q=a');
    const key = getPaneStack('index')[0].key;
    nav.setParams({ q: 'b', view: 'x' });
    expect(getPaneStack('index')[0]).toEqual({ key, route: 'search', params: { q: 'b', view: 'x' } });
    resetWideView();
    nav.setParams({ q: 'c' });
    expect(router.calls).toEqual(['setParams {"q":"c"}']);
  });

  it('replace of "/" resets the wide view before the router replaces', () => {
    nav.push('/settings');
    setMenuWidth(600);
    nav.replace('/');
    expect(routes()).toEqual([]);
    expect(getMenuWidth()).toBe(410);
    expect(router.calls).toEqual(['replace /']);
  });

  it('home dismisses modals even when that fails, homeEmpty empties Home', () => {
    router.dismissAll = vi.fn(() => {
      throw new Error('nothing to dismiss');
    });
    nav.push('/settings');
    nav.home();
    expect(routes()).toEqual(['settings']);
    nav.homeEmpty();
    expect(routes()).toEqual([]);
    expect(router.calls).toEqual(['navigate /', 'navigate /']);
  });

  it('openInTab and closeSettingsInTab', () => {
    openInTab('index', '/settings');
    markTouch(true);
    nav.push('/trash');
    closeSettingsInTab('index');
    expect(routes()).toEqual([]);
    openInTab('index', '/trash');
    markTouch(true);
    nav.push('/settings');
    nav.push('/recent');
    closeSettingsInTab('index');
    expect(routes()).toEqual(['trash']);
  });
});

describe('pane history', () => {
  it('keeps the last ten stacks; going back records nothing', () => {
    for (let i = 0; i < 12; i++) nav.push('/category/c' + i);
    const h = getWideState().history.index;
    expect(h).toHaveLength(10);
    expect(h[0][0].params.id).toBe('c1');
    expect(h[9][0].params.id).toBe('c10');
    paneHistoryBack();
    expect(routes()).toEqual(['category/c10']);
    expect(getWideState().history.index).toHaveLength(9);
  });

  it('does not record an empty stack or an unchanged top', () => {
    nav.push('/settings');
    expect(getWideState().history.index).toHaveLength(0);
    nav.setParams({ a: '1' });
    expect(getWideState().history.index).toHaveLength(0);
  });

  it('restoring a stack puts it back without history; restoring a location records it', () => {
    nav.push('/settings');
    const saved = getPaneStack('index');
    nav.push('/trash');
    restorePaneStack('index', saved);
    expect(getPaneStack('index')).toBe(saved);
    expect(getWideState().history.index).toHaveLength(1);
    nav.push('/recent');
    restoreWideLocation({ tab: 'index', stack: saved });
    expect(getPaneStack('index')).toBe(saved);
    expect(getWideState().history.index).toHaveLength(3);
    setCurrentTab('tasks');
    restoreWideLocation({ tab: 'index', stack: saved });
    expect(router.calls).toEqual(['navigate /']);
  });
});

describe('menu nodes', () => {
  it('toggle opens with the picker and closes back to the given node', () => {
    toggleNode('index', 'group:g1');
    expect(routes()).toEqual(['pickgroup/g1']);
    expect(getWideState().open.index.has('group:g1')).toBe(true);
    toggleNode('index', 'group:g1', 'cabinet:k1');
    expect(getWideState().open.index.has('group:g1')).toBe(false);
    expect(routes()).toEqual(['pickcabinet/k1']);
    toggleNode('index', 'list:c1');
    toggleNode('index', 'list:c1');
    expect(routes()).toEqual([]);
  });

  it('closing the focused node clears the focus', () => {
    focusGroup('index', 'list:c1', 'g1');
    expect(getWideState().focus.index).toBe('group:g1');
    expect(routes()).toEqual(['picklist/c1']);
    toggleNode('index', 'group:g1');
    expect(getWideState().focus.index).toBeNull();
  });

  it('show brings an open node back into the pane before it closes it', () => {
    toggleNode('index', 'group:g1');
    nav.push('/trash');
    showNode('index', 'group:g1');
    expect(routes()).toEqual(['pickgroup/g1']);
    expect(getWideState().open.index.has('group:g1')).toBe(true);
    showNode('index', 'group:g1');
    expect(getWideState().open.index.has('group:g1')).toBe(false);
  });
});

describe('menu width and pane reports', () => {
  it.each([
    [1000, 805],
    [10, 200],
    [333.4, 333],
    [333.5, 334],
  ])('setMenuWidth(%s) gives %s', (px, want) => {
    setMenuWidth(px);
    expect(getMenuWidth()).toBe(want);
  });

  it.each([
    ['500', 500],
    ['9999', 805],
    ['abc', 410],
    ['', 410],
    ['Infinity', 410],
  ])('stored width %j starts as %s', (text, want) => {
    setWidthStorage(memStorage({ [MENU_WIDTH_KEY]: text }));
    loadMenuWidth();
    expect(getMenuWidth()).toBe(want);
  });

  it('saves the width and forgets it on reset', () => {
    const s = memStorage();
    setWidthStorage(s);
    setMenuWidth(500);
    saveMenuWidth();
    expect(s.map.get(MENU_WIDTH_KEY)).toBe('500');
    resetWideView();
    expect(s.map.has(MENU_WIDTH_KEY)).toBe(false);
    expect(getMenuWidth()).toBe(410);
  });

  it('small or invalid reports notify nobody', () => {
    const fn = vi.fn();
    const off = subscribeWide(fn);
    setMenuWidth(410);
    setNavPaneX(0.4);
    setPaneRect(0, 0, 199, 500);
    setPaneRect(0, NaN, 300, 500);
    expect(fn).not.toHaveBeenCalled();
    setPaneRect(1, 2, 300, 400);
    setPaneRect(1, 2, 300, 400);
    expect(fn).toHaveBeenCalledTimes(1);
    setProbeNeed('a', 250);
    setProbeNeed('a', 251);
    setProbeNeed('b', 100);
    expect(getWideState().menuMin).toBe(250);
    expect(fn).toHaveBeenCalledTimes(2);
    setProbeNeed('a', null);
    expect(getWideState().menuMin).toBe(100);
    off();
  });
});

describe('resetting the wide view', () => {
  it('empties stacks, history, nodes and focus of every tab', () => {
    nav.push('/settings');
    nav.push('/group/g1');
    setCurrentTab('tasks');
    nav.push('/trash');
    resetWideView();
    const s = getWideState();
    for (const t of ['index', 'tasks'] as const) {
      expect(s.stacks[t]).toEqual([]);
      expect(s.history[t]).toEqual([]);
      expect(s.open[t].size).toBe(0);
      expect(s.focus[t]).toBeNull();
    }
  });
});
