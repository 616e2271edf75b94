import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { group, list, state, task } from '../organizer/fixture';
import { moveTask } from '../organizer/tasks';
import { setResumeFromNow } from '../store/recurring';
import { resumeFromNow } from '../organizer/tasks';
import { plugins, resetStorePlugins } from '../store/plugins';
import type { AppState, Task } from '../store/types';
import {
  adoptListAlerts,
  archiveItem,
  canListOnDay,
  emitListDayDrop,
  hasFutureReminder,
  installRecurringLists,
  listRepeatPanel,
  makeRegular,
  noFutureItems,
  onListDayDrop,
  recurringMoves,
  setListReminder,
  toProcedureList,
  trashFromArchive,
  unarchiveItem,
  withoutAlerts,
  withoutArchivedFull,
} from './recurringLists';

// Local times: stamps are local to the minute.
const NOW = new Date(2026, 5, 10, 12, 0);
const daily = { rules: [{ kind: 'day' as const, times: ['09:00'] }], start: '2026-06-01' };
const rep = (extra: object = {}) => ({ rules: [{ kind: 'day', times: ['09:00'] }], start: '2026-06-01', ...extra }) as unknown as Task['repeat'];
const taskOf = (s: AppState, id: string) => s.tasks.find((t) => t.id === id)!;

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  setResumeFromNow(resumeFromNow);
});
afterEach(() => {
  vi.useRealTimers();
  resetStorePlugins();
});

describe('future reminders', () => {
  it.each([
    ['a one-time due ahead', { due: '2026-06-11T09:00' }, true],
    ['a one-time due passed', { due: '2026-06-09T09:00' }, false],
    ['a due ahead but marked', { due: '2026-06-11T09:00', occ: { '2026-06-11T09:00': 'archived' } }, false],
    ['a done task', { due: '2026-06-11T09:00', done: true }, false],
    ['no due', {}, false],
    ['a running repetition', { due: '2026-06-11T09:00', repeat: rep() }, true],
    ['a repetition whose last occurrence is marked', { due: '2026-06-11T09:00', repeat: rep({ max: 1 }), occ: { '2026-06-11T09:00': 'archived' } }, false],
    ['an ended repetition', { due: '2026-06-11T09:00', repeat: rep({ ended: true }) }, false],
  ])('task: %s', (_n, extra, want) => {
    const s = state({ categories: [list('a')], tasks: [task('t', 'a', extra as Partial<Task>)] });
    expect(hasFutureReminder(s, 'task', 't', NOW)).toBe(want);
  });

  it('a list needs an open anchor with a due and at least one plain task', () => {
    const anchor = task('an', 'r', { listAnchor: true, due: '2026-06-11T09:00', repeat: rep() });
    const empty = state({ categories: [list('r', { recurring: true })], tasks: [anchor] });
    expect(hasFutureReminder(empty, 'list', 'r', NOW)).toBe(false);
    const full = { ...empty, tasks: [anchor, task('p', 'r')] };
    expect(hasFutureReminder(full, 'list', 'r', NOW)).toBe(true);
    expect(hasFutureReminder(full, 'task', 'an', NOW)).toBe(false);
  });

  it('lists the items with nothing left ahead, newest first, told apart as rules', () => {
    const s = state({
      categories: [list('a'), list('r', { recurring: true }), list('gone', { archivedAt: '2026-01-01T00:00:00.000Z' })],
      tasks: [
        task('past', 'a', { due: '2026-06-01T09:00' }),
        task('ahead', 'a', { due: '2026-07-01T09:00' }),
        task('ended', 'a', { done: true, repeat: rep({ ended: true }), due: '2026-06-05T09:00' }),
        task('inrec', 'r', { due: '2026-06-01T09:00' }),
        task('an', 'r', { listAnchor: true, done: true, due: '2026-06-03T09:00', repeat: rep({ ended: true }) }),
        task('hidden', 'gone', { due: '2026-06-01T09:00' }),
      ],
    });
    expect(noFutureItems(s, NOW)).toEqual([
      { kind: 'task', id: 'ended', at: '2026-06-05T09:00', rule: true },
      { kind: 'list', id: 'r', at: '2026-06-03T09:00', rule: true },
      { kind: 'task', id: 'past', at: '2026-06-01T09:00', rule: false },
    ]);
  });
});

describe('archiving', () => {
  it('records whether the item still had a future reminder and stamps its list or folder', () => {
    const s = state({
      categories: [list('a'), list('b')],
      groups: [group('g', ['b'])],
      tasks: [task('t', 'a', { due: '2026-06-11T09:00' })],
    });
    const r = archiveItem(s, 'task', 't', { now: NOW });
    expect(r.hadFuture).toBe(true);
    expect(taskOf(r.state, 't')).toMatchObject({ archivedIn: 'a' });
    expect(r.state.categories.find((c) => c.id === 'b')).toBeDefined();
    expect(archiveItem(s, 'list', 'b', { now: NOW }).state.categories.find((c) => c.id === 'b')).toMatchObject({ archivedIn: 'g' });
    expect(archiveItem(s, 'task', 'missing').state).toBe(s);
  });

  it('un-archiving a repeating task whose future occurrences were archived one by one makes them remind again', () => {
    const s = state({
      categories: [list('a')],
      tasks: [
        task('t', 'a', {
          due: '2026-06-11T09:00',
          repeat: rep({ max: 2 }),
          occ: { '2026-06-11T09:00': 'archived', '2026-06-12T09:00': 'archived', '2026-06-01T09:00': 'archived' } as never,
          archivedAt: '2026-06-09T00:00:00.000Z',
          archivedIn: 'a',
        }),
      ],
    });
    expect(hasFutureReminder(s, 'task', 't', NOW)).toBe(false);
    const r = unarchiveItem(s, 'task', 't', NOW);
    const t = taskOf(r.state, 't');
    expect(t.archivedAt).toBeUndefined();
    expect(t.occ).toEqual({ '2026-06-01T09:00': 'archived' });
    expect(r.needsReminder).toBe(false);
    expect(hasFutureReminder(r.state, 'task', 't', NOW)).toBe(true);
  });

  it.each([
    ['a passed one-time task asks for a reminder', { due: '2026-06-01T09:00', alertAck: '2026-06-01T09:00' }, true, '2026-06-01T09:00'],
    ['a one-time task still ahead is no longer acknowledged', { due: '2026-06-20T09:00', alertAck: '2026-06-09T09:00' }, false, undefined],
    ['a task without reminder needs none', {}, false, undefined],
  ])('%s', (_n, extra, needs, ack) => {
    const s = state({ categories: [list('a')], tasks: [task('t', 'a', { ...extra, archivedAt: '2026-06-09T00:00:00.000Z' } as Partial<Task>)] });
    const r = unarchiveItem(s, 'task', 't', NOW);
    expect(r.needsReminder).toBe(needs);
    expect(taskOf(r.state, 't').alertAck).toBe(ack);
  });

  it('a task whose list is gone returns to the inbox, on top and without its card', () => {
    const s = state({ categories: [], tasks: [task('i1', 'inbox', { order: -3 }), task('t', 'nolist', { folderId: 'f', archivedAt: '2026-06-09T00:00:00.000Z' })] });
    const t = taskOf(unarchiveItem(s, 'task', 't', NOW).state, 't');
    expect(t).toMatchObject({ categoryId: 'inbox', order: -4 });
    expect(t.folderId).toBeUndefined();
  });

  it('a list returns into its former folder and its anchor reminds again', () => {
    const s = state({
      categories: [list('r', { recurring: true, archivedAt: '2026-06-09T00:00:00.000Z', archivedIn: 'g' })],
      groups: [group('g', [])],
      tasks: [task('an', 'r', { listAnchor: true, due: '2026-06-11T09:00', repeat: rep(), occ: { '2026-06-11T09:00': 'archived' } as never }), task('p', 'r')],
    });
    const r = unarchiveItem(s, 'list', 'r', NOW);
    expect(r.state.groups[0].listIds).toEqual(['r']);
    expect(r.needsReminder).toBe(false);
    expect(r.state.categories.find((c) => c.id === 'r')?.archivedAt).toBeUndefined();
  });

  it('making an archived list regular when its folder was deleted asks for a folder, and changes nothing', () => {
    const s = state({
      categories: [list('r', { recurring: true, archivedAt: '2026-06-09T00:00:00.000Z', archivedIn: 'deleted' })],
      groups: [group('other', [])],
      tasks: [task('an', 'r', { listAnchor: true, due: '2026-06-11T09:00', repeat: rep({ frozen: true, snooze: '2026-06-11T10:00' }), alertSnooze: 'x' })],
    });
    const asked = makeRegular(s, 'list', 'r');
    expect(asked).toEqual({ state: s, needsHub: true });
    const done = makeRegular(s, 'list', 'r', 'other');
    const l = done.state.categories.find((c) => c.id === 'r')!;
    expect(l.recurring).toBeUndefined();
    expect(l.archivedAt).toBeUndefined();
    expect(done.state.groups[0].listIds).toEqual(['r']);
    const an = taskOf(done.state, 'an');
    expect(an.done).toBe(true);
    expect(an.repeat).toMatchObject({ ended: true });
    expect(an.repeat).not.toHaveProperty('frozen');
    expect(an.repeat).not.toHaveProperty('snooze');
    expect(an.alertSnooze).toBeUndefined();
  });

  it('a regular task keeps no reminder field and no done time', () => {
    const s = state({
      categories: [list('a')],
      tasks: [task('t', 'a', { done: true, doneAt: 'x', due: '2026-06-01T09:00', repeat: rep({ ended: true }), alertKeys: ['at'], occ: {}, alertsOff: true, archivedAt: 'y', archivedIn: 'a' })],
    });
    const t = taskOf(makeRegular(s, 'task', 't').state, 't');
    expect(t).toMatchObject({ done: false, categoryId: 'a' });
    for (const k of ['doneAt', 'due', 'repeat', 'alertKeys', 'occ', 'alertsOff', 'archivedAt', 'archivedIn']) expect(t).not.toHaveProperty(k);
  });

  it('to the trash from the archive takes the task or list with the given or own title', () => {
    const s = state({ categories: [list('a', { name: 'Errands' })], tasks: [task('t', 'a', { text: 'Buy milk' })] });
    const a = trashFromArchive(s, 'task', 't');
    expect(a.tasks.find((t) => t.id === 't')).toBeUndefined();
    expect(a.trash[0]).toMatchObject({ title: 'Buy milk' });
    expect(trashFromArchive(s, 'list', 'a').trash[0]).toMatchObject({ title: 'Errands', kind: 'list' });
  });
});

describe('recurring lists', () => {
  const base = () =>
    state({
      categories: [list('a'), list('r', { recurring: true })],
      tasks: [task('an', 'r', { listAnchor: true, due: '2026-06-11T09:00', repeat: rep() }), task('t', 'a', { due: '2026-06-20T09:00', alertKeys: ['at'], alertAck: 'x' })],
    });

  it('a task moved in gives up its reminder; moved back it gets the due again', () => {
    const moved = moveTask(base(), 't', 'r');
    const inR = recurringMoves(base(), moved, true, NOW);
    expect(inR.events).toEqual([{ kind: 'in', taskId: 't' }]);
    const t = taskOf(inR.state, 't');
    expect(t.due).toBeUndefined();
    expect(t.alertAck).toBeUndefined();
    expect(t.ownAlerts98).toEqual({ due: '2026-06-20T09:00', alertKeys: ['at'] });
    const back = recurringMoves(inR.state, moveTask(inR.state, 't', 'a'), true, NOW).state;
    expect(taskOf(back, 't')).toMatchObject({ due: '2026-06-20T09:00', alertKeys: ['at'] });
    expect(taskOf(back, 't').ownAlerts98).toBeUndefined();
  });

  it('moved back after its due passed, the due is acknowledged', () => {
    const inR = recurringMoves(base(), moveTask(base(), 't', 'r'), true, NOW).state;
    const later = new Date(2026, 5, 21, 8, 0);
    const back = recurringMoves(inR, moveTask(inR, 't', 'a'), true, later).state;
    expect(taskOf(back, 't')).toMatchObject({ due: '2026-06-20T09:00', alertAck: '2026-06-21T08:00' });
  });

  it('moves are left alone when not allowed (remote or system changes)', () => {
    const moved = moveTask(base(), 't', 'r');
    expect(recurringMoves(base(), moved, false, NOW)).toEqual({ state: moved, events: [] });
  });

  it('making a list recurring creates its anchor and keeps its tasks’ reminders aside', () => {
    const s = state({ categories: [list('a')], tasks: [task('t', 'a', { due: '2026-06-20T09:00' }), task('sh', 'a', { due: '2026-06-20T09:00', shareCat: 'x' })] });
    const out = toProcedureList(s, 'a', 'Morning', daily);
    expect(out.categories.find((c) => c.id === 'a')?.recurring).toBe(true);
    const anchor = out.tasks.find((t) => t.listAnchor)!;
    expect(anchor).toMatchObject({ text: 'Morning', categoryId: 'a' });
    expect(anchor.repeat).toBeDefined();
    expect(taskOf(out, 't').ownAlerts98).toEqual({ due: '2026-06-20T09:00' });
    expect(taskOf(out, 'sh').due).toBe('2026-06-20T09:00');
    expect(toProcedureList(out, 'a', 'Again', daily)).toBe(out);
    expect(toProcedureList(s, 'inbox', 'x', daily)).toBe(s);
  });

  it('tasks of recurring lists that still carry reminders are adopted', () => {
    const s = { ...base(), tasks: [...base().tasks, task('late', 'r', { due: '2026-06-30T09:00', alertSnooze: 'z' })] };
    const t = taskOf(adoptListAlerts(s), 'late');
    expect(t.ownAlerts98).toEqual({ due: '2026-06-30T09:00' });
    expect(t.alertSnooze).toBeUndefined();
    const b = base();
    expect(adoptListAlerts(b)).toBe(b);
  });

  it('withoutAlerts strips the own reminder fields only', () => {
    const t = taskOf(withoutAlerts(base(), 't'), 't');
    expect(t.due).toBeUndefined();
    expect(t.alertKeys).toBeUndefined();
    expect(t.alertAck).toBeUndefined();
    expect(t.text).toBe('t');
  });
});

describe('list reminders and calendar days', () => {
  it.each([
    ['a recurring list', { recurring: true }, null],
    ['a list whose anchor repeats', {}, task('an', 'a', { listAnchor: true, repeat: rep(), due: '2026-06-11T09:00' })],
  ])('setListReminder on %s changes nothing', (_n, extra, anchor) => {
    const s = state({ categories: [list('a', extra)], tasks: anchor ? [anchor] : [] });
    expect(setListReminder(s, 'a', 'List', '2026-06-15T10:00')).toBe(s);
  });

  it('a one-time list reminder goes on a new anchor; with a repetition the list becomes recurring', () => {
    const s = state({ categories: [list('a')], tasks: [task('p', 'a')] });
    const once = setListReminder(s, 'a', 'Packing', '2026-06-15T10:00', { keys: ['at'] });
    expect(once.tasks.find((t) => t.listAnchor)).toMatchObject({ text: 'Packing', due: '2026-06-15T10:00', alertKeys: ['at'] });
    expect(hasFutureReminder(once, 'list', 'a', NOW)).toBe(true);
    const again = setListReminder(once, 'a', 'Packing!', '2026-06-16T10:00');
    expect(again.tasks.filter((t) => t.listAnchor)).toHaveLength(1);
    expect(again.tasks.find((t) => t.listAnchor)).toMatchObject({ text: 'Packing!', due: '2026-06-16T10:00' });
    const answered = { ...again, tasks: again.tasks.map((t) => (t.listAnchor ? { ...t, done: true, doneAt: 'x' } : t)) };
    expect(hasFutureReminder(setListReminder(answered, 'a', 'Packing', '2026-06-17T10:00'), 'list', 'a', NOW)).toBe(true);
    const rec = setListReminder(s, 'a', 'Daily', '', { repeat: daily });
    expect(rec.categories.find((c) => c.id === 'a')?.recurring).toBe(true);
  });

  it.each([
    ['a plain list', 'a', true],
    ['the inbox', 'inbox', false],
    ['a hidden list', 'h', false],
    ['a single-card list', 'one', false],
    ['a list hidden in a folder', 'inG', false],
    ['a view-only shared list', 'view', false],
    ['a missing list', 'nope', false],
  ])('canListOnDay: %s', (_n, id, want) => {
    const s = state({
      categories: [list('a'), list('h', { hidden: true }), list('one', { defaultKey: 'newClient' }), list('inG'), list('view', { shareId: 'sh' })],
      groups: [group('g', ['inG'], { hiddenIds: ['inG'] })],
      shares: [{ id: 'sh', kind: 'list', rootId: 'view', role: 'view' }],
    });
    expect(canListOnDay(s, id)).toBe(want);
  });

  it('a drop on a day reaches the listeners and says whether anyone listened', () => {
    expect(emitListDayDrop('a', '2026-06-15')).toBe(false);
    const got: string[] = [];
    const off = onListDayDrop((l, d) => got.push(l + '@' + d));
    expect(emitListDayDrop('a', '2026-06-15')).toBe(true);
    off();
    expect(got).toEqual(['a@2026-06-15']);
    expect(emitListDayDrop('a', '2026-06-16')).toBe(false);
  });
});

describe('the store view', () => {
  it('leaves out frozen tasks and lists whose anchor is frozen, and returns an untouched state as it is', () => {
    const plain = state({ categories: [list('a')], tasks: [task('t', 'a')] });
    expect(withoutArchivedFull(plain)).toBe(plain);
    const s = state({
      categories: [list('a'), list('r', { recurring: true })],
      folders: [],
      tasks: [
        task('fz', 'a', { repeat: rep({ frozen: true }), due: '2026-06-11T09:00' }),
        task('ok', 'a'),
        task('an', 'r', { listAnchor: true, repeat: rep({ frozen: true }) }),
        task('p', 'r'),
      ],
    });
    const v = withoutArchivedFull(s);
    expect(v.tasks.map((t) => t.id)).toEqual(['ok']);
    expect(v.categories.some((c) => c.id === 'r')).toBe(false);
    expect(v.categories.every((c) => !c.archivedAt)).toBe(true);
  });

  it('is what the store sees once installed', () => {
    installRecurringLists();
    expect(plugins.withoutArchived).toBe(withoutArchivedFull);
  });
});

describe('the recurring list panel', () => {
  const tt = (k: string, p?: Record<string, unknown>) => (p ? `${k}(${Object.values(p).join(',')})` : k);
  const withAnchor = (extra: Partial<Task>) =>
    state({ categories: [list('r', { recurring: true })], tasks: [task('an', 'r', { listAnchor: true, due: '2026-06-11T09:00', repeat: rep(), ...extra }), task('p', 'r')] });

  it('shows the next occurrence while open and the reopening line while closed', () => {
    const open = listRepeatPanel(withAnchor({}), 'r', tt, 'en', NOW)!;
    expect(open).toMatchObject({ anchorId: 'an', title: 'listRepeat.title', closed: false, canFinish: true });
    expect(open.next).toContain('09:00');
    const closed = listRepeatPanel(withAnchor({ listClosedUntil: '2026-06-11T09:00' }), 'r', tt, 'en', NOW)!;
    expect(closed).toMatchObject({ closed: true, canFinish: false });
    expect(closed.next).toMatch(/^listRepeat\.reopens\(.*09:00\)$/);
  });

  it('is absent for a list whose anchor does not repeat', () => {
    expect(listRepeatPanel(withAnchor({ repeat: undefined }), 'r', tt, 'en', NOW)).toBeNull();
    expect(listRepeatPanel(state(), 'inbox', tt, 'en', NOW)).toBeNull();
  });
});
