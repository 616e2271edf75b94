import { describe, expect, it } from 'vitest';
import { initialState } from '../../store/initial';
import type { AppState, Category } from '../../store/types';
import { sharedThings } from './sharedLists';

const list = (id: string, extra: Partial<Category> = {}): Category => ({ id, name: id, icon: 'list', order: 0, onHome: false, ...extra });

function state(): AppState {
  const s = initialState();
  s.shares = [
    { id: 'old', kind: 'list', rootId: 'L1', role: 'edit', createdAt: 1 },
    { id: 'new', kind: 'list', rootId: 'L2', role: 'owner', createdAt: 5 },
    { id: 'wrap', kind: 'list', rootId: 'W', role: 'edit', createdAt: 9 },
    { id: 'drawer', kind: 'cabinet', rootId: 'K', role: 'edit', createdAt: 3 },
    { id: 'child', kind: 'group', rootId: 'G1', role: 'edit', parent: 'drawer', createdAt: 3 },
    { id: 'own', kind: 'group', rootId: 'G2', role: 'edit', createdAt: 2 },
    { id: 'missing', kind: 'group', rootId: 'nowhere', role: 'edit', createdAt: 8 },
  ];
  s.categories.push(list('L1'), list('L2'), list('W', { taskShare: 't1', hidden: true }));
  s.groups.push({ id: 'G1', name: 'G1', listIds: [], order: 0 }, { id: 'G2', name: 'G2', listIds: [], order: 1 });
  s.cabinets = [{ id: 'K', name: 'K', order: 0, groupIds: ['G1', 'G2'] }];
  return s;
}

describe('what the shared screen lists', () => {
  it('lists newest first, leaves out wrappers, missing roots and folders that come only through a shown drawer', () => {
    const t = sharedThings(state());
    expect(t.lists.map((l) => l.id)).toEqual(['L2', 'L1']);
    expect(t.cabinets.map((k) => k.id)).toEqual(['K']);
    // G2 sits in the drawer too, but has a share of its own.
    expect(t.groups.map((g) => g.id)).toEqual(['G2']);
  });
});
