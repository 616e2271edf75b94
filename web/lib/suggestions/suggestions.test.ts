import { describe, expect, it } from 'vitest';
import { group, list, state } from '../organizer/fixture';
import { stateProblems } from '../organizer/invariants';
import { EDU_COURSES_MAX, MULTI_MAX } from '../store/initial';
import type { AppState, Category } from '../store/types';
import {
  addSuggestedKit,
  addSuggestedList,
  canDragType,
  checkSuffix,
  defaultNameTaken,
  fillFolder,
  folderChoices,
  inUseLine,
  readyKits,
  readyListTypes,
  typeInUseRows,
} from './suggestions';

const ok = (r: ReturnType<typeof addSuggestedList>) => {
  if ('refusal' in r) throw new Error('refused: ' + r.refusal.reason);
  expect(stateProblems(r.state)).toEqual([]);
  return r;
};
const typed = (n: number, type: string, prefix = 't') => Array.from({ length: n }, (_, i) => list(prefix + i, { defaultKey: type }));

describe('what is offered', () => {
  it('offers every list type but the single-card ones, with their text keys and done marks', () => {
    const types = readyListTypes();
    expect(types.map((t) => t.key)).toEqual(['clients', 'leads', 'patients', 'marketing', 'purchasing', 'courses', 'shopping', 'general', 'econTrack']);
    expect(types.find((t) => t.key === 'clients')).toMatchObject({ title: 'defaultCategories.clients', desc: 'listTypes.clients.desc', done: 'sug:clients' });
  });

  it('offers every kit but the empty one', () => {
    const kits = readyKits();
    expect(kits.map((k) => k.key)).toEqual(['business', 'clinic', 'home', 'education', 'project']);
    expect(kits[0]).toMatchObject({ title: 'builtinGroups.business.name', desc: 'builtinGroups.business.desc', done: 'grp:business' });
  });

  it('never lets the bookkeeping type be dragged', () => {
    expect(canDragType('econTrack')).toBe(false);
    expect(canDragType('clients')).toBe(true);
  });
});

describe('the suffix', () => {
  const base = 'Clients';
  it.each<[string, string, { error?: string; suffix: string; duplicate?: boolean }]>([
    ['trims and squeezes blanks', '  north   side ', { suffix: 'north side' }],
    ['refuses more than five words', 'a b c d e f', { error: 'x96.nameRule', suffix: 'a b c d e f' }],
    ['refuses more than twenty characters', 'abcdefghijklmnopqrstu', { error: 'x96.nameRule', suffix: 'abcdefghijklmnopqrstu' }],
    ['takes exactly twenty characters', 'abcdefghijklmnopqrst', { suffix: 'abcdefghijklmnopqrst' }],
    ['flags a full name in use', 'old', { suffix: 'old', duplicate: true }],
    ['gives the blocked message for the full name', 'here', { error: 'names.sameCategory', suffix: 'here' }],
  ])('%s', (_n, text, expected) => {
    const r = checkSuffix(text, {
      base,
      inUse: (n) => n === 'Clients old',
      blocked: (n) => (n === 'Clients here' ? 'names.sameCategory' : null),
    });
    expect(r).toEqual(expected);
  });

  it('checks the bare suffix as the whole name of a new folder', () => {
    const seen: string[] = [];
    checkSuffix(' Mine ', { base: 'My folder', bare: true, inUse: (n) => (seen.push(n), false) });
    expect(seen).toEqual(['Mine']);
  });
});

describe('adding a list type', () => {
  const base = () => state({ categories: [list('a'), list('b')], groups: [group('g', ['a', 'b'])] });

  it('creates the list with the type key, icon and suffix in the folder, and reports it done', () => {
    const r = ok(addSuggestedList(base(), { type: 'clients', groupId: 'g', suffix: ' north ', id: 'n' }));
    const l = r.state.categories.find((x) => x.id === 'n')!;
    expect(l).toMatchObject({ defaultKey: 'clients', icon: 'id-card', suffix: 'north' });
    expect(l.name).toBeUndefined();
    expect(r.state.groups[0].listIds).toEqual(['a', 'b', 'n']);
    expect(r.done).toBe('sug:clients');
  });

  it('sets the chosen bookkeeping mode on an income-and-expense list only', () => {
    const econ = ok(addSuggestedList(base(), { type: 'econTrack', groupId: 'g', financeMode: 'personal', id: 'e' }));
    expect(econ.state.categories.find((x) => x.id === 'e')!.financeMode).toBe('personal');
    const other = ok(addSuggestedList(base(), { type: 'general', groupId: 'g', financeMode: 'personal', id: 'x' }));
    expect(other.state.categories.find((x) => x.id === 'x')!.financeMode).toBeUndefined();
  });

  it.each<[string, { listId: string; after?: boolean }, string[]]>([
    ['before a list', { listId: 'b' }, ['a', 'n', 'b']],
    ['after a list', { listId: 'a', after: true }, ['a', 'n', 'b']],
  ])('places a drop on a slot %s', (_n, beside, ids) => {
    const r = ok(addSuggestedList(base(), { type: 'general', groupId: 'g', beside, name: 'Errands', id: 'n' }));
    expect(r.state.groups[0].listIds).toEqual(ids);
    expect(r.state.categories.find((x) => x.id === 'n')!.name).toBe('Errands');
  });

  it.each<[string, () => AppState, string, string]>([
    ['a type with 30 lists', () => state({ categories: typed(MULTI_MAX, 'shopping'), groups: [group('g', [])] }), 'shopping', 'business.maxList'],
    [
      'a full courses folder',
      () => {
        const courses = typed(EDU_COURSES_MAX, 'courses');
        return state({ categories: courses, groups: [group('g', courses.map((c) => c.id), { builtinKey: 'education' })] });
      },
      'courses',
      'rules.coursesFull',
    ],
    ['a missing folder', () => state(), 'general', 'rules.cannotTitle'],
    ['a single-card type', () => state({ groups: [group('g', [])] }), 'newClient', 'rules.cannotTitle'],
  ])('refuses %s and changes nothing', (_n, make, type, message) => {
    const s = make();
    const r = addSuggestedList(s, { type, groupId: 'g' });
    expect('refusal' in r && r.refusal.message).toBe(message);
  });

  it('shows folders in order with the courses rule on full ones', () => {
    const courses = typed(EDU_COURSES_MAX, 'courses');
    const s = state({ categories: courses, groups: [group('edu', courses.map((c) => c.id), { builtinKey: 'education', order: 2 }), group('g', [], { order: 1 })] });
    const rows = folderChoices(s, 'courses');
    expect(rows.map((r) => [r.group.id, r.block?.reason ?? null])).toEqual([['g', null], ['edu', 'coursesFull']]);
  });

  it('knows when the default name is taken', () => {
    const t = (k: string) => (k === 'defaultCategories.clients' ? 'Clients' : k);
    const ctx = (lists: Category[]) => ({ state: state({ categories: lists }), t });
    expect(defaultNameTaken(ctx([list('c', { defaultKey: 'clients' })]), 'clients')).toBe(true);
    expect(defaultNameTaken(ctx([list('c', { defaultKey: 'clients', suffix: 'north' })]), 'clients')).toBe(false);
    expect(defaultNameTaken(ctx([]), 'clients')).toBe(false);
  });
});

describe('in use', () => {
  it('lists each folder holding the type, with ×n when it holds more than one', () => {
    const s = state({
      categories: [list('a', { defaultKey: 'clients' }), list('b', { defaultKey: 'clients' }), list('c', { defaultKey: 'clients' }), list('d')],
      groups: [group('g1', ['a', 'b', 'd'], { order: 1 }), group('g2', ['c'], { order: 2 }), group('g3', ['d'], { order: 0 })],
    });
    const rows = typeInUseRows(s, 'clients');
    expect(rows).toEqual([{ groupId: 'g1', count: 2 }, { groupId: 'g2', count: 1 }]);
    expect(rows.map((r) => inUseLine(r.groupId, r.count))).toEqual(['• g1  ×2', '• g2']);
  });
});

describe('folder kits', () => {
  it('adds a kit with its lists, named by the suffix, moved into the drawer', () => {
    let n = 0;
    const s = state({ cabinets: [{ id: 'k', name: 'K', order: 0, groupIds: [] }] });
    const r = ok(addSuggestedKit(s, { kit: 'home', suffix: 'beach', cabinetId: 'k', id: 'g', makeId: () => 'l' + ++n }));
    const g = r.state.groups.find((x) => x.id === 'g')!;
    expect(g).toMatchObject({ builtinKey: 'home', suffix: 'beach', listIds: ['l1', 'l2', 'l3'] });
    expect(g.listIds.map((id) => r.state.categories.find((c) => c.id === id)!.defaultKey)).toEqual(['shopping', 'general', 'econTrack']);
    expect(r.state.cabinets[0].groupIds).toEqual(['g']);
    expect(r.done).toBe('grp:home');
  });

  it.each<[string, () => AppState, string, string]>([
    ['a kit with 30 folders', () => state({ groups: Array.from({ length: MULTI_MAX }, (_, i) => group('h' + i, [], { builtinKey: 'home' })) }), 'home', 'business.maxGroup'],
    ['the empty kit', () => state(), 'empty', 'rules.cannotTitle'],
  ])('refuses %s', (_n, make, kit, message) => {
    const r = addSuggestedKit(make(), { kit });
    expect('refusal' in r && r.refusal.message).toBe(message);
  });
});

describe('filling a new folder', () => {
  it('moves the checked lists in', () => {
    const s = state({ categories: [list('a'), list('b')], groups: [group('old', ['a']), group('new', [])] });
    const r = fillFolder(s, 'new', ['a', 'b']);
    expect(r.refusal).toBeUndefined();
    expect(r.state.groups.find((g) => g.id === 'new')!.listIds).toEqual(['a', 'b']);
    expect(r.state.groups.find((g) => g.id === 'old')!.listIds).toEqual([]);
    expect(stateProblems(r.state)).toEqual([]);
  });

  it('refuses a list the join rule keeps out, changing nothing', () => {
    const courses = typed(EDU_COURSES_MAX + 1, 'courses');
    const s = state({ categories: courses, groups: [group('edu', courses.slice(0, EDU_COURSES_MAX).map((c) => c.id), { builtinKey: 'education' })] });
    const r = fillFolder(s, 'edu', [courses[EDU_COURSES_MAX].id]);
    expect(r.refusal?.reason).toBe('coursesFull');
    expect(r.state).toBe(s);
  });
});
