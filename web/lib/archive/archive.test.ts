import { describe, expect, it } from 'vitest';
import { card, group, list, state, task } from '../organizer/fixture';
import { withoutArchivedPlain } from '../store/archiveView';
import type { AppState, Cabinet } from '../store/types';
import { anyArchived, archiveAny, archivedItems, archivedName, restoreNeeds, unarchiveAny } from './index';

const drawer = (id: string, groupIds: string[]): Cabinet => ({ id, name: 'Drawer ' + id, order: 0, groupIds });
const now = new Date('2026-03-01T10:00:00Z');

function base(): AppState {
  return state({
    categories: [list('l1', { name: 'One' }), list('l2', { name: 'Two' })],
    groups: [group('g', ['l1', 'l2'], { suffix: 'G' })],
    cabinets: [drawer('k', ['g'])],
    folders: [card('c', 'l1')],
    tasks: [task('t', 'l1', { text: 'first line\nsecond' }), task('ct', 'l1', { folderId: 'c' })],
  });
}

describe('archiving a drawer', () => {
  it('hides its folders, lists, cards and tasks and brings them all back on restore', () => {
    const s = archiveAny(base(), 'cabinet', 'k', undefined, now);
    const view = withoutArchivedPlain(s);
    expect([view.cabinets.length, view.groups.length, view.categories.filter((l) => !l.isInbox).length, view.folders.length, view.tasks.length]).toEqual([0, 0, 0, 0, 0]);
    expect(archivedItems(s)).toEqual([{ kind: 'cabinet', id: 'k', at: now.toISOString() }]);
    const back = unarchiveAny(s, { kind: 'cabinet', id: 'k' });
    expect(anyArchived(back)).toBe(false);
    expect(withoutArchivedPlain(back).tasks.length).toBe(2);
  });
});

describe('restoring a folder', () => {
  it('returns into the drawer it was archived from', () => {
    let s = archiveAny(base(), 'group', 'g', undefined, now);
    expect(s.groups[0].archivedIn).toBe('k');
    s = { ...s, cabinets: s.cabinets.map((k) => ({ ...k, groupIds: [] })) };
    s = unarchiveAny(s, { kind: 'group', id: 'g' });
    expect(s.cabinets[0].groupIds).toEqual(['g']);
  });

  it('returns in no drawer when that drawer was deleted meanwhile', () => {
    let s = archiveAny(base(), 'group', 'g', undefined, now);
    s = { ...s, cabinets: [] };
    s = unarchiveAny(s, { kind: 'group', id: 'g' });
    expect(s.groups[0].archivedAt).toBeUndefined();
    expect(s.cabinets).toEqual([]);
  });

  it('is taken out of a drawer that is itself archived', () => {
    let s = archiveAny(base(), 'group', 'g', undefined, now);
    s = archiveAny(s, 'cabinet', 'k', undefined, now);
    s = unarchiveAny(s, { kind: 'group', id: 'g' });
    expect(s.cabinets[0].groupIds).toEqual([]);
  });
});

describe('restoring a task whose list is gone', () => {
  it('asks for a list and puts the task on top of the chosen one', () => {
    let s = archiveAny(base(), 'task', 't', undefined, now);
    s = { ...s, categories: s.categories.filter((l) => l.id !== 'l1') };
    expect(restoreNeeds(s, { kind: 'task', id: 't' })).toBe('list');
    s = { ...s, tasks: [...s.tasks, task('other', 'l2', { order: 3 })] };
    s = unarchiveAny(s, { kind: 'task', id: 't' }, 'l2', now);
    const t = s.tasks.find((x) => x.id === 't')!;
    expect([t.categoryId, t.order, t.archivedAt]).toEqual(['l2', -1, undefined]);
  });
});

describe('what a restore needs', () => {
  it.each([
    ['a task in a live list', (s: AppState) => archiveAny(s, 'task', 't'), { kind: 'task', id: 't' }, null],
    ['a list whose folder is live', (s: AppState) => archiveAny(s, 'list', 'l2'), { kind: 'list', id: 'l2' }, null],
    ['a list whose folder is archived', (s: AppState) => archiveAny(archiveAny(s, 'list', 'l2'), 'group', 'g'), { kind: 'list', id: 'l2' }, 'group'],
    ['a card whose list is archived', (s: AppState) => archiveAny(archiveAny(s, 'card', 'c'), 'list', 'l1'), { kind: 'card', id: 'c' }, 'list'],
  ] as const)('%s', (_n, make, item, want) => {
    expect(restoreNeeds(make(base()), item)).toBe(want);
  });
});

describe('archived items and their names', () => {
  it('lists every stamped kind newest first, with the names shown for them', () => {
    let s = base();
    s = archiveAny(s, 'task', 't', undefined, new Date('2026-01-01T00:00:00Z'));
    s = archiveAny(s, 'card', 'c', undefined, new Date('2026-01-03T00:00:00Z'));
    s = archiveAny(s, 'group', 'g', undefined, new Date('2026-01-02T00:00:00Z'));
    const items = archivedItems(s);
    expect(items.map((i) => i.kind)).toEqual(['card', 'group', 'task']);
    const names = { list: (l: { name?: string }) => l.name ?? '', group: (g: { suffix?: string }) => g.suffix ?? '', card: (f: { name?: string }) => String(f.name) };
    expect(items.map((i) => archivedName(s, i, names as never))).toEqual(['c', 'G', 'first line']);
  });

  it('counts a list with a frozen anchor as archived though it has no stamp', () => {
    const s = { ...base(), tasks: [task('a', 'l2', { listAnchor: true, repeat: { frozen: true } })] };
    expect(anyArchived(s)).toBe(true);
    expect(archivedItems(s).map((i) => [i.kind, i.id, i.frozen])).toEqual([['list', 'l2', true]]);
  });

  it('leaves the state unchanged for a missing item', () => {
    const s = base();
    expect(archiveAny(s, 'card', 'nope')).toBe(s);
    expect(archiveAny(s, 'group', 'nope')).toBe(s);
  });
});
