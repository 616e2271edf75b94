import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, Category, Group, SmartCard, Task } from '../store/types';
import {
  daysLeft,
  deleteForever,
  emptyTrash,
  purgeOld,
  restore,
  trashContactGroup,
  trashFolder,
  trashGroup,
  trashList,
  trashTasks,
  undoTaskTrash,
} from './index';

const DAY = 86_400_000;
const NOW = Date.UTC(2026, 11, 20, 12);
let seed = 0;
// distinct ids for every entry a test makes
const clock = { now: NOW, random: () => ((seed = (seed * 7 + 13) % 97), seed / 97 + 0.001) };

const list = (id: string, extra: Partial<Category> = {}): Category => ({ id, icon: 'list', order: 1, onHome: false, ...extra });
const card = (id: string, categoryId: string, extra: Partial<SmartCard> = {}): SmartCard => ({
  id, categoryId, name: id, order: 1, createdAt: '2026-01-01T00:00:00.000Z', ...extra,
});
const task = (id: string, categoryId: string, extra: Partial<Task> = {}): Task => ({
  id, categoryId, text: id, important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 1, ...extra,
});
const group = (id: string, listIds: string[], extra: Partial<Group> = {}): Group => ({ id, name: id, listIds, order: 1, ...extra });

function doc(parts: Partial<AppState>): AppState {
  const s = initialState();
  return { ...s, ...parts, categories: [...s.categories, ...(parts.categories ?? [])] };
}

describe('days left and purge', () => {
  it.each([
    ['just deleted', 0, 30],
    ['29 days and 1 ms ago', 29 * DAY + 1, 1],
    ['exactly 30 days ago', 30 * DAY, 0],
    ['long ago', 90 * DAY, 0],
  ])('%s', (_n, age, want) => {
    expect(daysLeft({ deletedAt: new Date(NOW - age).toISOString() }, NOW)).toBe(want);
  });

  it('counts an unreadable time as no day left', () => {
    expect(daysLeft({ deletedAt: 'garbage' }, NOW)).toBe(0);
  });

  it('drops only expired entries and keeps the document when nothing expired', () => {
    const fresh = { id: 'a', kind: 'tasks', title: 'a', deletedAt: new Date(NOW - DAY).toISOString(), tasks: [] };
    const old = { ...fresh, id: 'b', deletedAt: new Date(NOW - 30 * DAY).toISOString() };
    const s = doc({ trash: [fresh, old] });
    expect(purgeOld(s, NOW).trash.map((e) => e.id)).toEqual(['a']);
    const kept = doc({ trash: [fresh] });
    expect(purgeOld(kept, NOW)).toBe(kept);
  });
});

describe('trashing and restoring a list', () => {
  const s = doc({
    categories: [list('L', { defaultKey: 'clients' })],
    folders: [card('C', 'L', { client: { name: 'Ann' } }), card('A', 'L', { archivedAt: '2026-01-02T00:00:00.000Z' })],
    tasks: [task('t1', 'L'), task('t2', 'L', { folderId: 'A' }), task('t3', 'L', { archivedAt: '2026-01-02T00:00:00.000Z' })],
    contactGroups: [{ id: 'G', categoryId: 'L', name: 'VIP', createdAt: '2026-01-01T00:00:00.000Z' }],
    entries: [{ id: 'E', listId: 'L', kind: 'income', type: 'x', amount: 5, note: '', date: '2026-01-01' }],
    journal: [{ id: 'N', folderId: 'C', text: 'note' }],
    groups: [group('F', ['L']), group('F2', ['L', 'X'])],
  });

  it('moves the bundle into a front entry and out of every folder', () => {
    const out = trashList(s, 'L', 'Clients', clock);
    const e = out.trash[0];
    expect(e).toMatchObject({ kind: 'list', title: 'Clients', deletedAt: new Date(NOW).toISOString() });
    expect(e.id).toMatch(/^tr_[0-9a-z]+$/);
    expect(e.list!.folders.map((c) => c.id)).toEqual(['C']);
    expect(e.list!.tasks.map((t) => t.id)).toEqual(['t1']);
    expect(e.list!.groupIds).toEqual(['F', 'F2']);
    expect(e.list!.journal.map((j) => j.id)).toEqual(['N']);
    expect(out.categories.map((c) => c.id)).toEqual(['inbox']);
    expect(out.groups.map((g) => g.listIds)).toEqual([[], ['X']]);
    expect(out.contactGroups).toEqual([]);
    expect(out.entries).toEqual([]);
    // archived records stay where the archive keeps them
    expect(out.folders.map((c) => c.id)).toEqual(['A']);
    expect(out.tasks.map((t) => t.id).sort()).toEqual(['t2', 't3']);
  });

  it('puts everything back and into the folders that still exist', () => {
    const trashed = trashList(s, 'L', 'Clients', clock);
    const gone = { ...trashed, groups: trashed.groups.filter((g) => g.id !== 'F2') };
    const { state, issue } = restore(gone, trashed.trash[0].id);
    expect(issue).toBeUndefined();
    expect(state.trash).toEqual([]);
    expect(state.categories.map((c) => c.id)).toEqual(['inbox', 'L']);
    expect(state.groups).toEqual([expect.objectContaining({ id: 'F', listIds: ['L'] })]);
    expect(state.folders.map((c) => c.id).sort()).toEqual(['A', 'C']);
    expect(state.journal.map((j) => j.id)).toEqual(['N']);
  });

  it('changes nothing for an unknown list or entry', () => {
    expect(trashList(s, 'nope', 'x', clock)).toBe(s);
    expect(restore(s, 'nope').state).toBe(s);
  });
});

describe('trashing a folder', () => {
  it('takes its typed lists and leaves untyped or shared lists live, outside it', () => {
    const s = doc({
      categories: [list('typed', { defaultKey: 'shopping' }), list('plain'), list('both', { defaultKey: 'general' })],
      groups: [group('F', ['typed', 'plain', 'both']), group('O', ['both'])],
    });
    const out = trashGroup(s, 'F', 'Home', clock);
    expect(out.groups.map((g) => g.id)).toEqual(['O']);
    expect(out.categories.map((c) => c.id)).toEqual(['inbox', 'plain', 'both']);
    expect(out.trash[0].groupLists!.map((b) => [b.category.id, b.groupIds])).toEqual([['typed', ['F']]]);

    const back = restore(out, out.trash[0].id).state;
    expect(back.groups.find((g) => g.id === 'F')!.listIds).toEqual(['typed', 'plain']);
    expect(back.categories.map((c) => c.id).sort()).toEqual(['both', 'inbox', 'plain', 'typed']);
  });
});

describe('restoring cards and contact groups', () => {
  const base = doc({
    categories: [list('L', { defaultKey: 'clients' })],
    folders: [card('C', 'L', { client: {}, contactGroupId: 'G', alsoIn: ['L', 'gone'] })],
    contactGroups: [{ id: 'G', categoryId: 'L', name: 'VIP', createdAt: '2026-01-01T00:00:00.000Z' }],
    tasks: [task('t', 'L', { folderId: 'C' })],
  });

  it('reports needList with the list entry title when the card list is in the trash', () => {
    let s = trashFolder(base, 'C', 'Ann', clock);
    s = trashList(s, 'L', 'Clients list', clock);
    const cardEntry = s.trash.find((e) => e.kind === 'folder')!;
    const r = restore(s, cardEntry.id);
    expect(r.issue).toEqual({ problem: 'needList', name: 'Clients list' });
    expect(r.state).toBe(s);
  });

  it('brings the card back without a missing group and with only existing lists', () => {
    let s = trashFolder(base, 'C', 'Ann', clock);
    s = { ...s, contactGroups: [] };
    const r = restore(s, s.trash[0].id);
    expect(r.issue).toBeUndefined();
    const c = r.state.folders[0];
    expect(c.contactGroupId).toBeUndefined();
    expect(c.alsoIn).toEqual(['L']);
    expect(r.state.tasks.map((t) => t.id)).toEqual(['t']);
  });

  it('gives the group back to the cards that have none', () => {
    const s = trashContactGroup(base, 'G', clock);
    expect(s.trash[0]).toMatchObject({ title: 'VIP', contactGroup: { folderIds: ['C'] } });
    expect(s.folders[0].contactGroupId).toBeUndefined();
    const back = restore(s, s.trash[0].id).state;
    expect(back.folders[0].contactGroupId).toBe('G');
    expect(back.contactGroups.map((g) => g.id)).toEqual(['G']);
  });
});

describe('restoring tasks', () => {
  it('brings back the tasks that can go back and keeps the rest (partial)', () => {
    let s = doc({
      categories: [list('A'), list('B')],
      tasks: [task('a1', 'A'), task('a2', 'A'), task('b1', 'B')],
    });
    s = trashTasks(s, ['a1', 'a2', 'b1'], '3 tasks', clock);
    s = trashList(s, 'B', 'List B', clock);
    const tasksEntry = s.trash.find((e) => e.kind === 'tasks')!;
    const r = restore(s, tasksEntry.id);
    expect(r.issue).toEqual({ problem: 'partial' });
    expect(r.state.tasks.map((t) => t.id)).toEqual(['a1', 'a2']);
    expect(r.state.trash.find((e) => e.id === tasksEntry.id)!.tasks!.map((t) => t.id)).toEqual(['b1']);
  });

  it('reports the first problem and changes nothing when no task can go back', () => {
    let s = doc({ categories: [list('A', { defaultKey: 'clients' })], folders: [card('C', 'A')], tasks: [task('t', 'A', { folderId: 'C' })] });
    s = trashTasks(s, ['t'], 'one', clock);
    s = trashFolder(s, 'C', 'Card C', clock);
    const tasksEntry = s.trash.find((e) => e.kind === 'tasks')!;
    const r = restore(s, tasksEntry.id);
    expect(r.issue).toEqual({ problem: 'needFolder', name: 'Card C' });
    expect(r.state).toBe(s);
  });

  it('drops the link to a card that is gone for good', () => {
    let s = doc({ categories: [list('A')], tasks: [task('t', 'A', { folderId: 'deleted' })] });
    s = trashTasks(s, ['t'], 'one', clock);
    const r = undoTaskTrash(s, 't');
    expect(r.issue).toBeUndefined();
    expect(r.state.tasks[0].folderId).toBeUndefined();
    expect(r.state.trash).toEqual([]);
  });

  it('ignores missing ids and changes nothing when none exist', () => {
    const s = doc({ categories: [list('A')], tasks: [task('t', 'A')] });
    expect(trashTasks(s, ['x'], 'none', clock)).toBe(s);
    expect(trashTasks(s, ['t', 'x'], 'one', clock).trash[0].tasks!.map((t) => t.id)).toEqual(['t']);
  });
});

describe('restoring a core', () => {
  const core = { id: 'Q', name: 'Q', order: 0, cabinetIds: ['k1', 'gone'], groupIds: ['g1', 'g2'], listIds: ['L', 'x'] };
  const s = doc({
    categories: [list('L')],
    cabinets: [{ id: 'k1', name: 'k', order: 0, groupIds: [] }],
    groups: [group('g1', []), group('g2', [])],
    cores: [{ id: 'other', name: 'o', order: 1, cabinetIds: [], groupIds: ['g2'], listIds: [] }],
    trash: [{ id: 'tr_q', kind: 'core', title: 'Q', deletedAt: new Date(NOW).toISOString(), core }],
  });

  it('brings back only the records that exist and are in no other core', () => {
    const back = restore(s, 'tr_q').state;
    expect(back.trash).toEqual([]);
    expect(back.cores!.find((c) => c.id === 'Q')).toMatchObject({ cabinetIds: ['k1'], groupIds: ['g1'], listIds: ['L'] });
  });

  it('leaves an accounting bundle to the accounting rules when they are given', () => {
    const withBundle = { ...s, trash: [{ ...s.trash[0], coreBundle: { cabinets: [], groups: [], lists: [] } }] };
    let called = 0;
    const back = restore(withBundle, 'tr_q', {
      restoreAccountingCore: (state) => {
        called++;
        return { state: { ...state, cores: [...(state.cores ?? []), core] } };
      },
    }).state;
    expect(called).toBe(1);
    expect(back.trash).toEqual([]);
  });
});

describe('emptying', () => {
  it('deletes one entry or all', () => {
    let s = doc({ categories: [list('A')], tasks: [task('t', 'A'), task('u', 'A')] });
    s = trashTasks(s, ['t'], 't', clock);
    s = trashTasks(s, ['u'], 'u', { ...clock, random: () => 0.25 });
    expect(deleteForever(s, s.trash[0].id).trash).toHaveLength(1);
    expect(emptyTrash(s).trash).toEqual([]);
    const clean = emptyTrash(s);
    expect(emptyTrash(clean)).toBe(clean);
  });
});
