import { afterEach, describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, ShareRecord } from '../store/types';
import {
  applyShareDoc, applyUserDoc, applyUserDocs, carryNewSettings, docHash, docId, hashOf, installDocHooks, isBadShareDoc,
  heldUserKeys, isKnownDocKey, localItem, reconcile, removeShareDoc, resetDocHooks, resetSince, sameDoc, scopeMap, toDocs,
  userDocKeys,
} from './docs';
import { task } from './fixtures';

afterEach(() => resetDocHooks());

const J = JSON.stringify;
function state(p: Partial<AppState> = {}): AppState {
  return { ...initialState(), ...p };
}
const listShare = (id: string, rootId: string, extra: Partial<ShareRecord> = {}): ShareRecord => ({ id, kind: 'list', rootId, role: 'edit', ...extra });
const groupShare = (id: string, rootId: string): ShareRecord => ({ id, kind: 'group', rootId, role: 'edit' });
const list = (id: string, extra: Record<string, unknown> = {}) => ({ id, name: id, icon: 'list', order: 1, onHome: true, ...extra });
const folder = (id: string, listIds: string[], extra: Record<string, unknown> = {}) => ({ id, name: id, listIds, order: 1, ...extra });

describe('record hash', () => {
  it.each([
    ['abc', 'abc', true],
    ['{"name":"x","id":"a"}', '{"id":"a","name":"x"}', true],
    ['{ "id" : "a" , "n" : [1, 2] }', '{"id":"a","n":[1,2]}', true],
    ['{"a":{"z":1,"b":2}}', '{"a":{"b":2,"z":1}}', true],
    ['{"id":"a","t":"x y"}', '{"id":"a","t":"x  y"}', false],
    ['{"n":[1,2]}', '{"n":[2,1]}', false],
    ['{"n":1}', '{"n":"1"}', false],
  ])('%s and %s hash alike: %s', (a, b, same) => {
    expect(docHash(a) === docHash(b)).toBe(same);
    expect(hashOf(a)).toBe(docHash(a));
  });
  it('is djb2 in base 36 with the length of the text', () => {
    expect(docHash('abc')).toBe('3772q3:3');
    expect(docHash('{"b":1,"a":2}')).toBe(docHash('{"a":2,"b":1}'));
    expect(docHash('{"b":1,"a":2}').endsWith(':' + '{"a":2,"b":1}'.length.toString(36))).toBe(true);
  });
  it('hashes UTF-16 code units of non-Latin text', () => {
    // h = 5381 * 33 + 0x05d0 for the single Hebrew letter alef
    expect(docHash('\u05d0')).toBe(((5381 * 33 + 0x5d0) >>> 0).toString(36) + ':1');
  });
});

describe('keys', () => {
  it('turns slashes of ids into underscores', () => {
    expect(docId('categories', 'a/b')).toBe('categories~a_b');
  });
  it.each([
    ['settings~main', true],
    ['meta~main', true],
    ['clock~main', false],
    ['prefs~main', false],
    ['tasks~t1', true],
    ['trash~tr_1', true],
    ['personal~categories~L1', true],
    ['personal~nope~x', false],
    ['nope~x', false],
    ['tasks', false],
  ])('%s is a known key: %s', (key, known) => {
    expect(isKnownDocKey(key)).toBe(known);
  });
});

describe('scopes of records', () => {
  const s = state({
    shares: [listShare('SL', 'L1'), groupShare('SG', 'G1'), { id: 'SC', kind: 'group', rootId: 'C1', role: 'edit', core: true }],
    categories: [
      ...initialState().categories,
      list('L1', { shareId: 'SL' }),
      list('L2'),
      list('L3', { notVia: ['G1'] }),
      list('L4', { shareId: 'gone-share' }),
    ],
    groups: [folder('G1', ['L2', 'L3', 'inbox'], { shareId: 'SG' }), folder('G2', ['L4'])],
    folders: [{ id: 'F1', categoryId: 'L1', name: 'card', order: 0, createdAt: 'x' }],
    tasks: [task('t0', 't0', { supplierId: 'SUP' }), task('t1', 't1', { categoryId: 'L2', supplierId: 'SUP' }), task('t2', 't2', { shareCat: 'L1', categoryId: 'inbox' })],
  });
  const scope = scopeMap(s);
  it.each([
    ['a list with its own share', 'categories', { id: 'L1' }, 'SL'],
    ['a list in a shared folder', 'categories', { id: 'L2' }, 'SG'],
    ['a list that names the shared folder in notVia', 'categories', { id: 'L3' }, undefined],
    ['the inbox, even in a shared folder', 'categories', { id: 'inbox' }, undefined],
    ['a list whose share is not here', 'categories', { id: 'L4' }, undefined],
    ['a shared folder', 'groups', { id: 'G1', shareId: 'SG' }, 'SG'],
    ['a task by its list', 'tasks', { id: 'x', categoryId: 'L2' }, 'SG'],
    ['a task shared by itself', 'tasks', { id: 'x', categoryId: 'inbox', shareCat: 'L1' }, 'SL'],
    ['a smart card', 'folders', { id: 'F9', categoryId: 'L1' }, 'SL'],
    ['an entry', 'entries', { id: 'e', listId: 'L2' }, 'SG'],
    ['a journal entry by its event share', 'journal', { id: 'j', evShare: 'L1' }, 'SL'],
    ['a journal entry by its card', 'journal', { id: 'j', folderId: 'F1' }, 'SL'],
    ['a supplier through the first shared task naming it', 'suppliers', { id: 'SUP' }, 'SG'],
    ['a core of a core share', 'cores', { id: 'C1' }, 'SC'],
    ['a drawer', 'cabinets', { id: 'K', shareId: 'SG' }, undefined],
  ])('%s', (_what, kind, rec, want) => {
    expect(scope(kind, rec)).toBe(want);
  });
});

describe('cutting the state', () => {
  it('writes user records without local-only fields and the special documents', () => {
    const s = state({
      tasks: [task('t1', 'hello', { shared: true, shareId: 'x', notVia: 'y' } as never)],
      settings: { ...initialState().settings, name: 'Ann', favOrder: ['t:1'], language: 'he' },
      lastResetAt: '2026-01-01T00:00:00.000Z',
      clockSync: { joined: true, cities: ['a'] },
      prefs: {},
    });
    const { user, shares } = toDocs(s);
    expect(JSON.parse(user.get('tasks~t1')!)).toEqual(task('t1', 'hello'));
    const settings = JSON.parse(user.get('settings~main')!);
    expect(settings.name).toBe('Ann');
    expect(settings.favOrder).toEqual(['t:1']);
    expect('language' in settings).toBe(false);
    expect(JSON.parse(user.get('meta~main')!)).toEqual({ lastResetAt: '2026-01-01T00:00:00.000Z' });
    expect(JSON.parse(user.get('clock~main')!)).toEqual({ cities: ['a'] });
    expect(user.has('prefs~main')).toBe(false);
    expect(JSON.parse(toDocs(initialState()).user.get('meta~main')!)).toEqual({ lastResetAt: null });
    expect(shares.size).toBe(0);
  });

  it('puts shared records in their share without personal fields, and the personal fields in the user scope', () => {
    const s = state({
      shares: [listShare('SL', 'L1'), listShare('EMPTY', 'nowhere')],
      categories: [...initialState().categories, list('L1', { shareId: 'SL', starred: true, archivedAt: 'a' })],
      tasks: [task('t1', 'x', { categoryId: 'L1', order: 4 }), task('t2', 'solo', { categoryId: 'inbox', shareCat: 'L1', order: 7, alertsOff: true })],
    });
    const { user, shares } = toDocs(s);
    const sl = shares.get('SL')!;
    expect(shares.get('EMPTY')!.size).toBe(0);
    const l1 = JSON.parse(sl.get('categories~L1')!);
    expect(l1).toEqual({ id: 'L1', name: 'L1', icon: 'list' });
    expect(JSON.parse(user.get('personal~categories~L1')!)).toEqual({ order: 1, onHome: true, starred: true, archivedAt: 'a' });
    expect(user.has('categories~L1')).toBe(false);
    expect(JSON.parse(sl.get('tasks~t1')!).order).toBe(4); // order is not personal for tasks
    expect(user.has('personal~tasks~t1')).toBe(false);
    const t2 = JSON.parse(sl.get('tasks~t2')!);
    expect(t2.categoryId).toBe('L1');
    expect('order' in t2 || 'alertsOff' in t2 || 'shareCat' in t2).toBe(false);
    expect(JSON.parse(user.get('personal~tasks~t2')!)).toEqual({ categoryId: 'inbox', order: 7, alertsOff: true });
  });

  it('never writes the inbox to a share scope, even when a shared folder lists it', () => {
    const s = state({ shares: [groupShare('SG', 'G1')], groups: [folder('G1', ['inbox'], { shareId: 'SG' })] });
    const { user, shares } = toDocs(s);
    expect(user.has('categories~inbox')).toBe(true);
    expect(shares.get('SG')!.has('categories~inbox')).toBe(false);
  });

  it('gives accounting cards an empty client, also inside trash, and skips drawers of others', () => {
    const card = { id: 'F1', categoryId: 'inbox', name: 'acct', order: 0, createdAt: 'x', acctKind: 'bank' };
    installDocHooks({ isForeignCabinet: (_s, c) => c.id === 'K2' });
    const s = state({
      folders: [card],
      trash: [{ id: 'tr1', deletedAt: 'x', kind: 'folder', title: 't', folder: { folder: { ...card, id: 'F2' }, tasks: [], journal: [] } }],
      cabinets: [{ id: 'K1', name: 'mine', order: 0, groupIds: [] }, { id: 'K2', name: 'theirs', order: 0, groupIds: [] }],
    });
    const { user } = toDocs(s);
    expect(JSON.parse(user.get('folders~F1')!).client).toEqual({});
    expect(JSON.parse(user.get('trash~tr1')!).folder.folder.client).toEqual({});
    expect(user.has('cabinets~K1')).toBe(true);
    expect(user.has('cabinets~K2')).toBe(false);
  });

  // Later cuts reuse what they cut before from the same record objects; each
  // must still equal a cut of a deep copy, where nothing is reused.
  it('cuts states that share record objects as it cuts fresh copies of them', () => {
    const acct = { id: 'F1', categoryId: 'inbox', name: 'acct', order: 0, createdAt: 'x', acctKind: 'bank' };
    const t1 = task('t1', 'one', { categoryId: 'L1' });
    const t2 = task('t2', 'two', { categoryId: 'L1', shared: true, shareId: 'SL' } as never);
    const t3 = task('t3', 'three');
    const solo = task('t5', 'shared by itself', { categoryId: 'inbox', shareCat: 'L1', order: 3, archivedAt: 'a' });
    const l1 = list('L1', { starred: true });
    const base = state({ categories: [...initialState().categories, l1], tasks: [t1, t2, t3, solo], folders: [acct] });
    const edited = { ...base, tasks: [t1, { ...t2, text: 'two, changed' }, t3, solo] };
    const sl1 = { ...l1, shareId: 'SL' };
    const shared = { ...edited, shares: [listShare('SL', 'L1')], categories: [...initialState().categories, sl1] };
    const unshared = { ...shared, shares: [], categories: base.categories };
    const personalEdit = { ...shared, categories: [...initialState().categories, { ...sl1, starred: false }] };
    const moved = { ...unshared, tasks: [t3, t1, { ...t1, id: 't4' }], folders: [{ ...acct, acctKind: undefined }, acct] };
    for (const s of [base, base, edited, shared, unshared, shared, personalEdit, moved, base]) {
      const cut = toDocs(s);
      expect(cut).toEqual(toDocs(structuredClone(s)));
    }
    expect(JSON.parse(toDocs(edited).user.get('tasks~t2')!).text).toBe('two, changed');
    expect(toDocs(shared).user.has('tasks~t1')).toBe(false);
    expect(JSON.parse(toDocs(personalEdit).user.get('personal~categories~L1')!).starred).toBe(false);
    expect(JSON.parse(toDocs(shared).shares.get('SL')!.get('tasks~t5')!).categoryId).toBe('L1');
    expect(JSON.parse(toDocs(unshared).user.get('tasks~t1')!)).toEqual(JSON.parse(toDocs(base).user.get('tasks~t1')!));
  });

  it('fails loudly in a test build where a record was changed in place after a cut', () => {
    const t1 = task('t1', 'one');
    const s = state({ tasks: [t1] });
    toDocs(s);
    (t1 as { text: string }).text = 'changed behind its back';
    expect(() => toDocs(s)).toThrow(/tasks record was changed in place: t1/);
    const t2 = task('t2', 'two');
    toDocs(state({ tasks: [t2] }));
    (t2 as { id: string }).id = 't9';
    expect(() => userDocKeys(state({ tasks: [t2] }))).toThrow(/changed in place: t9/);
    const l1 = list('L1', { shareId: 'SL', starred: true });
    const s2 = state({ shares: [listShare('SL', 'L1')], categories: [...initialState().categories, l1] });
    toDocs(s2);
    (l1 as Record<string, unknown>).starred = false;
    expect(() => toDocs(s2)).toThrow(/categories record was changed in place: L1/);
  });

  const card = { id: 'F1', categoryId: 'inbox', name: 'acct', order: 0, createdAt: 'x', acctKind: 'bank' };
  it.each<[string, () => AppState, boolean]>([
    ['a fresh state', () => initialState(), true],
    ['local-only fields, settings, clock and empty preferences', () =>
      state({ tasks: [task('t1', 'hello', { shared: true, shareId: 'x' } as never)], clockSync: { joined: true, cities: ['a'] }, prefs: {} }), true],
    ['preferences set', () => state({ prefs: { a: 1 } as never }), true],
    ['twice the same id, an id with slashes, records without an id', () =>
      state({ tasks: [task('t1', 'a'), task('t1', 'b'), task('a/b'), { ...task('x'), id: undefined } as never, null as never] }), true],
    ['shared records with and without personal fields', () =>
      state({
        shares: [listShare('SL', 'L1')],
        categories: [...initialState().categories, list('L1', { shareId: 'SL', starred: true })],
        tasks: [task('t1', 'x', { categoryId: 'L1', order: 4 }), task('t2', 'solo', { categoryId: 'inbox', shareCat: 'L1', alertsOff: true })],
      }), false],
    ['a shared folder listing the inbox', () => state({ shares: [groupShare('SG', 'G1')], groups: [folder('G1', ['inbox'], { shareId: 'SG' })] }), false],
    ['trash, cards and drawers of others', () => {
      installDocHooks({ isForeignCabinet: (_s, c) => c.id === 'K2' });
      return state({
        folders: [card],
        trash: [{ id: 'tr1', deletedAt: 'x', kind: 'folder', title: 't', folder: { folder: { ...card, id: 'F2' }, tasks: [], journal: [] } }],
        cabinets: [{ id: 'K1', name: 'mine', order: 0, groupIds: [] }, { id: 'K2', name: 'theirs', order: 0, groupIds: [] }],
      });
    }, false],
    ['trash and cards, drawers all mine', () =>
      state({
        folders: [card],
        trash: [{ id: 'tr1', deletedAt: 'x', kind: 'folder', title: 't', folder: { folder: { ...card, id: 'F2' }, tasks: [], journal: [] } }],
        cabinets: [{ id: 'K1', name: 'mine', order: 0, groupIds: [] }],
      }), true],
  ])('names the same user documents without writing them: %s', (_name, make, byIndex) => {
    const s = make();
    const keys = [...toDocs(s).user.keys()].sort();
    expect([...userDocKeys(s)].sort()).toEqual(keys);
    // Read from the key indexes where no record can go to a share; the same keys, and no others.
    const held = heldUserKeys(s);
    expect(held !== null).toBe(byIndex);
    if (!held) return;
    const named: string[] = [];
    held.forEach((k) => named.push(k));
    expect(named.sort()).toEqual(keys);
    for (const k of keys) expect(held.has(k)).toBe(true);
    for (const k of ['tasks~nope', 'personal~tasks~t1', 'widgets~w1', 'oddity', '~', ...['clock~main', 'prefs~main'].filter((x) => !keys.includes(x))])
      expect(held.has(k)).toBe(false);
  });
});

describe('applying user documents', () => {
  const base = state({
    settings: { ...initialState().settings, name: 'Ann', background: 'sea', pageBg: 'p', gender: 'f' },
    tasks: [task('t1', 'one', { shareId: 'keep', notVia: ['v'] } as never), task('t2', 'two')],
  });

  it.each([
    ['a settings text that is not an object', 'settings~main', '[1]'],
    ['a settings document that is gone', 'settings~main', null],
    ['a record that is not JSON', 'tasks~t1', '{oops'],
    ['a record without a text id', 'tasks~t1', J({ id: 5 })],
    ['an unknown kind', 'widgets~w1', J({ id: 'w1' })],
    ['a personal document of a record that is not here', 'personal~tasks~zz', J({ archivedAt: 'x' })],
    ['a meta document that is gone', 'meta~main', null],
    ['a record equal to the local one', 'tasks~t2', J(task('t2', 'two'))],
  ])('leaves the state as it is for %s', (_what, key, json) => {
    expect(applyUserDoc(base, key, json)).toBe(base);
  });

  it('removes absent settings fields but keeps the name and the background', () => {
    const s = applyUserDoc(base, 'settings~main', J({ homeShowAll: false }));
    expect(s.settings.name).toBe('Ann');
    expect(s.settings.background).toBe('sea');
    expect(s.settings.homeShowAll).toBe(false);
    expect('pageBg' in s.settings || 'gender' in s.settings).toBe(false);
    expect(s.tasks).toBe(base.tasks);
  });

  it('replaces records in place keeping local-only fields, appends new ones and removes gone ones', () => {
    let s = applyUserDoc(base, 'tasks~t1', J({ ...task('t1', 'edited'), shareId: 'forged' }));
    expect(s.tasks.map((t) => t.id)).toEqual(['t1', 't2']);
    expect(s.tasks[0]).toMatchObject({ text: 'edited', shareId: 'keep', notVia: ['v'] });
    s = applyUserDoc(s, 'tasks~t3', J(task('t3')));
    expect(s.tasks.map((t) => t.id)).toEqual(['t1', 't2', 't3']);
    s = applyUserDoc(s, 'tasks~t1', null);
    expect(s.tasks.map((t) => t.id)).toEqual(['t2', 't3']);
    expect(localItem(s, 'tasks~t3')?.item.text).toBe('t3');
    expect(localItem(s, 'tasks~t1')).toBeUndefined();
  });

  it('applies many documents in one pass the same as one by one', () => {
    const docs: [string, string | null][] = [
      ['tasks~t9', J(task('t9'))],
      ['tasks~t2', null],
      ['tasks~t9', J(task('t9', 'later'))],
      ['settings~main', J({ name: 'Bo' })],
    ];
    const one = docs.reduce((s, [k, j]) => applyUserDoc(s, k, j), base);
    expect(applyUserDocs(base, docs)).toEqual(one);
    expect(one.tasks.map((t) => [t.id, t.text])).toEqual([['t1', 'one'], ['t9', 'later']]);
  });

  it.each<[string, [string, string | null][], [string, string][]]>([
    ['a record removed and written again', [['tasks~t1', null], ['tasks~t1', J(task('t1', 'back'))]], [['t2', 'two'], ['t1', 'back']]],
    ['a new record written and removed', [['tasks~t5', J(task('t5'))], ['tasks~t5', null]], [['t1', 'one'], ['t2', 'two']]],
    ['removed, written, removed again', [['tasks~t2', null], ['tasks~t2', J(task('t2', 'x'))], ['tasks~t2', null], ['tasks~t2', J(task('t2', 'y'))]], [['t1', 'one'], ['t2', 'y']]],
    ['a new record written twice, then an old one changed', [['tasks~t5', J(task('t5'))], ['tasks~t5', J(task('t5', 'v2'))], ['tasks~t1', J(task('t1', 'uno'))]], [['t1', 'uno'], ['t2', 'two'], ['t5', 'v2']]],
  ])('one pass over %s ends where one by one does', (_name, docs, tasks) => {
    const one = docs.reduce((s, [k, j]) => applyUserDoc(s, k, j), base);
    const all = applyUserDocs(base, docs);
    expect(all).toEqual(one);
    expect(all.tasks.map((t) => [t.id, t.text])).toEqual(tasks);
    expect(localItem(all, 'tasks~t1')?.item.text).toBe(tasks.find(([id]) => id === 't1')?.[1]);
  });

  it('ignores a user copy of a record that this device holds in a share scope', () => {
    const s = state({ shares: [listShare('SL', 'L1')], categories: [...initialState().categories, list('L1', { shareId: 'SL' })] });
    expect(applyUserDoc(s, 'categories~L1', J(list('L1', { name: 'stale' })))).toBe(s);
    expect(applyUserDoc(s, 'categories~L1', null)).toBe(s);
  });

  it('stores accounting cards without their empty client', () => {
    const s = applyUserDoc(base, 'folders~F1', J({ id: 'F1', categoryId: 'inbox', acctKind: 'bank', client: {} }));
    expect('client' in s.folders[0]).toBe(false);
  });

  it('sets meta, lays preferences over and joins the clock', () => {
    let s = applyUserDoc(base, 'meta~main', J({ lastResetAt: '2026-02-02T00:00:00.000Z' }));
    expect(s.lastResetAt).toBe('2026-02-02T00:00:00.000Z');
    s = applyUserDoc(s, 'meta~main', J({ lastResetAt: null }));
    expect('lastResetAt' in s).toBe(false);
    s = applyUserDoc({ ...s, prefs: { a: '1', b: '2' } }, 'prefs~main', J({ b: '3', c: 4 }));
    expect(s.prefs).toEqual({ a: '1', b: '3' });
    installDocHooks({ mergeClock: (l, r) => ({ ...l, ...r, merged: true }) });
    s = applyUserDoc({ ...s, clockSync: { mine: 1 } }, 'clock~main', J({ theirs: 2 }));
    expect(s.clockSync).toEqual({ mine: 1, theirs: 2, merged: true, joined: true });
    s = applyUserDoc(s, 'clock~main', J({ only: 3 }));
    expect(s.clockSync).toEqual({ only: 3, joined: true });
  });

  it('sets personal fields of a shared list and of a task shared by itself', () => {
    const s0 = state({
      categories: [...initialState().categories, list('L1', { starred: true, usedAt: 'u' })],
      tasks: [task('t1', 'x', { shareCat: 'W', categoryId: 'inbox', order: 1, archivedAt: 'old', archivedIn: 'i' })],
    });
    const l = applyUserDoc(s0, 'personal~categories~L1', J({ order: 9, pinned: true })).categories[1];
    expect(l).toMatchObject({ order: 9, pinned: true });
    expect('starred' in l || 'usedAt' in l || 'onHome' in l).toBe(false);
    const t = applyUserDoc(s0, 'personal~tasks~t1', J({ categoryId: 'L1', order: 5 })).tasks[0];
    expect(t).toMatchObject({ categoryId: 'L1', order: 5, shareCat: 'W' });
    expect('archivedAt' in t || 'archivedIn' in t).toBe(false);
  });
});

describe('applying share documents', () => {
  const s0 = state({
    shares: [listShare('SL', 'L1'), listShare('ST', 'W1', { task: 't7' })],
    categories: [...initialState().categories, list('L1', { shareId: 'SL', order: 3, starred: true }), list('L2', { order: -4 }), list('W1', { taskShare: 't7', hidden: true })],
    tasks: [task('t1', 'one', { categoryId: 'L1' }), task('i1', 'in inbox', { order: -2 })],
    settings: { ...initialState().settings, taskPlace: { ST: 'L2' } },
  });

  it.each([
    ['an unknown share', 'NOPE', 'tasks~t2', J(task('t2', 'x', { categoryId: 'L1' }))],
    ['a trash entry', 'SL', 'trash~tr1', J({ id: 'tr1' })],
    ['a drawer', 'SL', 'cabinets~K1', J({ id: 'K1' })],
    ['a key that does not match the id', 'SL', 'tasks~other', J(task('t2', 'x', { categoryId: 'L1' }))],
    ['the inbox list', 'SL', 'categories~inbox', J(list('inbox'))],
    ['a record of the inbox', 'SL', 'tasks~t2', J(task('t2', 'x', { categoryId: 'inbox' }))],
    ['a text that is not an object', 'SL', 'tasks~t2', '"x"'],
  ])('refuses %s', (_what, share, key, json) => {
    expect(applyShareDoc(s0, share, key, json)).toBe(s0);
  });

  it('tells bad documents apart', () => {
    expect(isBadShareDoc(s0, 'tasks~t2', task('t2', 'x', { categoryId: 'L1' }))).toBe(false);
    expect(isBadShareDoc(s0, 'categories~X', { id: 'X', isInbox: true })).toBe(true);
  });

  it('keeps personal and local-only fields of the local record and marks the root', () => {
    const s = applyShareDoc(s0, 'SL', 'categories~L1', J({ id: 'L1', name: 'renamed', icon: 'list', starred: false, shareId: 'forged', shared: true }));
    expect(s.categories[1]).toEqual({ ...list('L1', { shareId: 'SL', order: 3, starred: true }), name: 'renamed' });
  });

  it('gives a new list the first place, or the personal order when one is known', () => {
    const s = applyShareDoc(s0, 'SL', 'categories~L9', J({ id: 'L9', name: 'n', icon: 'list' }));
    expect(s.categories.at(-1)).toMatchObject({ id: 'L9', order: -5 });
    const p = applyShareDoc(s0, 'SL', 'categories~L9', J({ id: 'L9', name: 'n', icon: 'list' }), J({ order: 2, starred: true }));
    expect(p.categories.at(-1)).toMatchObject({ id: 'L9', order: 2, starred: true });
  });

  it('places a task shared by itself in the chosen list, first, without alert answers', () => {
    const incoming = task('t7', 'shared', { categoryId: 'W1', folderId: 'F', order: 50, alertAck: 'a', alertsOff: true });
    const s = applyShareDoc(s0, 'ST', 'tasks~t7', J(incoming));
    expect(s.tasks.at(-1)).toMatchObject({ id: 't7', categoryId: 'L2', shareCat: 'W1', order: -1 });
    expect(['folderId', 'alertAck', 'alertsOff'].some((f) => f in s.tasks.at(-1)!)).toBe(false);
    const noPlace = { ...s0, settings: { ...s0.settings, taskPlace: {} } };
    expect(applyShareDoc(noPlace, 'ST', 'tasks~t7', J(incoming)).tasks.at(-1)).toMatchObject({ categoryId: 'inbox', order: -3 });
    const placed = applyShareDoc(s, 'ST', 'tasks~t7', J({ ...incoming, text: 'edited' }));
    expect(placed.tasks.at(-1)).toMatchObject({ text: 'edited', categoryId: 'L2', order: -1, shareCat: 'W1' });
    // With no inbox and no chosen list the task stays in the root, and updates do not move it.
    const bare = { ...noPlace, categories: noPlace.categories.filter((l) => l.id !== 'inbox') };
    let r = applyShareDoc(bare, 'ST', 'tasks~t7', J(incoming));
    for (const text of ['a', 'b']) r = applyShareDoc(r, 'ST', 'tasks~t7', J({ ...incoming, text }));
    expect(r.tasks.at(-1)).toMatchObject({ text: 'b', categoryId: 'W1', shareCat: 'W1', order: -1 });
  });

  it('removes gone share records unless the inbox, kept by the user scope or in another share', () => {
    const s = state({
      shares: [listShare('SL', 'L1'), listShare('S2', 'L2')],
      categories: [...initialState().categories, list('L1', { shareId: 'SL' }), list('L2', { shareId: 'S2' })],
      tasks: [task('t1', 'x', { categoryId: 'L1' }), task('t2', 'y', { categoryId: 'L2' })],
    });
    expect(removeShareDoc(s, 'SL', 'tasks~t1', true)).toBe(s);
    expect(removeShareDoc(s, 'SL', 'categories~inbox', false)).toBe(s);
    expect(removeShareDoc(s, 'SL', 'tasks~t2', false)).toBe(s);
    expect(removeShareDoc(s, 'SL', 'tasks~nope', false)).toBe(s);
    expect(removeShareDoc(s, 'SL', 'tasks~t1', false).tasks.map((t) => t.id)).toEqual(['t2']);
  });
});

describe('full-load reconciliation', () => {
  const local = new Map([
    ['tasks~new', J({ id: 'new' })],
    ['tasks~old', J({ id: 'old' })],
    ['tasks~mine', J({ id: 'mine', v: 2 })],
    ['settings~main', '{}'],
  ]);
  it('keeps a record never synced, removes one synced before, keeps local edits the cloud did not change', () => {
    const remote = new Map([['tasks~mine', J({ id: 'mine', v: 1 })]]);
    const synced = new Map([['tasks~old', hashOf(J({ id: 'old' }))], ['tasks~mine', hashOf(J({ id: 'mine', v: 1 }))]]);
    const r = reconcile(local, remote, synced, false);
    expect(r.gone).toEqual(['tasks~old']);
    expect([...r.keepLocal]).toEqual(['tasks~mine']);
    expect(reconcile(local, remote, null, false)).toEqual({ gone: [], keepLocal: new Set() });
  });
  it('after a reset removes every local record the cloud lacks but the special documents', () => {
    expect(reconcile(local, new Map(), null, true).gone).toEqual(['tasks~new', 'tasks~old', 'tasks~mine']);
  });
  it.each([
    ['2026-01-01', J({ lastResetAt: '2026-02-01' }), true],
    ['2026-01-01', J({ lastResetAt: '2026-01-01' }), false],
    [undefined, J({ lastResetAt: null }), false],
    [undefined, J({ lastResetAt: '2026-02-01' }), true],
    ['2026-01-01', '{bad', false],
  ])('a reset since %s in %s: %s', (mine, doc, want) => {
    expect(resetSince(mine, doc)).toBe(want);
  });
  it.each([
    ['{"a":1,"b":2}', '{"b":2,"a":1}', true],
    ['x', 'x', true],
    ['x', 'y', false],
    ['{"a":1}', '{"a":2}', false],
  ])('%s and %s are the same document: %s', (a, b, want) => {
    expect(sameDoc(a, b)).toBe(want);
  });
  it('carries newer settings that an older writer did not know', () => {
    const old = state({ settings: { ...initialState().settings, favPins: ['a'], favOrder: ['b'] } });
    const next = state();
    const s = carryNewSettings(old, next, J({ favOrder: ['c'] }));
    expect(s.settings.favPins).toEqual(['a']);
    expect(s.settings.favOrder).toBeUndefined();
    expect(carryNewSettings(old, next, 'not json').settings.favOrder).toEqual(['b']);
  });
});

describe('round trip', () => {
  it('a state cut into documents and applied to a fresh state gives the same documents', () => {
    const s = state({
      categories: [...initialState().categories, list('L1', { starred: true })],
      groups: [folder('G1', ['L1'])],
      cabinets: [{ id: 'K1', name: 'k', order: 0, groupIds: ['G1'] }],
      folders: [{ id: 'F1', categoryId: 'L1', name: 'card', order: 0, createdAt: 'x', client: { name: 'Dana' } }],
      tasks: [task('t1', 'one', { categoryId: 'L1' }), task('t/2', 'slash')],
      entries: [{ id: 'e1', listId: 'L1', kind: 'income', type: 'x', amount: 5, note: '', date: '2026-01-01' }],
      journal: [{ id: 'j1', folderId: 'F1', text: 'note' }],
      trash: [{ id: 'tr1', deletedAt: 'x', kind: 'tasks', title: 't', tasks: [task('t9')] }],
      settings: { ...initialState().settings, name: 'Ann', homeOrder: ['c:L1'] },
      prefs: { a: 'b' },
      lastResetAt: '2026-03-01T00:00:00.000Z',
    });
    const docs = toDocs(s).user;
    const back = applyUserDocs(state({ categories: [] }), docs);
    expect(toDocs(back).user).toEqual(docs);
    expect(back.tasks.map((t) => t.id)).toEqual(['t1', 't/2']);
  });
});
