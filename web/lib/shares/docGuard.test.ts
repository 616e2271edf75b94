import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, ShareMember, ShareRecord } from '../store/types';
import { guardShareDocs, keepOwnLists, shareNotHere } from './docGuard';
import { addPings, anyPinged, clearPing, groupPinged, listPinged, markSharedViewed } from './pings';

const ME = 'me';
const m = (uid: string, role: ShareMember['role']): ShareMember => ({ uid, role, name: uid, email: uid + '@x.org' });
const theirs: ShareRecord = { id: 'S', kind: 'group', rootId: 'G', owner: 'ann', role: 'edit', members: [m('ann', 'owner'), m(ME, 'edit')], admins: [] };
function state(shares: ShareRecord[] = [theirs]): AppState {
  const s = initialState();
  return {
    ...s,
    categories: [...s.categories, { id: 'MINE', name: 'Mine', order: 2 }, { id: 'SL', name: 'Shared', order: 3 }] as AppState['categories'],
    groups: [{ id: 'G', name: 'Family', listIds: ['SL'], order: 1, shareId: 'S' }],
    tasks: [{ id: 'mt', categoryId: 'MINE', text: 'mine' }] as AppState['tasks'],
    shares,
  };
}
const known = (k: string) => k === 'categories~MINE' || k === 'tasks~mt';

describe('guarding another member’s documents', () => {
  it.each([
    ['a document over one of my own lists waits', { key: 'categories~MINE', json: '{"id":"MINE","name":"x"}', by: 'ann' }, 'held'],
    ['a document over one of my own tasks waits', { key: 'tasks~mt', json: '{"id":"mt","categoryId":"SL","text":"x"}', by: 'ann' }, 'held'],
    ['a new task pointing into my own list waits', { key: 'tasks~n', json: '{"id":"n","categoryId":"MINE","text":"x"}', by: 'ann' }, 'held'],
    ['a new task in the shared list passes', { key: 'tasks~n', json: '{"id":"n","categoryId":"SL","text":"x"}', by: 'ann' }, 'pass'],
    ['what I wrote myself passes', { key: 'categories~MINE', json: '{"id":"MINE","name":"x"}', by: ME }, 'pass'],
    ['what is not a record is thrown away', { key: 'tasks~n', json: '[1]', by: 'ann' }, 'dropped'],
  ])('%s', (_n, d, want) => {
    const g = guardShareDocs(state(), 'S', [d], known, ME);
    expect(g.held.has(d.key) ? 'held' : g.dropped.has(d.key) ? 'dropped' : 'pass').toBe(want);
  });

  it('lets everything through into a share I own', () => {
    const own = { ...theirs, owner: ME, role: 'owner' as const };
    expect(guardShareDocs(state([own]), 'S', [{ key: 'categories~MINE', json: '{"id":"MINE"}', by: 'ann' }], known, ME).held.size).toBe(0);
  });

  it('keeps my own list mine when someone else’s shared folder lists it', () => {
    const old = state();
    const next = { ...old, groups: [{ ...old.groups[0], listIds: ['SL', 'MINE'] }] };
    const out = keepOwnLists(old, next, 'S', known);
    expect(out.categories.find((c) => c.id === 'MINE')?.notVia).toEqual(['G']);
    expect(out.categories.find((c) => c.id === 'SL')?.notVia).toBeUndefined();
  });
});

describe('pings', () => {
  it('a first look pings the root only; later news from others pings its list until seen', () => {
    let s = addPings(state(), state(), 'S', [{ key: 'tasks~a', json: '{"id":"a","categoryId":"SL"}', at: 5 }], 100);
    expect(s.settings.sharedPings).toEqual({ G: 100 });
    expect(s.settings.shareBase).toEqual({ S: 100 });
    s = clearPing(s, 'G', 150);
    const old = s;
    s = addPings(old, { ...old, tasks: [...old.tasks, { id: 'b', categoryId: 'SL', text: 'b' }] as AppState['tasks'] }, 'S', [{ key: 'tasks~b', json: '{"id":"b","categoryId":"SL","text":"b"}', at: 200 }], 200);
    expect(s.settings.sharedPings).toEqual({ SL: 200 });
    expect(listPinged(s, s.categories.find((c) => c.id === 'SL')!)).toBe(true);
    expect(groupPinged(s, s.groups[0])).toBe(true);
    expect(anyPinged(s)).toBe(true);
    expect(anyPinged(markSharedViewed(s, 300))).toBe(false);
    // The same document again is no news.
    expect(addPings(s, s, 'S', [{ key: 'tasks~b', json: '{"text":"b","categoryId":"SL","id":"b"}', at: 400 }], 400).settings.sharedPings).toEqual({ SL: 200 });
  });
});

describe('a share missing here loads in full', () => {
  const list = { id: 'S', kind: 'list', rootId: 'L', role: 'edit', owner: 'ann' } as const;
  const drawer = { id: 'D', kind: 'cabinet', rootId: 'K', role: 'edit', owner: 'ann' } as const;
  const synced = new Map([['categories~L', 'h1'], ['tasks~t', 'h2']]);
  const rows: [string, Parameters<typeof shareNotHere>[0], [string, string][] | undefined, string[], boolean][] = [
    ['everything synced is gone', list, [], ['categories~L', 'tasks~t'], false],
    ['the share is not here', undefined, [['tasks~t', '{}']], [], true],
    ['none of its documents is here', list, [], [], true],
    ['its root list went missing here', list, [['tasks~t', '{}']], [], true],
    ['its root list went in the cloud too', list, [['tasks~t', '{}']], ['categories~L'], false],
    ['all is here', list, [['categories~L', '{}'], ['tasks~t', '{}']], [], false],
    ['a drawer share has no root record of its own', drawer, [['tasks~t', '{}']], [], false],
  ];
  it.each(rows)('%s', (_n, share, local, gone, want) => {
    expect(shareNotHere(share, local ? new Map(local) : undefined, synced, gone)).toBe(want);
  });
});
