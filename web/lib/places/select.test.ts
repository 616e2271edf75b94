import { describe, expect, it } from 'vitest';
import { card, group, list, state, task } from '../organizer/fixture';
import type { Cabinet } from '../store/types';
import { foldersTabOrder, groupDragIds, groupSections, groupTargets, groupTasks, instantFieldLists, listsByRecent, listsInFolders, taskView } from './select';

const drawer = (id: string, groupIds: string[], order = 0): Cabinet => ({ id, name: id, order, groupIds });

describe('the Folders tab order', () => {
  it('lists a drawer\'s folders together, right after the first one reached', () => {
    const s = state({
      groups: [group('a', [], { order: 0 }), group('b', [], { order: 1 }), group('c', [], { order: 2 }), group('d', [], { order: 3 })],
      cabinets: [drawer('k', ['c', 'a'])],
    });
    expect(foldersTabOrder(s).map((g) => g.id)).toEqual(['a', 'c', 'b', 'd']);
  });
});

describe('folder contents', () => {
  const s = state({
    categories: [list('k1'), list('x'), list('k1copy', { copyOf: 'k1' }), list('h'), list('p'), list('k2')],
    groups: [group('g', ['x', 'k1', 'h', 'k1copy', 'p', 'k2'], { lockedIds: ['k1', 'k2'], hiddenIds: ['h'], pinIds: ['p'] })],
    folders: [card('open', 'x'), card('shut', 'x', { done: true } as never)],
    tasks: [task('t1', 'x'), task('t2', 'x', { folderId: 'shut' }), task('t3', 'h'), task('a', 'x', { listAnchor: true })],
  });

  it('shows pinned lists, then kit lists each followed by its copies, then the others', () => {
    const sec = groupSections(s, 'g');
    expect([sec.pinned, sec.kit, sec.other].map((xs) => xs.map((l) => l.id))).toEqual([['p'], ['k1', 'k1copy', 'k2'], ['x']]);
  });

  it('keeps hidden lists after the shown ones when a drag reorders', () => {
    expect(groupDragIds(s.groups[0], ['k2', 'k1', 'k1copy'], ['x'], ['p'])).toEqual(['p', 'k2', 'k1', 'k1copy', 'x', 'h']);
  });

  it('counts neither tasks of hidden lists, anchors, nor tasks of done cards', () => {
    expect(groupTasks(s, 'g').map((t) => t.id)).toEqual(['t1']);
  });

  it('offers each plain list and its open cards as places for a new task', () => {
    expect(groupTargets(s, 'g').map((t) => t.key)).toEqual(['p', 'x', 'x:open', 'k1', 'k1copy', 'k2']);
  });
});

describe('lists outside folders', () => {
  const s = state({
    categories: [list('in'), list('out'), list('single', { defaultKey: 'newClient' })],
    groups: [group('g', ['in'])],
  });
  it('leaves them out of the Lists tab and its count, and shows them in the Instant Folder without single-card lists', () => {
    expect(listsInFolders(s).map((l) => l.id)).toEqual(['in']);
    expect(listsByRecent(s).map((l) => l.id)).toEqual(['in']);
    expect(instantFieldLists(s).map((l) => l.id)).toEqual(['out']);
  });
});

describe('task views', () => {
  const at = (m: number) => `2026-01-0${m}T00:00:00.000Z`;
  const s = state({
    categories: [list('l'), list('r', { recurring: true })],
    tasks: [
      task('old', 'l', { createdAt: at(1) }),
      task('new', 'l', { createdAt: at(3), important: true }),
      task('mid', 'l', { createdAt: at(2) }),
      task('done', 'l', { done: true, doneAt: at(4) }),
      task('due', 'l', { createdAt: at(1), due: '2026-02-01T09:00' } as never),
      task('rec', 'r', { due: '2026-02-01T08:00' } as never),
    ],
    settings: { taskViewOrder: { all: ['old', 'mid'] } } as never,
  });
  it.each([
    ['all', ['new', 'due', 'rec', 'old', 'mid']],
    ['important', ['new']],
    ['alerts', ['due']],
    ['done', ['done']],
  ] as const)('%s', (view, want) => {
    expect(taskView(s, view).map((t) => t.id)).toEqual(want);
  });
});
