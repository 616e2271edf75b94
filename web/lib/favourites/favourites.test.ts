import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { card, group, list, state, task } from '../organizer/fixture';
import type { AppState, Cabinet, Core } from '../store/types';
import {
  FAV_MAX,
  clearRecent,
  dedupeNestedFavs,
  favParentChain,
  favoriteItems,
  groupByColor,
  homeFavourites,
  importantTasks,
  mergeOrder,
  pinItem,
  recentItems,
  reorderFavPins,
  reorderFavs,
  reorderHomeFavs,
  starItem,
  starredSections,
  touchItem,
} from './index';
import { hideRecentList } from './index';
import { COLOR_GROUP_PREF, FAV_FILTER_PREF, createPref, type PrefStorage } from './prefs';

const keys = (xs: { key: string }[]) => xs.map((x) => x.key);
const cab = (id: string, groupIds: string[], extra: Partial<Cabinet> = {}): Cabinet => ({ id, name: id, order: 0, groupIds, ...extra });
const core = (id: string, parts: Partial<Core> = {}): Core => ({ id, name: id, order: 0, cabinetIds: [], groupIds: [], listIds: [], ...parts });

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date('2026-06-01T10:00:00.000Z'));
});
afterEach(() => vi.useRealTimers());

describe('favourite candidates and their order', () => {
  const s = state({
    categories: [
      list('a', { starred: true, usedAt: '2026-01-03T00:00:00.000Z' }),
      list('b', { starred: true, usedAt: '2026-01-05T00:00:00.000Z' }),
      list('c', { starred: true, usedAt: '2026-01-04T00:00:00.000Z' }),
      list('hid', { starred: true, hidden: true }),
      list('inbox', { isInbox: true, starred: true }),
      list('one', { defaultKey: 'newClient', starred: true }),
      list('cl', { defaultKey: 'clients' }),
    ],
    folders: [
      card('f1', 'cl', { starred: true, client: { name: 'Dana' } }),
      card('f2', 'one', { starred: true, client: { name: 'Solo' } }),
      card('f3', 'cl', { starred: true }),
    ],
    groups: [group('g', [], { starred: true })],
    settings: { favOrder: ['c:c', 'c:a'], favPins: ['g:g'] } as AppState['settings'],
  });

  it('takes visible starred lists, folders and contact cards; the inbox, hidden lists and cards of single-card lists stay out', () => {
    const { pins, rest } = favoriteItems(s);
    expect(keys(pins)).toEqual(['g:g']);
    // favOrder first, then the rest newest first
    expect(keys(rest)).toEqual(['c:c', 'c:a', 'c:b', 'c:one', 'f:f1']);
  });

  it('the Favourites screen shows the lists and the cards with their lists', () => {
    const { lists, cards } = starredSections(s);
    expect(lists.map((l) => l.id)).toEqual(['c', 'a', 'b', 'one']);
    expect(cards.map((c) => [c.card.id, c.list.id])).toEqual([['f1', 'cl']]);
  });

  it('unstarring a pinned item drops its pin; starring again appends it to favOrder', () => {
    let x = starItem(s, 'g:g', false).state;
    expect(x.settings.favPins).toEqual([]);
    x = starItem(x, 'c:c', false).state;
    x = starItem(x, 'c:c', true).state;
    expect(x.settings.favOrder).toEqual(['c:a', 'c:c']);
  });
});

describe('limits', () => {
  const many = (n: number, pins = 0) =>
    state({
      categories: Array.from({ length: n }, (_, i) => list('l' + i, { starred: true })),
      settings: { favPins: Array.from({ length: pins }, (_, i) => 'c:l' + i) } as AppState['settings'],
    });

  it('refuses the 101st star with the translated notice, but unstarring still works', () => {
    const s = { ...many(FAV_MAX), categories: [...many(FAV_MAX).categories, list('x')] };
    const r = starItem(s, 'c:x', true);
    expect(r.refusal).toMatchObject({ message: 'starred.full', params: { max: 100 } });
    expect(r.state).toBe(s);
    expect(starItem(s, 'c:l0', false).refusal).toBeUndefined();
  });

  it('refuses an eleventh pin', () => {
    const s = many(11, 10);
    expect(pinItem(s, 'c:l10', true).refusal?.message).toBe('recent.pinFull');
    expect(pinItem(s, 'c:l3', false).state.settings.favPins).toHaveLength(9);
  });
});

describe('reordering', () => {
  it.each([
    ['filtered reorder keeps outsiders in place', ['a', 'X', 'b', 'Y', 'c'], ['c', 'a', 'b'], ['c', 'X', 'a', 'Y', 'b']],
    ['subset items left over are appended', ['a', 'b'], ['b', 'z', 'a'], ['b', 'z', 'a']],
    ['empty subset changes nothing', ['a', 'b'], [], ['a', 'b']],
  ])('mergeOrder: %s', (_n, full, sub, want) => {
    expect(mergeOrder(full, sub)).toEqual(want);
  });

  it('reorderFavPins puts the given keys last; reorderFavs keeps every other key once', () => {
    const s = state({
      categories: [list('a', { starred: true }), list('b', { starred: true }), list('c', { starred: true })],
      settings: { favPins: ['c:a', 'c:b'], favOrder: ['c:c', 'c:b', 'c:old'] } as AppState['settings'],
    });
    expect(reorderFavPins(s, ['c:a']).settings.favPins).toEqual(['c:b', 'c:a']);
    expect(reorderFavs(s, ['c:b']).settings.favOrder).toEqual(['c:b', 'c:c', 'c:old']);
  });

  it('a drag on a filtered home view keeps favourites outside the filter where they were', () => {
    const s = state({
      categories: [list('a', { starred: true }), list('b', { starred: true })],
      groups: [group('g', [], { starred: true })],
      settings: { favOrder: ['c:a', 'g:g', 'c:b'] } as AppState['settings'],
    });
    expect(reorderHomeFavs(s, 'lists', ['c:b', 'c:a']).settings.favOrder).toEqual(['c:b', 'g:g', 'c:a']);
  });
});

describe('nested favourites and the home page', () => {
  const s = state({
    categories: [list('l', { starred: true }), list('m', { starred: true })],
    groups: [group('g', ['l'], { starred: true })],
    cabinets: [cab('k', ['g'])],
    cores: [core('q', { cabinetIds: ['k'], listIds: ['m'] })],
  });

  it('follows list, folder, drawer and core breadth-first', () => {
    expect(favParentChain(s, 'c:l')).toEqual(['g:g', 'k:k', 'q:q']);
    expect(favParentChain(s, 'c:m')).toEqual(['q:q']);
  });

  it('a list inside a shown favourite folder is dropped; with the "lists" filter the folder is not shown, so the list is', () => {
    expect(keys(homeFavourites(s, { filter: 'all' }).page)).toEqual(['g:g', 'c:m']);
    expect(keys(homeFavourites(s, { filter: 'lists' }).page)).toEqual(['c:l', 'c:m']);
    expect(keys(dedupeNestedFavs(s, [{ key: 'c:l' }], ['g:g']))).toEqual([]);
  });

  it('pages the rest after the pins and orders the page by kind', () => {
    const t = state({
      categories: Array.from({ length: 25 }, (_, i) => list('l' + i, { starred: true })),
      cores: [core('q', { starred: true, usedAt: '2026-01-09T00:00:00.000Z' })],
      settings: { favPins: ['c:l24'] } as AppState['settings'],
    });
    const h = homeFavourites(t, { filter: 'all' });
    expect(h.page).toHaveLength(20);
    expect(h.page[0].key).toBe('q:q');
    expect(h.more).toBe(6);
    expect(homeFavourites(t, { filter: 'all', pageSize: 40 }).more).toBe(0);
  });

  it('groups by colour, groups ordered by their newest time, ties by first position', () => {
    const items = [
      { id: 1, c: 'red', t: '1' },
      { id: 2, c: 'blue', t: '5' },
      { id: 3, c: 'red', t: '3' },
      { id: 4, c: 'green', t: '3' },
    ];
    const ids = (on: boolean) => groupByColor(items, (x) => x.c, (x) => x.t, on).map((x) => x.id);
    expect(ids(true)).toEqual([2, 1, 3, 4]);
    expect(ids(false)).toEqual([1, 2, 3, 4]);
  });
});

describe('recent items', () => {
  const base = () =>
    state({
      categories: [list('a', { usedAt: '2026-05-01T00:00:00.000Z' }), list('hid', { hidden: true, usedAt: '2026-05-09T00:00:00.000Z' })],
      tasks: [task('t1', 'a', { createdAt: '2026-05-02T00:00:00.000Z', doneAt: '2026-05-04T00:00:00.000Z' }), task('t2', 'hid', { createdAt: '2026-05-05T00:00:00.000Z' })],
      groups: [group('g', [], { usedAt: '2026-04-01T00:00:00.000Z' })],
    });

  it('lists visible items newest first by their latest stamp; files count when live, with files and no duplicate', () => {
    const files = [
      { id: 'd1', createdAt: '2026-05-06T00:00:00.000Z', files: [{}], place: 'a' },
      { id: 'd2', createdAt: '2026-05-07T00:00:00.000Z', files: [] },
      { id: 'd3', createdAt: '2026-05-07T00:00:00.000Z', files: [{}], dupOf: 'd1' },
    ];
    const got = recentItems(base(), files);
    expect(got.map((r) => [r.key, r.at])).toEqual([
      ['c:a', '2026-05-06T00:00:00.000Z'],
      ['i:d1', '2026-05-06T00:00:00.000Z'],
      ['t:t1', '2026-05-04T00:00:00.000Z'],
      ['g:g', '2026-04-01T00:00:00.000Z'],
    ]);
  });

  it('clearing hides everything until an item is used again, and then only that item returns', () => {
    let s = clearRecent(base());
    expect(recentItems(s)).toEqual([]);
    vi.setSystemTime(new Date('2026-06-02T00:00:00.000Z'));
    s = touchItem(s, 'g:g');
    expect(keys(recentItems(s))).toEqual(['g:g']);
  });

  it('a hidden list stays out until it is used again', () => {
    let s = hideRecentList(base(), 'a');
    expect(keys(recentItems(s))).not.toContain('c:a');
    vi.setSystemTime(new Date('2026-06-02T00:00:00.000Z'));
    s = touchItem(s, 'c:a');
    expect(keys(recentItems(s))[0]).toBe('c:a');
  });

  it('keeps at most 200', () => {
    const s = state({ categories: [list('a')], tasks: Array.from({ length: 250 }, (_, i) => task('t' + i, 'a', { createdAt: `2026-01-01T00:00:${String(i % 60).padStart(2, '0')}.${String(i).padStart(3, '0')}Z` })) });
    expect(recentItems(s)).toHaveLength(200);
  });
});

describe('important tasks', () => {
  it('puts tasks outside the hand-made order first (newest first), then the ordered ones', () => {
    const s = state({
      categories: [list('a')],
      tasks: [
        task('old', 'a', { important: true, createdAt: '2026-01-01T00:00:00.000Z' }),
        task('new', 'a', { important: true, createdAt: '2026-03-01T00:00:00.000Z' }),
        task('re', 'a', { important: true, createdAt: '2025-01-01T00:00:00.000Z', reopenedAt: '2026-02-01T00:00:00.000Z' }),
        task('done', 'a', { important: true, done: true }),
        task('x1', 'a', { important: true, createdAt: '2026-04-01T00:00:00.000Z' }),
      ],
      settings: { taskViewOrder: { important: ['old', 'x1'] } } as unknown as AppState['settings'],
    });
    expect(importantTasks(s).map((t) => t.id)).toEqual(['new', 're', 'old', 'x1']);
  });
});

describe('display preferences', () => {
  const mem = (init: Record<string, string> = {}): PrefStorage & { data: Record<string, string> } => ({
    data: { ...init },
    getItem(k) {
      return this.data[k] ?? null;
    },
    setItem(k, v) {
      this.data[k] = v;
    },
  });

  it.each([
    ['a stored "foo" is ignored', { 'tallora.homeFavFilter.v1': 'foo' }, 'lists'],
    ['a stored "cores" is taken', { 'tallora.homeFavFilter.v1': 'cores' }, 'cores'],
    ['nothing stored gives the default', {}, 'lists'],
  ])('favourites filter: %s', (_n, init, want) => {
    expect(createPref(FAV_FILTER_PREF, { storage: mem(init) }).get()).toBe(want);
  });

  it('announces the value, writes changes back and mirrors them; a remote value replaces it without mirroring', () => {
    const storage = mem();
    const noted: string[] = [];
    const p = createPref(COLOR_GROUP_PREF, { storage, notePref: (n, v) => noted.push(n + '=' + v) });
    const seen: boolean[] = [];
    p.subscribe((v) => seen.push(v));
    p.set(true);
    p.remote('0');
    p.remote('maybe');
    expect(seen).toEqual([false, true, false]);
    expect(noted).toEqual(['colorGroup=1']);
    expect(storage.data['tallora.colorGroupView.v1']).toBe('0');
  });

  it('a storage that throws loses nothing but the memory of the choice', () => {
    const bad: PrefStorage = { getItem: () => { throw new Error('x'); }, setItem: () => { throw new Error('x'); } };
    const p = createPref(FAV_FILTER_PREF, { storage: bad });
    p.set('all');
    expect(p.get()).toBe('all');
  });
});
