import { describe, expect, it } from 'vitest';
import { initialState } from './initial';
import * as N from './names';
import { translate } from './t';
import type { AppState, Category, Group, SmartCard } from './types';

const t = (k: string) => translate('en', k);
const ctxOf = (s: AppState): N.NameContext => ({ state: s, t });
const list = (x: Partial<Category>): Category => ({ id: 'l', icon: 'list', order: 0, onHome: false, ...x });
const card = (x: Partial<SmartCard>): SmartCard => ({ id: 'c', categoryId: 'l', name: '', order: 0, createdAt: '', ...x });
const group = (x: Partial<Group>): Group => ({ id: 'g', name: '', listIds: [], order: 0, ...x });

describe('list display names', () => {
  const s = initialState();
  s.folders.push(card({ id: 'one', categoryId: 'single', name: ' Dana ', ownName: '  ' }));
  it.each([
    ['inbox with a former default name', list({ id: 'inbox', isInbox: true, name: 'Write it down' }), 'Instant'],
    ['inbox with a former default name behind a dash', list({ id: 'inbox', name: '– Write  it down' }), 'Instant'],
    ['inbox the user named', list({ id: 'inbox', isInbox: true, name: 'Groceries' }), 'Instant Groceries'],
    ['inbox without a name', list({ id: 'inbox' }), 'Instant'],
    ['single-card list shows its card', list({ id: 'single', defaultKey: 'newClient' }), 'Dana'],
    ['single-card list without a card', list({ id: 'empty', defaultKey: 'newLead' }), 'New lead'],
    ['typed list without a name, with a suffix', list({ defaultKey: 'shopping', suffix: 'home' }), 'Shopping home'],
    ['named list with a suffix', list({ name: 'Team', suffix: 'B' }), 'Team B'],
    ['plain list without a name', list({}), ''],
  ])('%s', (_n, l, want) => expect(N.categoryName(l, ctxOf(s))).toBe(want));
  it('an accounting list shows its fixed name', () => {
    expect(N.categoryName(list({ acctKey: 'bank', name: 'x' }), { ...ctxOf(s), acctName: () => 'Bank' })).toBe('Bank');
  });
});

describe('folder, card and drawer names', () => {
  it.each([
    ['kit folder with own name', group({ builtinKey: 'home', ownName: ' Mine ' }), 'Mine', 'Mine'],
    ['user folder with suffix', group({ builtinKey: 'mine', suffix: 'Team' }), 'Team', 'Team'],
    ['kit folder with suffix', group({ builtinKey: 'home', suffix: '2' }), 'Home 2', '2'],
    ['kit folder plain', group({ builtinKey: 'business' }), 'Business', 'Business'],
    ['plain folder', group({ name: 'Work', suffix: 'x' }), 'Work x', 'Work x'],
  ])('%s', (_n, g, name, title) => {
    const c = ctxOf(initialState());
    expect([N.groupName(g, c), N.groupTitle(g, c)]).toEqual([name, title]);
  });
  it.each([
    ['own name first', card({ ownName: ' Own ', name: 'n' }), 'Own'],
    ['built-in card', card({ builtinKey: 'bank' }), 'builtinFolders.bank'],
    ['contact card without a name', card({ cardType: 'leads', client: {} }), 'New lead'],
    ['contact card by list type', card({ categoryId: 'pl', client: {}, name: ' Ruth ' }), 'Ruth'],
    ['plain card', card({ name: 'Plain' }), 'Plain'],
  ])('%s', (_n, f, want) => {
    const s = initialState();
    s.categories.push(list({ id: 'pl', defaultKey: 'patients' }));
    expect(N.folderName(f, ctxOf(s))).toBe(want);
  });
});

describe('name rules', () => {
  it.each([
    ['do it', true], ['  DO   it ', true], ['Instant memo', true], ['folder', true], ['Shopping', true], ['Business', true],
    ['New client', false], ['Groceries', false],
  ])('reserved %s -> %s', (name, want) => expect(N.isReservedName(name)).toBe(want));

  it.each([
    ['a b c d e', false], ['a b c d e f', true],
    ['a'.repeat(20), false], ['a'.repeat(21), true], ['  spaced    out   ', false],
  ])('too long %s -> %s', (name, want) => expect(N.nameTooLong(name)).toBe(want));

  it.each([
    ['Do It today', 'Do It', 'today'], ['Instant Memo', 'Instant Memo', ''], ['Buy milk now', 'Buy', 'milk now'], ['', '', ''],
  ])('splits %s', (title, first, rest) => expect(N.splitTitle(title)).toEqual({ first, rest }));

  it('name checks look at other records, normalised', () => {
    const s = initialState();
    s.categories.push(list({ id: 'a', name: 'Home  Stuff' }), list({ id: 'b', name: 'Other' }));
    s.groups.push(group({ id: 'g1', name: 'Work', listIds: ['b'] }));
    s.folders.push(card({ id: 'c1', name: 'Acme' }));
    s.contactGroups.push({ id: 'cg', categoryId: 'l', name: 'VIP', createdAt: '' });
    const c = ctxOf(s);
    expect(N.listNameInUse('home stuff', null, c)).toBe(true);
    expect(N.listNameInUse('home stuff', 'a', c)).toBe(false);
    expect(N.listNameTaken('Do it', 'a', c)).toBe(true);
    expect(N.groupNameInUse(' WORK ', null, c)).toBe(true);
    expect(N.listNameInGroups('other', ['g1'], null, c)).toBe(true);
    expect(N.listNameInGroups('home stuff', ['g1'], null, c)).toBe(false);
    expect(N.folderNameTaken('acme', null, c)).toBe(true);
    expect(N.folderNameTaken('vip', null, c)).toBe(true);
    expect(N.folderNameTaken('acme', 'c1', c)).toBe(false);
  });
});
