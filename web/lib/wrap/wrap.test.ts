import { describe, expect, it } from 'vitest';
import { group, list, state } from '../organizer/fixture';
import { stateProblems } from '../organizer/invariants';
import type { AppState, Cabinet, Core } from '../store/types';
import { hierarchyKey811, wrap811, wrapCabinetId, wrapGroupId } from './wrap';

const core = (id: string, extra: Partial<Core> = {}): Core => ({ id, name: id, order: 0, cabinetIds: [], groupIds: [], listIds: [], ...extra });
const drawer = (id: string, groupIds: string[], extra: Partial<Cabinet> = {}): Cabinet => ({ id, name: id, order: 0, groupIds, ...extra });
const coreIn = (s: AppState, id: string) => s.cores!.find((c) => c.id === id)!;
const run = (s: AppState) => {
  const out = wrap811(s, 'General');
  // A dangling id in the input may stay dangling; nothing new may break.
  const before = new Set(stateProblems(s));
  expect(stateProblems(out).filter((p) => !before.has(p))).toEqual([]);
  return out;
};

describe('wrap ids', () => {
  it.each([
    ['a-b/c', 'w811kabc', 'w811gabc'],
    ['Core_7', 'w811kCore7', 'w811gCore7'],
    ['xyz', 'w811kxyz', 'w811gxyz'],
  ])('core %s gives %s and %s', (id, k, g) => {
    expect(wrapCabinetId(id)).toBe(k);
    expect(wrapGroupId(id)).toBe(g);
  });
});

describe('hierarchy key', () => {
  it('names each core with loose items, and is empty without them', () => {
    const s = state({ cores: [core('q1', { groupIds: ['g1', 'g2'], listIds: ['l1'] }), core('q2', { cabinetIds: ['k'] }), core('q3', { listIds: ['l2', 'l3'] })] });
    expect(hierarchyKey811(s)).toBe('q1:g1,g2|l1;q3:|l2,l3');
    expect(hierarchyKey811(state({ cores: [core('q2', { cabinetIds: ['k'] })] }))).toBe('');
  });
});

describe('wrapping loose folders and lists', () => {
  it('puts two loose lists into the general folder inside the general drawer', () => {
    const s = state({ categories: [list('a'), list('b')], cores: [core('q', { listIds: ['a', 'b'] })] });
    const out = run(s);
    const q = coreIn(out, 'q');
    expect(q).toMatchObject({ cabinetIds: ['w811kq'], groupIds: [], listIds: [] });
    const k = out.cabinets.find((c) => c.id === 'w811kq')!;
    expect(k.name).toBe('General');
    expect(k.groupIds).toEqual(['w811gq']);
    const g = out.groups.find((x) => x.id === 'w811gq')!;
    expect(g).toMatchObject({ builtinKey: 'mine', suffix: 'General', listIds: ['a', 'b'] });
  });

  it('moves loose folders into the general drawer, keeping the drawers the core had', () => {
    const s = state({
      groups: [group('g1', ['a']), group('g2', [])],
      categories: [list('a')],
      cabinets: [drawer('k0', [])],
      cores: [core('q', { cabinetIds: ['k0'], groupIds: ['g1', 'g2'] })],
    });
    const out = run(s);
    expect(coreIn(out, 'q')).toMatchObject({ cabinetIds: ['k0', 'w811kq'], groupIds: [], listIds: [] });
    expect(out.cabinets.find((c) => c.id === 'w811kq')!.groupIds).toEqual(['g1', 'g2']);
    expect(out.groups.some((g) => g.id === 'w811gq')).toBe(false);
  });

  it('drops a loose list whose folder already sits in one of the core drawers', () => {
    const s = state({
      groups: [group('g', ['a'])],
      categories: [list('a')],
      cabinets: [drawer('k', ['g'])],
      cores: [core('q', { cabinetIds: ['k'], listIds: ['a'] })],
    });
    const out = run(s);
    expect(coreIn(out, 'q')).toMatchObject({ cabinetIds: ['k'], groupIds: [], listIds: [] });
    expect(out.cabinets).toHaveLength(1);
  });

  it('takes in a loose folder whose drawer is in no core', () => {
    const s = state({
      groups: [group('g', [])],
      cabinets: [drawer('k', ['g'])],
      cores: [core('q', { groupIds: ['g'] })],
    });
    expect(coreIn(run(s), 'q')).toMatchObject({ cabinetIds: ['k'], groupIds: [] });
  });

  it('puts a loose list of a folder in no drawer and no core through the general drawer', () => {
    const s = state({ groups: [group('g', ['a'])], categories: [list('a')], cores: [core('q', { listIds: ['a'] })] });
    const out = run(s);
    expect(coreIn(out, 'q')).toMatchObject({ cabinetIds: ['w811kq'], listIds: [] });
    expect(out.cabinets.find((c) => c.id === 'w811kq')!.groupIds).toEqual(['g']);
  });
});

describe('items that stay where they are', () => {
  it.each<[string, Partial<AppState>, Partial<Core>]>([
    ['a shared core', { categories: [list('a')], cores: [core('q', { listIds: ['a'], shareId: 'sh1' })] }, { listIds: ['a'] }],
    ['the inbox', { cores: [core('q', { listIds: ['inbox'] })] }, { listIds: ['inbox'] }],
    ['a hidden list', { categories: [list('a', { hidden: true })], cores: [core('q', { listIds: ['a'] })] }, { listIds: ['a'] }],
    ['a shared list', { categories: [list('a', { shareId: 'sh1' })], cores: [core('q', { listIds: ['a'] })] }, { listIds: ['a'] }],
    ['a task-shared list', { categories: [list('a', { taskShare: 'sh1' })], cores: [core('q', { listIds: ['a'] })] }, { listIds: ['a'] }],
    ['a missing list', { cores: [core('q', { listIds: ['gone'] })] }, { listIds: ['gone'] }],
    ['a shared folder', { groups: [group('g', [], { shareId: 'sh1' })], cores: [core('q', { groupIds: ['g'] })] }, { groupIds: ['g'] }],
    ['a missing folder', { cores: [core('q', { groupIds: ['gone'] })] }, { groupIds: ['gone'] }],
    [
      'a folder in a shared drawer',
      { groups: [group('g', [])], cabinets: [drawer('k', ['g'], { shareId: 'sh1' })], cores: [core('q', { groupIds: ['g'] })] },
      { groupIds: ['g'], cabinetIds: [] },
    ],
    [
      'a folder whose drawer is in another core',
      { groups: [group('g', [])], cabinets: [drawer('k', ['g'])], cores: [core('q', { groupIds: ['g'] }), core('r', { cabinetIds: ['k'] })] },
      { groupIds: ['g'], cabinetIds: [] },
    ],
    [
      'a list whose folder is loose in another shared core',
      { groups: [group('g', ['a'])], categories: [list('a')], cores: [core('q', { listIds: ['a'] }), core('r', { groupIds: ['g'], shareId: 'sh' })] },
      { listIds: ['a'], cabinetIds: [] },
    ],
  ])('%s', (_name, parts, expected) => {
    const s = state(parts);
    const out = run(s);
    expect(out).toBe(s);
    expect(coreIn(out, 'q')).toMatchObject(expected);
  });

  it('wraps the movable lists beside ones that stay', () => {
    const s = state({ categories: [list('a'), list('h', { hidden: true })], cores: [core('q', { listIds: ['inbox', 'a', 'h'] })] });
    const out = run(s);
    expect(coreIn(out, 'q')).toMatchObject({ cabinetIds: ['w811kq'], listIds: ['inbox', 'h'] });
    expect(out.groups.find((g) => g.id === 'w811gq')!.listIds).toEqual(['a']);
  });
});

describe('running again', () => {
  it('changes nothing the second time and leaves an empty key', () => {
    const s = state({
      groups: [group('g1', ['b'])],
      categories: [list('a'), list('b'), list('c')],
      cores: [core('q1', { groupIds: ['g1'], listIds: ['a', 'b'] }), core('q2', { listIds: ['c'] })],
    });
    const once = run(s);
    expect(hierarchyKey811(once)).toBe('');
    expect(run(once)).toBe(once);
  });

  it('reuses the general folder and drawer for lists that turn up later', () => {
    const once = run(state({ categories: [list('a')], cores: [core('q', { listIds: ['a'] })] }));
    const later: AppState = { ...once, categories: [...once.categories, list('b')], cores: once.cores!.map((c) => ({ ...c, listIds: ['b'] })) };
    const out = run(later);
    expect(out.groups.filter((g) => g.id.startsWith('w811g'))).toHaveLength(1);
    expect(out.groups.find((g) => g.id === 'w811gq')!.listIds).toEqual(['a', 'b']);
    expect(coreIn(out, 'q').cabinetIds).toEqual(['w811kq']);
  });

  it('never puts one core lists into the general folder of another core with a like id', () => {
    const s = state({ categories: [list('a'), list('b')], cores: [core('a-b', { listIds: ['a'] }), core('ab', { listIds: ['b'] })] });
    const out = run(s);
    const drawerOf = (coreId: string) => out.cabinets.find((k) => k.id === coreIn(out, coreId).cabinetIds[0])!;
    const listsUnder = (coreId: string) => drawerOf(coreId).groupIds.flatMap((g) => out.groups.find((x) => x.id === g)!.listIds);
    expect(listsUnder('a-b')).toEqual(['a']);
    expect(listsUnder('ab')).toEqual(['b']);
    expect(drawerOf('a-b').id).toBe('w811kab');
    expect(drawerOf('ab').id).not.toBe('w811kab');
  });
});
