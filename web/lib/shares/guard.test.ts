import { afterEach, describe, expect, it } from 'vitest';
import { guardDecision } from '../store/core';
import { initialState } from '../store/initial';
import { resetStorePlugins } from '../store/plugins';
import type { AppState, Category, Task } from '../store/types';
import { structureSnapshot } from './guard';
import { installShareRules } from './install';

const list = (id: string, extra: Partial<Category> = {}): Category => ({ id, name: id, icon: 'list', order: 0, onHome: false, ...extra });
const task = (id: string, categoryId: string): Task => ({ id, categoryId, text: id, important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 0 });

// Someone else's folder share (edit), someone else's list share (view), a drawer share and a core share of others, and my own folder share.
function state(role: 'edit' | 'view' = 'edit'): AppState {
  const s = initialState();
  s.shares = [
    { id: 'shG', kind: 'group', rootId: 'G', role, owner: 'ann' },
    { id: 'shV', kind: 'list', rootId: 'V', role: 'view', owner: 'ann' },
    { id: 'shK', kind: 'cabinet', rootId: 'K', role: 'edit', owner: 'ann', cab: { name: 'K', groupIds: ['H'], kids: {} } },
    { id: 'shC', kind: 'group', rootId: 'C', role: 'edit', owner: 'ann', core: { ids: [], kids: {} } },
    { id: 'shMine', kind: 'group', rootId: 'M', role: 'owner', owner: 'me' },
  ];
  s.categories.push(list('L1'), list('L2'), list('V', { shareId: 'shV' }), list('own'), list('ML'));
  s.tasks.push(task('t1', 'L1'), task('tv', 'V'));
  s.groups.push(
    { id: 'G', name: 'G', listIds: ['L1', 'L2'], order: 0, shareId: 'shG' },
    { id: 'H', name: 'H', listIds: [], order: 1 },
    { id: 'M', name: 'M', listIds: ['ML'], order: 2, shareId: 'shMine' },
  );
  s.cabinets = [{ id: 'K', name: 'Drawer', order: 0, groupIds: ['H'], shareId: 'shK' }];
  s.cores = [{ id: 'C', name: 'Core', order: 0, cabinetIds: [], groupIds: ['H'], listIds: [] }];
  return s;
}

type Change = (s: AppState) => AppState;
const lists = (f: (c: Category[]) => Category[]): Change => (s) => ({ ...s, categories: f(s.categories) });
const groups = (f: (g: AppState['groups']) => AppState['groups']): Change => (s) => ({ ...s, groups: f(s.groups) });
const tasks = (f: (t: Task[]) => Task[]): Change => (s) => ({ ...s, tasks: f(s.tasks) });

describe('the store refuses what a member may not change', () => {
  afterEach(() => resetStorePlugins());
  const rows: [string, 'edit' | 'view', Change, string][] = [
    ['an editor deletes the shared folder', 'edit', groups((g) => g.filter((x) => x.id !== 'G')), 'share.ownerOnlyDeleteShort'],
    ['an editor deletes the shared drawer', 'edit', (s) => ({ ...s, cabinets: [] }), 'share.ownerOnlyDeleteShort'],
    ['an editor deletes the shared core', 'edit', (s) => ({ ...s, cores: [] }), 'share.ownerOnlyDeleteShort'],
    ['an editor takes a list out of the shared folder', 'edit', groups((g) => g.map((x) => (x.id === 'G' ? { ...x, listIds: ['L1'] } : x))), 'share.ownerOnlyMove'],
    ['an editor adds own list to the shared folder', 'edit', groups((g) => g.map((x) => (x.id === 'G' ? { ...x, listIds: ['L1', 'L2', 'own'] } : x))), 'share.ownerOnlyMove'],
    ['an editor renames the shared drawer', 'edit', (s) => ({ ...s, cabinets: s.cabinets.map((c) => ({ ...c, name: 'x' })) }), 'share.ownerOnlyMove'],
    ['an editor moves a folder into the shared drawer', 'edit', (s) => ({ ...s, cabinets: s.cabinets.map((c) => ({ ...c, groupIds: ['H', 'M'] })) }), 'share.ownerOnlyMove'],
    ['an editor adds a list to the shared core', 'edit', (s) => ({ ...s, cores: s.cores!.map((c) => ({ ...c, listIds: ['own'] })) }), 'share.ownerOnlyMove'],
    ['an editor reorders the shared folder lists', 'edit', groups((g) => g.map((x) => (x.id === 'G' ? { ...x, listIds: ['L2', 'L1'] } : x))), 'ok'],
    ['an editor adds a task in the shared folder', 'edit', tasks((t) => [...t, task('t2', 'L1')]), 'ok'],
    ['an editor renames a list of the shared folder', 'edit', lists((c) => c.map((x) => (x.id === 'L1' ? { ...x, name: 'new' } : x))), 'ok'],
    ['a viewer adds a task in the shared folder', 'view', tasks((t) => [...t, task('t2', 'L1')]), 'share.viewOnlyBlocked'],
    ['a viewer ticks a task of the view-only list', 'view', tasks((t) => t.map((x) => (x.id === 'tv' ? { ...x, done: true } : x))), 'share.viewOnlyBlocked'],
    ['a viewer deletes the view-only list', 'view', lists((c) => c.filter((x) => x.id !== 'V')), 'share.ownerOnlyDeleteShort'],
    ['anyone deletes a folder of their own share', 'edit', groups((g) => g.filter((x) => x.id !== 'M')), 'ok'],
    ['anyone changes a list of their own', 'view', lists((c) => c.map((x) => (x.id === 'own' ? { ...x, name: 'new' } : x))), 'ok'],
  ];
  it.each(rows)('%s', (_n, role, change, want) => {
    installShareRules();
    const prev = state(role);
    const d = guardDecision(prev, change(prev));
    expect(d.ok ? 'ok' : d.by === 'share' ? d.key : d.by).toBe(want);
  });
  it('lets the cloud remove a share root', () => {
    installShareRules();
    const prev = state();
    expect(guardDecision(prev, groups((g) => g.filter((x) => x.id !== 'G'))(prev), { remote: true }).ok).toBe(true);
  });
});

describe('the structure snapshot', () => {
  it('lists missing roots and the sorted children of each container of others', () => {
    const s = state();
    expect(structureSnapshot(s)).toEqual({ gone: '', lists: 'shG:L1,L2;shK:Drawer|H;shC:Core||H|;' });
    s.groups = s.groups.filter((g) => g.id !== 'G');
    s.categories = s.categories.filter((c) => c.id !== 'V');
    expect(structureSnapshot(s)).toEqual({ gone: 'shG;shV;', lists: 'shG:;shK:Drawer|H;shC:Core||H|;' });
  });
  it('does not count a drawer share whose drawer is not built yet', () => {
    const s = state();
    s.shares = s.shares!.map((x) => (x.id === 'shK' ? { ...x, cab: undefined } : x));
    s.cabinets = [];
    expect(structureSnapshot(s).gone).toBe('');
  });
});
