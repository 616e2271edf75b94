import { describe, expect, it } from 'vitest';
import { withoutArchivedPlain } from './archiveView';
import { initialState } from './initial';
import type { AppState } from './types';

const A = '2026-01-01T00:00:00.000Z';
function doc(): AppState {
  const s = initialState();
  s.cores = [{ id: 'Q', name: 'Q', order: 0, cabinetIds: ['K'], groupIds: ['G2'], listIds: ['L3'] }];
  s.cabinets.push({ id: 'K', name: 'K', order: 0, groupIds: ['G1'] });
  s.groups.push({ id: 'G1', name: '', listIds: ['L1'], order: 0 }, { id: 'G2', name: '', listIds: ['L2'], order: 1 });
  s.categories.push(
    { id: 'L1', icon: 'list', order: 0, onHome: false, fcards: [{ id: 'main', name: 'm' }, { id: 'f2', name: 'f', archivedAt: A }] },
    { id: 'L2', icon: 'list', order: 0, onHome: false },
    { id: 'L3', icon: 'list', order: 0, onHome: false },
  );
  s.folders.push({ id: 'C1', categoryId: 'L1', name: 'c', order: 0, createdAt: A });
  s.tasks.push(
    { id: 'T1', categoryId: 'L1', text: '', important: false, done: false, createdAt: A, order: 0 },
    { id: 'T2', categoryId: 'L1', folderId: 'C1', text: '', important: false, done: false, createdAt: A, order: 0 },
    { id: 'T3', categoryId: 'inbox', text: '', important: false, done: false, createdAt: A, order: 0, archivedAt: A },
  );
  s.entries.push(
    { id: 'E1', listId: 'L1', kind: 'income', type: 'x', amount: 1, note: '', date: '' },
    { id: 'E2', listId: 'L1', cardId: 'f2', kind: 'income', type: 'x', amount: 1, note: '', date: '' },
  );
  s.journal.push({ id: 'J1', folderId: 'C1' });
  return s;
}
const ids = (xs: { id: string }[] | undefined) => (xs ?? []).map((x) => x.id);

describe('the view without archived items', () => {
  it('returns the same object when nothing is archived', () => {
    const s = initialState();
    expect(withoutArchivedPlain(s)).toBe(s);
  });
  it('drops archived finance cards, their entries and archived tasks', () => {
    const v = withoutArchivedPlain(doc());
    expect(ids(v.categories.find((c) => c.id === 'L1')!.fcards)).toEqual(['main']);
    expect(ids(v.entries)).toEqual(['E1']);
    expect(ids(v.tasks)).toEqual(['T1', 'T2']);
  });
  it.each([
    ['an archived core', (s: AppState) => { s.cores![0].archivedAt = A; }, { cores: [], cabinets: [], groups: [], lists: ['inbox'], tasks: [], journal: [] }],
    ['an archived drawer', (s: AppState) => { s.cabinets[0].archivedAt = A; }, { cores: ['Q'], cabinets: [], groups: ['G2'], lists: ['inbox', 'L2', 'L3'], tasks: [], journal: [] }],
    ['an archived card', (s: AppState) => { s.folders[0].archivedAt = A; }, { cores: ['Q'], cabinets: ['K'], groups: ['G1', 'G2'], lists: ['inbox', 'L1', 'L2', 'L3'], tasks: ['T1'], journal: [] }],
  ])('%s takes everything inside along', (_n, mark, want) => {
    const s = doc();
    mark(s);
    const v = withoutArchivedPlain(s);
    expect({ cores: ids(v.cores), cabinets: ids(v.cabinets), groups: ids(v.groups), lists: ids(v.categories), tasks: ids(v.tasks), journal: ids(v.journal) }).toEqual(want);
    for (const k of v.cores ?? []) for (const id of [...k.cabinetIds, ...k.groupIds, ...k.listIds]) {
      expect([...ids(v.cabinets), ...ids(v.groups), ...ids(v.categories)]).toContain(id);
    }
  });
});
