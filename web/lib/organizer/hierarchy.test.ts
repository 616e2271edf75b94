import { describe, expect, it } from 'vitest';
import {
  addCabinet,
  addCore,
  addGroup,
  addKitGroup,
  addMineGroup,
  coreBreakdown,
  coreContents,
  deleteCabinet,
  deleteCore,
  fixOldMineNames,
  joinBlock,
  leaveBlock,
  moveBlock,
  moveGroupToCabinet,
  moveToCore,
  moveToGroup,
  moveToGroupAt,
  reorderCores,
  restoreCore,
  setCoreStarred,
  setGroupColor,
  setGroupFullName,
  setHiddenInGroup,
  setInGroupChecked,
  setPinnedInGroup,
  shownIds,
  pinsFirst,
  cabinetMoveDecision,
  nameRuleBlock,
  coreNameUsed,
  cabinetNameUsed,
} from './hierarchy';
import { card, group, list, state, task } from './fixture';

describe('new containers are ordered first, kit folders last', () => {
  it.each([
    ['empty collection', [], -1],
    ['all orders at 0 or more', [0, 3], -1],
    ['a negative order', [-4, 2], -5],
  ])('%s', (_n, orders, want) => {
    const cores = orders.map((o, i) => ({ id: 'q' + i, name: 'q' + i, order: o, cabinetIds: [], groupIds: [], listIds: [] }));
    const cabinets = orders.map((o, i) => ({ id: 'k' + i, name: 'k' + i, order: o, groupIds: [] }));
    const groups = orders.map((o, i) => group('g' + i, [], { order: o }));
    const s = state({ cores, cabinets, groups });
    expect(addCore(s, 'new', ' N ').cores!.at(-1)).toMatchObject({ id: 'new', name: 'N', order: want });
    expect(addCabinet(s, 'new', 'N').cabinets.at(-1)!.order).toBe(want);
    expect(addGroup(s, 'new', 'N').groups.at(-1)!.order).toBe(want);
  });

  it('a kit folder goes last and each of its new lists before all lists', () => {
    const s = state({ categories: [list('a', { order: -3 })], groups: [group('g', [], { order: 4 })] });
    let n = 0;
    const out = addKitGroup(s, 'kit', 'home', ' Mine ', undefined, undefined, '', () => 'L' + ++n);
    const g = out.groups.find((x) => x.id === 'kit')!;
    expect(g).toMatchObject({ order: 5, builtinKey: 'home', suffix: 'Mine', fromKit: true, listIds: ['L1', 'L2', 'L3'], lockedIds: ['L1', 'L2', 'L3'] });
    expect(out.categories.filter((l) => l.id.startsWith('L')).map((l) => [l.defaultKey, l.order, l.usedAt])).toEqual([
      ['shopping', -4, undefined],
      ['general', -5, undefined],
      ['econTrack', -6, undefined],
    ]);
  });
});

describe('moving lists between folders', () => {
  const base = () =>
    state({
      categories: [list('a'), list('b'), list('c')],
      groups: [group('g1', ['a', 'b'], { hiddenIds: ['a'], pinIds: ['a'], color: 'red' }), group('g2', ['c'], { color: 'blue' })],
    });

  it('the inbox never goes into a folder, not even placed before another list', () => {
    const s = base();
    expect(moveToGroup(s, 'inbox', 'g1')).toBe(s);
    expect(moveToGroupAt(s, 'inbox', 'g1', 'a')).toBe(s);
  });

  it('moves of records that do not exist change nothing', () => {
    const s = state({ cabinets: [{ id: 'k', name: 'k', order: 0, groupIds: [] }], cores: [{ id: 'q', name: 'q', order: 0, cabinetIds: [], groupIds: [], listIds: [] }] });
    expect(moveGroupToCabinet(s, 'ghost', 'k')).toBe(s);
    expect(moveToCore(s, 'cabinet', 'ghost', 'q')).toBe(s);
    expect(setHiddenInGroup(base(), 'g2', 'a', true).groups[1].hiddenIds).toBeUndefined();
  });

  it('a list leaves every other folder and takes the target colour', () => {
    const out = moveToGroup(base(), 'a', 'g2');
    expect(out.groups[0].listIds).toEqual(['b']);
    expect(out.groups[0].hiddenIds).toBeUndefined();
    expect(out.groups[0].pinIds).toBeUndefined();
    expect(out.groups[1].listIds).toEqual(['c', 'a']);
    expect(out.categories.find((l) => l.id === 'a')!.color).toBe('blue');
  });

  it('moving into its own folder keeps place and colour and shows it again', () => {
    const s = base();
    s.categories = s.categories.map((l) => (l.id === 'a' ? { ...l, color: 'green' } : l));
    const out = moveToGroup(s, 'a', 'g1');
    expect(out.groups[0].listIds).toEqual(['a', 'b']);
    expect(out.groups[0].hiddenIds).toBeUndefined();
    expect(out.categories.find((l) => l.id === 'a')!.color).toBe('green');
  });

  it('without a target the list is only taken out', () => {
    const out = moveToGroup(base(), 'c', null);
    expect(out.groups[1].listIds).toEqual([]);
  });

  it('places a moved list before or after another', () => {
    expect(moveToGroupAt(base(), 'c', 'g1', 'a').groups[0].listIds).toEqual(['c', 'a', 'b']);
    expect(moveToGroupAt(base(), 'c', 'g1', 'a', true).groups[0].listIds).toEqual(['a', 'c', 'b']);
  });

  it('colours and pins of a folder', () => {
    const painted = setGroupColor(base(), 'g1', 'gold');
    expect(painted.categories.filter((l) => ['a', 'b'].includes(l.id)).map((l) => l.color)).toEqual(['gold', 'gold']);
    const cleared = setGroupColor(painted, 'g1', null);
    expect(cleared.categories.some((l) => l.color)).toBe(false);
    const s = setPinnedInGroup(setHiddenInGroup(base(), 'g1', 'a', false), 'g1', 'b', true);
    expect(s.groups[0].pinIds).toEqual(['a', 'b']);
    const g = s.groups[0];
    expect(pinsFirst(g, [{ id: 'x' }, { id: 'b' }, { id: 'a' }]).map((x) => x.id)).toEqual(['a', 'b', 'x']);
    expect(shownIds(base(), 'g1')).toEqual(['b']);
  });
});

describe('join and leave rules', () => {
  const courses = (n: number, extra = {}) => Array.from({ length: n }, (_, i) => list('c' + i, { defaultKey: 'courses', ...extra }));

  it('a 16th courses list cannot join an education folder; copies do not count', () => {
    const s = state({ categories: [...courses(15), list('new', { defaultKey: 'courses' })], groups: [group('edu', courses(15).map((l) => l.id), { builtinKey: 'education' })] });
    expect(joinBlock(s, 'edu', 'new')).toMatchObject({ reason: 'coursesFull', message: 'rules.coursesFull' });
    const r = setInGroupChecked(s, 'edu', 'new', true);
    expect(r.state).toBe(s);
    expect(r.refusal?.reason).toBe('coursesFull');
    const withCopies = state({
      categories: [...courses(14), list('cp', { defaultKey: 'courses', copy: true, copyOf: 'c0' }), list('new', { defaultKey: 'courses' })],
      groups: [group('edu', [...courses(14).map((l) => l.id), 'cp'], { builtinKey: 'education' })],
    });
    expect(joinBlock(withCopies, 'edu', 'new')).toBeNull();
  });

  it.each([
    ['single-card list', list('x', { defaultKey: 'newClient' }), 'cardInGroup'],
    ['plain list', list('x'), null],
    ['typed list', list('x', { defaultKey: 'general' }), null],
  ])('%s joining a folder', (_n, l, want) => {
    const s = state({ categories: [l], groups: [group('g', [])] });
    expect(joinBlock(s, 'g', 'x')?.reason ?? null).toBe(want);
  });

  it('leaving the only folder is refused whatever the type', () => {
    const s = state({ categories: [list('x')], groups: [group('g', ['x']), group('h', [])] });
    expect(leaveBlock(s, 'g', 'x')?.reason).toBe('needsCategory');
    expect(moveBlock(s, 'x', null)?.message).toBe('rules.needsCategory');
    expect(leaveBlock(moveToGroup(s, 'x', 'h'), 'g', 'x')).toBeNull();
  });
});

describe('cores and drawers', () => {
  const base = () =>
    state({
      cores: [{ id: 'q', name: 'Core', order: 0, cabinetIds: ['k'], groupIds: ['g'], listIds: ['a', 'inbox'] }],
      cabinets: [{ id: 'k', name: 'Drawer', order: 0, groupIds: ['g'] }],
      groups: [group('g', ['a'])],
      categories: [list('a')],
      tasks: [task('t1', 'a'), task('t2', 'a', { done: true }), task('t3', 'a', { listAnchor: true })],
      settings: { favOrder: ['k:k', 'q:q'], favPins: ['k:k'] } as never,
    });

  it('only a drawer may move into a core; without a target anything leaves', () => {
    const s = base();
    expect(moveToCore(s, 'group', 'g', 'q')).toBe(s);
    expect(moveToCore(s, 'list', 'a', null).cores![0].listIds).toEqual(['inbox']);
    const two = addCore(s, 'q2', 'Two');
    const moved = moveToCore(two, 'cabinet', 'k', 'q2');
    expect(moved.cores!.map((c) => c.cabinetIds)).toEqual([[], ['k']]);
  });

  it('deleting a drawer leaves its folders and clears favourites and pins', () => {
    const out = deleteCabinet(base(), 'k');
    expect(out.cabinets).toEqual([]);
    expect(out.groups.length).toBe(1);
    expect(out.cores![0].cabinetIds).toEqual([]);
    expect(out.settings.favOrder).toEqual(['q:q']);
    expect(out.settings.favPins).toEqual([]);
  });

  it('deleting a core trashes it and restoring keeps only free children', () => {
    const out = deleteCore(base(), 'q');
    expect(out.cores).toEqual([]);
    expect(out.trash[0]).toMatchObject({ kind: 'core', title: 'Core' });
    expect(out.trash[0].id).toMatch(/^tr_[0-9a-z]+$/);
    const other = addCore(out, 'o', 'Other');
    const taken = { ...other, cores: other.cores!.map((c) => ({ ...c, cabinetIds: ['k'] })) };
    const back = restoreCore(taken, out.trash[0].core!);
    expect(back.cores!.find((c) => c.id === 'q')).toMatchObject({ cabinetIds: [], groupIds: ['g'], listIds: ['a', 'inbox'] });
  });

  it('contents skip the inbox and the breakdown counts each folder once', () => {
    const s = base();
    expect(coreContents(s, s.cores![0]).lists.map((l) => l.id)).toEqual(['a']);
    expect(coreBreakdown(s, s.cores![0])).toEqual({ drawers: 1, fields: 1, lists: 1, tasks: 1, cards: 0 });
  });

  it('starring keeps the favourites order; reordering writes indexes', () => {
    const s = setCoreStarred(base(), 'q', true);
    expect(s.settings.favOrder).toEqual(['k:k', 'q:q']);
    expect(s.cores![0].starred).toBe(true);
    expect(setCoreStarred(s, 'q', false).settings.favOrder).toEqual(['k:k']);
    const two = addCore(s, 'q2', 'x');
    expect(reorderCores(two, ['q', 'q2']).cores!.map((c) => c.order)).toEqual([0, 1]);
  });

  it('a folder is in at most one drawer', () => {
    const s = addCabinet(base(), 'k2', 'Two');
    const out = moveGroupToCabinet(s, 'g', 'k2');
    expect(out.cabinets.map((c) => c.groupIds)).toEqual([[], ['g']]);
    expect(moveGroupToCabinet(out, 'g', null).cabinets.map((c) => c.groupIds)).toEqual([[], []]);
  });
});

describe('folder names', () => {
  it.each([
    ['My category', { builtinKey: 'mine', name: '' }],
    ['My category Work', { builtinKey: 'mine', name: '', suffix: 'Work' }],
    ['מ My categoryX', { name: 'מ My categoryX' }],
  ])('old default name %s', (name, want) => {
    const s = state({ groups: [{ id: 'g', name, listIds: [], order: 0 }] });
    expect(fixOldMineNames(s).groups[0]).toMatchObject(want);
  });

  it('full names go where each kind of folder keeps them', () => {
    const s = state({ groups: [group('m', [], { ownName: 'x' }), group('k', [], { builtinKey: 'home' }), { id: 'p', name: 'old', listIds: [], order: 0 }] });
    let out = setGroupFullName(s, 'm', '  New   name ');
    out = setGroupFullName(out, 'k', 'Kit');
    out = setGroupFullName(out, 'p', 'Plain');
    expect(out.groups[0]).toMatchObject({ suffix: 'New name' });
    expect(out.groups[0].ownName).toBeUndefined();
    expect(out.groups[1].ownName).toBe('Kit');
    expect(out.groups[2].name).toBe('Plain');
    expect(setGroupFullName(s, 'm', '   ')).toBe(s);
  });

  it('a mine folder takes its lists one by one', () => {
    const s = state({ categories: [list('a'), list('b')], groups: [group('old', ['a'])] });
    const out = addMineGroup(s, 'm', ' Sfx ', ['a', 'b', 'inbox']);
    expect(out.groups.find((g) => g.id === 'm')).toMatchObject({ builtinKey: 'mine', suffix: 'Sfx', listIds: ['a', 'b'] });
    expect(out.groups[0].listIds).toEqual([]);
  });
});

describe('cards of lists in a core', () => {
  it('counts open contact cards and finance cards', () => {
    const s = state({
      cores: [{ id: 'q', name: 'Q', order: 0, cabinetIds: [], groupIds: [], listIds: ['a', 'e'] }],
      categories: [list('a', { defaultKey: 'clients' }), list('e', { defaultKey: 'econTrack', fcards: [{ id: 'main', name: '' }] })],
      folders: [card('f1', 'a', { client: {} }), card('f2', 'a', { client: {}, doneAt: 'x' })],
    });
    expect(coreBreakdown(s, s.cores![0])).toEqual({ drawers: 0, fields: 0, lists: 2, tasks: 0, cards: 2 });
  });
});

describe('dialog rules', () => {
  it.each([
    ['Work', null],
    ['  a  b c d e ', null],
    ['one two three four five six', 'nameRule'],
    ['x'.repeat(21), 'nameRule'],
    ['   ', 'nameRule'],
  ])('name %j', (name, want) => expect(H_nameRule(name)).toBe(want));

  const s = state({ cabinets: [{ id: 'k1', name: 'A', order: 0, groupIds: ['g'] }, { id: 'k2', name: 'B', order: 1, groupIds: [] }], groups: [group('g', [])] });
  const names = { folder: 'F', drawer: 'A' };
  it.each([
    ['same drawer', 'k1', { empty: true }, { kind: 'none' }],
    ['not its owner', 'k2', { blocked: 'owner' }, { kind: 'refuse', message: 'cabinetShare.ownerOnlyMove' }],
    ['shared by others', 'k2', { blocked: 'others' }, { kind: 'refuse', message: 'cabinetShare.conflictOthers' }],
    ['unshared drawer', 'k2', { shared: false }, { kind: 'run' }],
    ['shared drawer', null, { shared: true, stopChildShare: 'sh1' }, { kind: 'confirm', body: 'cabinetShare.leaveBody', params: { name: 'F', folder: 'A' }, stopShare: 'sh1' }],
    ['own share kept', 'k2', { shared: true, keepOwnShare: true, stopChildShare: 'sh1' }, { kind: 'confirm', body: 'cabinetShare.leaveKeep', params: { name: 'F' } }],
  ] as const)('moving a folder: %s', (_n, target, plan, want) => {
    const d = cabinetMoveDecision(s, 'g', target, plan as never, names);
    expect(d).toMatchObject(want);
    if (want.kind === 'confirm' && !('stopShare' in want)) expect('stopShare' in d).toBe(false);
  });

  it('a core name is used by any drawer, list, folder or card name', () => {
    const st = state({ cabinets: [{ id: 'k', name: 'Home', order: 0, groupIds: [] }], categories: [list('l', { name: 'Shop' })], cores: [{ id: 'q', name: 'Q', order: 0, cabinetIds: [], groupIds: [], listIds: [] }] });
    const dn = (_k: string, r: { id: string; name?: string }) => (r as { name?: string }).name ?? '';
    expect(coreNameUsed(st, ' home ', undefined, dn)).toBe(true);
    expect(coreNameUsed(st, 'shop', undefined, dn)).toBe(true);
    expect(coreNameUsed(st, 'q', 'q', dn)).toBe(false);
    expect(cabinetNameUsed(st, 'home', 'k', dn)).toBe(false);
  });
});

function H_nameRule(name: string) {
  return nameRuleBlock(name)?.reason ?? null;
}
