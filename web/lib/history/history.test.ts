import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getWideState, resetWideForTests, setStacks, syncWide, type PaneStack } from '../wide';
import {
  clearNavHistory,
  currentScreenKey,
  goBackScreen,
  goForwardScreen,
  historyLists,
  markNavRestore,
  navRestoring,
  noteScreenChange,
  paneEntryKey,
  resetHistoryForTests,
  setHistoryRouter,
} from './history';
import { queryFromSearch, screenKeyOf } from './screenKey';

// A router with one current location; go() moves it like a navigation would.
function fakeRouter(start: string) {
  let href = start;
  const goes: Array<[string, boolean]> = [];
  const r = {
    path: () => href.split('?')[0],
    query: () => queryFromSearch(href.includes('?') ? href.slice(href.indexOf('?')) : ''),
    go: (p: string, plain: boolean) => {
      goes.push([p, plain]);
      href = p;
    },
  };
  setHistoryRouter(r);
  return {
    goes,
    visit(p: string) {
      href = p;
      noteScreenChange();
    },
    get href() {
      return href;
    },
  };
}

const keys = () => historyLists().back.map((e) => e.key);

describe('screen key', () => {
  it.each([
    ['/list/7', { id: '7', view: 'b' }, '/list/7?view=b'],
    ['/list/7', { id: '7' }, '/list/7'],
    ['/tasks', { z: ['1', '2'], a: 'x y' }, '/tasks?a=x%20y&z=1'],
    ['/doc/a%2', { id: 'a%2' }, '/doc/a%2'],
  ])('%s with %o is %s', (path, q, want) => {
    expect(screenKeyOf(path, q)).toBe(want);
  });
});

describe('screen history', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    resetWideForTests();
    resetHistoryForTests();
  });
  afterEach(() => vi.useRealTimers());

  it('records one entry for changes within the settle time', () => {
    const r = fakeRouter('/a');
    r.visit('/a');
    vi.advanceTimersByTime(100);
    r.visit('/b');
    vi.advanceTimersByTime(100);
    r.visit('/c');
    vi.advanceTimersByTime(299);
    expect(keys()).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(keys()).toEqual(['n|/c']);
  });

  it('a query-only change replaces the entry in a narrow window; back leaves the path', () => {
    const r = fakeRouter('/');
    r.visit('/');
    vi.advanceTimersByTime(300);
    r.visit('/tasks?view=a');
    vi.advanceTimersByTime(300);
    r.visit('/tasks?view=b');
    vi.advanceTimersByTime(300);
    expect(keys()).toEqual(['n|/', 'n|/tasks']);
    goBackScreen();
    expect(r.href).toBe('/');
    expect(r.goes).toEqual([['/', true]]);
  });

  it('back then forward keeps the forward list; a new screen after back empties it', () => {
    const r = fakeRouter('/a');
    for (const p of ['/a', '/b', '/c']) {
      r.visit(p);
      vi.advanceTimersByTime(300);
    }
    goBackScreen();
    expect(r.href).toBe('/b');
    noteScreenChange(); // the router reports the restored screen
    vi.advanceTimersByTime(300);
    expect(historyLists().forward.map((e) => e.key)).toEqual(['n|/c']);
    expect(navRestoring()).toBe(true);
    goForwardScreen();
    expect(r.href).toBe('/c');
    expect(keys()).toEqual(['n|/a', 'n|/b', 'n|/c']);
    goBackScreen();
    r.visit('/d');
    vi.advanceTimersByTime(300);
    expect(historyLists().forward).toEqual([]);
    expect(keys()).toEqual(['n|/a', 'n|/b', 'n|/d']);
  });

  it('back records a pending change first', () => {
    const r = fakeRouter('/a');
    r.visit('/a');
    vi.advanceTimersByTime(300);
    r.visit('/b');
    goBackScreen();
    expect(r.href).toBe('/a');
    expect(historyLists().forward.map((e) => e.key)).toEqual(['n|/b']);
  });

  it('keeps the last 15 entries; with one entry back does nothing', () => {
    const r = fakeRouter('/p0');
    r.visit('/p0');
    vi.advanceTimersByTime(300);
    goBackScreen();
    expect(r.goes).toEqual([]);
    for (let i = 1; i < 16; i++) {
      r.visit('/p' + i);
      vi.advanceTimersByTime(300);
    }
    expect(keys()).toHaveLength(15);
    expect(keys()[0]).toBe('n|/p1');
  });

  it('records pane entries on tab paths only while wide, and restores the stack', () => {
    const r = fakeRouter('/');
    syncWide(true);
    const s1: PaneStack = [{ key: 'p1', route: 'list/[id]', params: { id: '7' } }];
    const s2: PaneStack = [...s1, { key: 'p2', route: 'help', params: { topic: 'sync' } }];
    setStacks({ index: s1 });
    r.visit('/');
    vi.advanceTimersByTime(300);
    setStacks({ index: s2 });
    noteScreenChange();
    vi.advanceTimersByTime(300);
    expect(keys()).toEqual(['w|index|list/[id]:7', 'w|index|list/[id]:7/help:sync']);
    goBackScreen();
    expect(getWideState().stacks.index).toBe(s1);
    expect(paneEntryKey('index', (historyLists().back[0] as { stack: PaneStack }).stack)).toBe('w|index|list/[id]:7');
    syncWide(false);
    r.visit('/');
    vi.advanceTimersByTime(300);
    expect(keys()[keys().length - 1]).toBe('n|/');
    expect(currentScreenKey()).toBe('/');
  });

  it('sign-out clears both lists', () => {
    const r = fakeRouter('/a');
    for (const p of ['/a', '/b']) {
      r.visit(p);
      vi.advanceTimersByTime(300);
    }
    goBackScreen();
    clearNavHistory();
    expect(historyLists()).toEqual({ back: [], forward: [] });
  });

  it('the restore window lasts 1500 ms', () => {
    markNavRestore(1000);
    expect(navRestoring(2499)).toBe(true);
    expect(navRestoring(2500)).toBe(false);
  });
});
