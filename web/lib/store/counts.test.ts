import { describe, expect, it } from 'vitest';
import * as C from './counts';
import { initialState } from './initial';
import type { AppState, Task } from './types';

const task = (id: string, categoryId: string, extra: Partial<Task> = {}): Task => ({
  id, categoryId, text: id, important: false, done: false, createdAt: '', order: 0, ...extra,
});

function fixture(): AppState {
  const s = initialState();
  s.categories.push(
    { id: 'A', icon: 'list', order: 0, onHome: false, fcards: [{ id: 'main', name: 'Main' }] },
    { id: 'B', icon: 'list', order: 0, onHome: false, defaultKey: 'purchasing' },
    { id: 'H', icon: 'list', order: 0, onHome: false, hidden: true },
    { id: 'X', icon: 'list', order: 0, onHome: false },
  );
  s.folders.push(
    { id: 'c1', categoryId: 'A', name: 'open', order: 0, createdAt: '', client: {} },
    { id: 'c2', categoryId: 'A', name: 'closed', order: 1, createdAt: '', client: {}, doneAt: 'x' },
    { id: 'c3', categoryId: 'A', name: 'no contact', order: 2, createdAt: '' },
  );
  s.suppliers.push({ id: 's1', name: 'S1' }, { id: 's2', name: 'S2', card: true });
  s.tasks.push(task('t1', 'A'), task('t2', 'A', { done: true }), task('t3', 'A', { listAnchor: true }), task('t4', 'B'), task('t5', 'H'), task('t6', 'X'));
  s.groups.push({ id: 'G', name: 'G', listIds: ['A', 'B', 'H', 'X', 'gone'], hiddenIds: ['X'], order: 0 });
  s.cabinets.push({ id: 'K', name: 'K', order: 0, groupIds: ['G', 'missing'] });
  return s;
}

describe('item counts', () => {
  it.each([
    ['A', 2, 3], ['B', 1, 2], ['X', 0, 1], ['nope', 0, 0],
  ])('list %s: %i cards, %i items', (id, cards, items) => {
    const s = fixture();
    expect([C.smartCardCount(s, id), C.listItemCount(s, id)]).toEqual([cards, items]);
  });
  it('folders count their shown lists; drawers their existing folders too', () => {
    const s = fixture();
    expect(C.groupBreakdown(s, 'G')).toEqual({ lists: 2, tasks: 2, cards: 3 });
    expect(C.groupTotal(s, 'G')).toBe(7);
    expect(C.cabinetBreakdown(s, 'K')).toEqual({ fields: 1, lists: 2, tasks: 2, cards: 3 });
    expect(C.cabinetTotal(s, 'K')).toBe(8);
  });
  it.each([
    [{ lists: 0, tasks: 0, cards: 0 }, 'Total: 0 lists and 0 tasks'],
    [{ tasks: 4, cards: 0 }, 'Total: 4 tasks'],
    [{ fields: 1, lists: 2, tasks: 3, cards: 4 }, 'Total: 1 folders, 2 lists, 3 tasks and 4 cards'],
    [{ drawers: 2, lists: 1, tasks: 0, cards: 0 }, 'Total: 2 drawers, 1 lists and 0 tasks'],
  ])('breakdown text of %o', (b, want) => {
    const t = (k: string, p?: Record<string, string | number>) =>
      ({ 'x99a.and': ' and ', 'x99a.total': 'Total: ' + p?.items } as Record<string, string>)[k] ??
      `${p?.count} ${k.replace(/^x\d+a\.|N$/g, '').replace('fields', 'folders')}`;
    expect(C.breakdownText(t, b)).toBe(want);
  });
});
