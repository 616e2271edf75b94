import { describe, expect, it } from 'vitest';
import {
  addCategory,
  addCategoryChecked,
  deleteCategory,
  duplicateCabinet,
  duplicateGroup,
  duplicateList,
  duplicateListAs,
  duplicateTask,
  existingListIcons,
  financeOptions,
  listIconName,
  moveSingleIntoList,
  multiBlock,
  removeOldListAnchors,
  renameCategory,
  renameCategoryFull,
  reorderCategories,
  shareText,
} from './lists';
import { card, group, list, state, task } from './fixture';

const ids = () => {
  let n = 0;
  return () => 'n' + ++n;
};

describe('adding and ordering lists', () => {
  it('a new list is first; with all orders at 0 or more it gets -1', () => {
    const s = state({ categories: [list('a', { order: 3 })] });
    const out = addCategory(s, { id: 'x', name: '  ' });
    expect(out.categories.at(-1)).toMatchObject({ id: 'x', order: -1, icon: 'list', onHome: false });
    expect(out.categories.at(-1)!.name).toBeUndefined();
    expect(addCategory(out, { id: 'y' }).categories.at(-1)!.order).toBe(-2);
  });

  it('reordering a subset reuses their own orders and leaves the rest', () => {
    const s = state({ categories: [list('a', { order: 1 }), list('b', { order: 5 }), list('c', { order: 9 })] });
    const out = reorderCategories(s, ['c', 'a']);
    expect(out.categories.map((l) => [l.id, l.order])).toEqual([
      ['inbox', 0],
      ['a', 9],
      ['b', 5],
      ['c', 1],
    ]);
  });

  it('the 501st list outside folders is refused; typed and foldered lists do not count', () => {
    const many = Array.from({ length: 500 }, (_, i) => list('w' + i));
    const s = state({ categories: many });
    const r = addCategoryChecked(s, { id: 'x' });
    expect(r.state).toBe(s);
    expect(r.refusal).toMatchObject({ reason: 'wanderingFull', params: { max: 500 } });
    expect(addCategoryChecked(s, { id: 'x' }, 'g').refusal).toBeUndefined();
    expect(addCategoryChecked(state({ categories: many.slice(1) }), { id: 'x' }).refusal).toBeUndefined();
  });

  it('lists of one suggested type stop at 30, single-card types never', () => {
    const s = state({ categories: Array.from({ length: 30 }, (_, i) => list('c' + i, { defaultKey: 'clients' })) });
    expect(multiBlock(s, 'clients')?.message).toBe('business.maxList');
    expect(multiBlock(s, 'clients', true)?.message).toBe('business.maxGroup');
    expect(multiBlock(s, 'leads')).toBeNull();
    expect(multiBlock(state({ categories: Array.from({ length: 40 }, (_, i) => list('c' + i, { defaultKey: 'newClient' })) }), 'newClient')).toBeNull();
  });
});

describe('list names, icons and options', () => {
  it('renaming moves the anchor text along; a full rename drops a typed suffix', () => {
    const s = state({ categories: [list('a', { defaultKey: 'general', suffix: 'x' })], tasks: [task('an', 'a', { listAnchor: true })] });
    const out = renameCategoryFull(s, 'a', '  New   name ');
    expect(out.categories[1]).toMatchObject({ name: 'New name' });
    expect(out.categories[1].suffix).toBeUndefined();
    expect(out.tasks[0].text).toBe('New name');
    expect(renameCategory(out, 'a', 'New name')).toBe(out);
  });

  it.each([
    [{ customIcon: 'star' }, 'star'],
    [{ isInbox: true }, 'flash'],
    [{ recurring: true, defaultKey: 'general' }, 'recurring'],
    [{ defaultKey: 'econTrack' }, '123'],
    [{ defaultKey: 'clients' }, 'id-card'],
    [{}, 'reader'],
  ])('icon of %j is %s', (extra, want) => expect(listIconName(list('x', extra))).toBe(want));

  it('existing icons list each non-single type once', () => {
    const icons = existingListIcons();
    expect(icons.slice(0, 2)).toEqual(['flash', 'reader']);
    expect(icons.at(-1)).toBe('recurring');
    expect(new Set(icons).size).toBe(icons.length);
    expect(icons).toContain('123');
  });

  it.each([
    [list('x', { defaultKey: 'econTrack' }), 'expense', undefined],
    [list('x', { defaultKey: 'econTrack', financeMode: 'business' }), 'income', undefined],
    [list('x'), 'expense', 'business'],
    [list('x'), 'income', 'personal'],
  ] as const)('finance options start with other once (%#)', (l, kind, mode) => {
    const opts = financeOptions(l, kind, mode);
    expect(opts[0]).toBe('other');
    expect(opts.filter((o) => o === 'other').length).toBe(1);
    expect(opts.length).toBeGreaterThan(1);
  });

  it('share text lists open tasks by order', () => {
    const s = state({ categories: [list('a')], tasks: [task('t2', 'a', { order: 2, text: 'second' }), task('t1', 'a', { order: 1, text: 'first' }), task('d', 'a', { done: true })] });
    expect(shareText(s, 'a', 'Title', 'foot')).toBe('\u{1F4CB} Title\n\n\u2610 first\n\u2610 second\n\nfoot');
  });
});

describe('copies', () => {
  const base = () =>
    state({
      categories: [list('a', { order: 1, defaultKey: 'clients', starred: true }), list('b', { order: 2 }), list('c', { order: 5 })],
      groups: [group('g', ['a', 'b'], { hiddenIds: ['b'], pinIds: ['a'] })],
      cabinets: [{ id: 'k', name: 'K', order: 0, groupIds: ['g'] }],
      folders: [card('f', 'a', { client: { name: 'x' }, contactGroupId: 'cg', starred: true }), card('o', 'c', { alsoIn: ['a'] })],
      contactGroups: [{ id: 'cg', categoryId: 'a', name: 'G', createdAt: '' }],
      tasks: [
        task('t', 'a', { folderId: 'f', steps: [{ id: 's1', text: 'x', done: false }], alertAck: '2026-01-01T00:00', repeat: { start: '2020-01-01', rules: [{ kind: 'day', times: ['09:00'] }], count: 9 } as never }),
      ],
      entries: [{ id: 'e', listId: 'a', kind: 'income', type: 'other', amount: 5, note: '', date: '' }],
      journal: [{ id: 'j', folderId: 'f', text: 'note', crm: true }],
      settings: { allListsOrder: ['b', 'a', 'c'] } as never,
    });

  it('a copy sits right after its source everywhere and shifts later lists', () => {
    const r = duplicateList(base(), 'a', 'A copy', (c) => c.name + '!', (g) => g.name + '!', ids());
    const s = r.state;
    const copy = s.categories.find((l) => l.id === r.id)!;
    expect(copy).toMatchObject({ name: 'A copy', order: 2, copy: true, copyOf: 'a', onHome: false });
    expect(copy.starred).toBeUndefined();
    expect(s.categories.find((l) => l.id === 'b')!.order).toBe(3);
    expect(s.categories.find((l) => l.id === 'c')!.order).toBe(6);
    expect(s.groups[0].listIds).toEqual(['a', r.id, 'b']);
    expect(s.settings.allListsOrder).toEqual(['b', 'a', r.id, 'c']);
    const cards = s.folders.filter((f) => f.categoryId === r.id);
    expect(cards).toHaveLength(1);
    expect(cards[0].name).toBe('f!');
    expect(cards[0].starred).toBeUndefined();
    const cg = s.contactGroups.find((g) => g.categoryId === r.id)!;
    expect(cg.name).toBe('G!');
    expect(cards[0].contactGroupId).toBe(cg.id);
    const t = s.tasks.find((x) => x.categoryId === r.id)!;
    expect(t.folderId).toBe(cards[0].id);
    expect(t.steps![0].id).not.toBe('s1');
    expect(t.alertAck).toBeUndefined();
    expect((t.repeat as { count?: number; start: string }).count).toBeUndefined();
    expect(s.entries.filter((e) => e.listId === r.id)).toHaveLength(1);
    expect(s.journal.filter((j) => j.folderId === cards[0].id)).toHaveLength(1);
    expect(s.folders.find((f) => f.id === 'o')!.alsoIn).toEqual(['a', r.id]);
  });

  it('copying the inbox gives a plain list', () => {
    const r = duplicateListAs(base(), 'inbox', 'Inbox copy', ids());
    const copy = r.state.categories.find((l) => l.id === r.id)!;
    expect(copy.isInbox).toBeUndefined();
    expect(copy.defaultKey).toBeUndefined();
    expect(copy.copy).toBeUndefined();
    expect(duplicateList(base(), 'nope', 'x', (c) => c.name, (g) => g.name).id).toBe('');
  });

  it('a task copy goes right after its source', () => {
    const s = state({ categories: [list('a')], tasks: [task('t1', 'a', { order: 0 }), task('t2', 'a', { order: 1 }), task('x', 'b', { order: 1 })] });
    const r = duplicateTask(s, 't1', 'again', ids());
    expect(r.state.tasks.map((t) => [t.id, t.order])).toEqual([
      ['t1', 0],
      [r.id, 1],
      ['t2', 2],
      ['x', 1],
    ]);
  });

  it('a folder copy is a user folder after its source, in the same drawer', () => {
    const r = duplicateGroup(base(), 'g', 'Copy', (l) => (l.name ?? l.id) + ' copy', ids());
    const g = r.state.groups.find((x) => x.id === r.id)!;
    expect(g).toMatchObject({ builtinKey: 'mine', name: '', suffix: 'Copy', order: 1 });
    expect(g.listIds).toHaveLength(2);
    expect(g.hiddenIds).toEqual([g.listIds[1]]);
    expect(g.pinIds).toEqual([g.listIds[0]]);
    expect(r.state.groups[0].listIds).toEqual(['a', 'b']);
    expect(r.state.cabinets[0].groupIds).toEqual(['g', r.id]);
    const d = duplicateCabinet(base(), 'k', 'K2', () => 'G2', (l) => l.id, ids());
    const cab = d.state.cabinets.find((c) => c.id === d.id)!;
    expect(cab.groupIds).toHaveLength(1);
    expect(d.state.cabinets[0].groupIds).toEqual(['g']);
  });
});

describe('removing and folding lists', () => {
  it('a single-card list folded into a list leaves its folders and its tasks follow the card', () => {
    const s = state({
      categories: [list('single', { defaultKey: 'newClient', color: 'red' }), list('target', { defaultKey: 'clients' })],
      groups: [group('g', ['single'], { hiddenIds: ['single'] })],
      folders: [card('c', 'single', { client: {}, name: '' }), card('x', 'target', { order: -2 })],
      tasks: [task('t', 'single')],
      settings: { homeOrder: ['c:single', 'c:target'] } as never,
    });
    const out = moveSingleIntoList(s, 'single', 'target', 'Named');
    expect(out.categories.some((l) => l.id === 'single')).toBe(false);
    expect(out.groups[0].listIds).toEqual([]);
    expect(out.groups[0].hiddenIds).toBeUndefined();
    expect(out.folders.find((f) => f.id === 'c')).toMatchObject({ categoryId: 'target', order: -3, name: 'Named', color: 'red' });
    expect(out.tasks[0]).toMatchObject({ categoryId: 'target', folderId: 'c' });
    expect(out.settings.homeOrder).toEqual(['c:target']);
  });

  it('deleting a list removes everything in it and never the inbox', () => {
    const s = state({ categories: [list('a')], groups: [group('g', ['a'], { pinIds: ['a'] })], folders: [card('f', 'a')], tasks: [task('t', 'a')], journal: [{ id: 'j', folderId: 'f' }] });
    const out = deleteCategory(s, 'a');
    expect([out.categories.length, out.folders.length, out.tasks.length, out.journal.length, out.groups[0].listIds.length]).toEqual([1, 0, 0, 0, 0]);
    expect(deleteCategory(s, 'inbox')).toBe(s);
  });

  it('old list anchors are dropped at load', () => {
    const s = state({ tasks: [task('old', 'a', { listAnchor: true, createdAt: '2026-11-01T00:00:00.000Z' }), task('new', 'a', { listAnchor: true, createdAt: '2026-12-01T00:00:00.000Z' })] });
    expect(removeOldListAnchors(s).tasks.map((t) => t.id)).toEqual(['new']);
  });
});
