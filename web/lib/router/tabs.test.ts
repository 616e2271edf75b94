import { beforeEach, describe, expect, it } from 'vitest';
import { nav, openInTab, setNavRouter } from '../wide/nav';
import { getPaneStack, markTouch, resetWideForTests, syncWide } from '../wide/state';
import { pressTab, TAB_INFO, tabIcon, tabOfPath, tabOrder } from './tabs';

const calls: string[] = [];
beforeEach(() => {
  resetWideForTests();
  calls.length = 0;
  setNavRouter({
    push: (p) => void calls.push(p),
    navigate: (p) => void calls.push(p),
    replace: (p) => void calls.push(p),
    back: () => {},
    canGoBack: () => false,
    setParams: () => {},
  });
});

describe('tabs', () => {
  it.each([
    ['/', 'index'],
    ['/cabinets', 'cabinets'],
    ['/tasks?view=done', 'tasks'],
    ['/settings', null],
    ['/index', null],
  ])('%s belongs to %s', (path, tab) => expect(tabOfPath(path)).toBe(tab));

  it('keeps the order, reversed only when the direction is flipped', () => {
    expect(tabOrder(false).map((t) => t.name)).toEqual(['index', 'cabinets', 'groups', 'categories', 'tasks']);
    expect(tabOrder(true).map((t) => t.name)).toEqual(['tasks', 'categories', 'groups', 'cabinets', 'index']);
  });

  it('a tab whose pane shows the settings draws its icon unfocused, and a press closes them', () => {
    syncWide(true);
    const home = TAB_INFO[0];
    openInTab('index', '/trash');
    markTouch(true);
    nav.push('/settings');
    nav.push('/recent');
    expect(tabIcon(home, true)).toBe('home-outline');
    expect(tabIcon(home, false)).toBe('home-outline');
    pressTab('index');
    expect(getPaneStack('index').map((e) => e.route)).toEqual(['trash']);
    expect(tabIcon(home, true)).toBe('home');
    expect(calls).toEqual(['/']);
    pressTab('tasks');
    expect(calls).toEqual(['/', '/tasks']);
  });

  it('the narrow layout keeps the pane stacks as they are', () => {
    syncWide(false);
    openInTab('index', '/settings');
    expect(tabIcon(TAB_INFO[0], true)).toBe('home');
    pressTab('index');
    expect(getPaneStack('index').map((e) => e.route)).toEqual(['settings']);
  });
});

import { pageFileToRoot } from './appRoutes';

describe('page address', () => {
  it.each([
    ['/index.html', '?a=1', '#x', '/?a=1#x'],
    ['/settings', '', '', null],
  ])('%s%s%s', (pathname, search, hash, want) => {
    const calls: string[] = [];
    pageFileToRoot({ pathname, search, hash }, { state: null, replaceState: (_s, _t, url) => void calls.push(String(url)) });
    expect(calls).toEqual(want ? [want] : []);
  });
});
