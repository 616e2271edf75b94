import { describe, expect, it } from 'vitest';
import type { AppState } from '../../store/types';
import { breadcrumbOf } from './breadcrumb';

const state = {
  categories: [{ id: 'l1', name: 'Groceries' }, { id: 'l2', name: 'Loose' }],
  groups: [{ id: 'g1', name: 'Home', listIds: ['l1'] }],
  cabinets: [{ id: 'k1', name: 'Family', groupIds: ['g1'] }],
  cores: [{ id: 'q1', name: 'Life', cabinetIds: ['k1'], groupIds: [], listIds: [] }],
  folders: [{ id: 'f1', categoryId: 'l1', name: 'Dana' }],
} as unknown as AppState;

const names = { list: (id: string) => 'list ' + id, group: (id: string) => 'folder ' + id, cabinet: (id: string) => 'drawer ' + id, card: (id: string) => 'card ' + id };
const keys = (route: string, id?: string) => breadcrumbOf(state, route, id, names).map((c) => c.key + ':' + c.id);

describe('pane breadcrumb', () => {
  it.each([
    ['folder', 'f1', ['core:q1', 'cabinet:k1', 'group:g1', 'list:l1', 'card:f1']],
    ['category', 'l1', ['core:q1', 'cabinet:k1', 'group:g1', 'list:l1']],
    ['pickgroup', 'g1', ['core:q1', 'cabinet:k1', 'group:g1']],
    ['pickcabinet', 'k1', ['core:q1', 'cabinet:k1']],
    ['category', 'l2', ['list:l2']],
    ['category', 'gone', []],
    ['settings', undefined, []],
  ])('%s %s', (route, id, want) => {
    expect(keys(route, id)).toEqual(want);
  });
  it('labels items by their names', () => {
    expect(breadcrumbOf(state, 'category', 'l1', names).map((c) => c.label)).toEqual(['Life', 'drawer k1', 'folder g1', 'list l1']);
  });
});
