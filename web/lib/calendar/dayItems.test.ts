import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { list, state, task } from '../organizer/fixture';
import { INBOX_ID } from '../store/initial';
import type { AppState, Task } from '../store/types';
import { CAL_EVENTS, type CalendarEvent } from './events';
import { calendarTimesOn, cellItems, dayCount, dayItems, deleteDay, skipDay, skippedTimesOn, unskipDay } from './dayItems';

const NOW = new Date(2026, 4, 6, 12, 0); // Wednesday 2026-05-06 12:00 local
const weekly = (id: string, due: string, extra: Partial<Task> = {}): Task =>
  task(id, INBOX_ID, { text: id, due, repeat: { start: '2026-04-01', rules: [{ kind: 'week', days: [3], times: [due.slice(11, 16)] }] } as never, ...extra });
const daily = (id: string, due: string, times: string[], extra: Partial<Task> = {}): Task =>
  task(id, INBOX_ID, { text: id, due, repeat: { start: '2026-04-01', rules: [{ kind: 'day', times }] } as never, ...extra });
const withTasks = (...tasks: Task[]) => state({ categories: [list(INBOX_ID, { isInbox: true }), list('L', { name: 'Shop' })], tasks });
const one = (s: AppState, id: string) => s.tasks.find((t) => t.id === id)!;

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
});
afterEach(() => vi.useRealTimers());

describe('what a day holds', () => {
  it('a weekly task shows on future weeks and, for past weeks, only its logged occurrences', () => {
    const t = weekly('w', '2026-05-06T10:00', { repeat: { start: '2026-04-01', rules: [{ kind: 'week', days: [3], times: ['10:00'] }], log: [{ at: '2026-04-29T10:00', s: 'done' }] } as never });
    const s = withTasks(t);
    expect.soft(dayItems(s, '2026-05-13', NOW).tasks.map((x) => x.due)).toEqual(['2026-05-13T10:00']);
    expect.soft(dayItems(s, '2026-07-29', NOW).tasks).toHaveLength(1);
    expect.soft(dayItems(s, '2026-05-14', NOW).tasks).toHaveLength(0);
    // Past weeks: the logged one shows, an unlogged one does not.
    expect.soft(dayItems(s, '2026-04-29', NOW).tasks.map((x) => x.due)).toEqual(['2026-04-29T10:00']);
    expect.soft(dayItems(s, '2026-04-22', NOW).tasks).toHaveLength(0);
    // Today's occurrence at 10:00 has passed.
    expect(dayItems(s, '2026-05-06', NOW).passed.has('task:w')).toBe(true);
  });

  it.each([
    ['all shown', undefined, { lists: 1, events: 1, tasks: 1 }],
    ['task reminders off: no tasks, no events, lists stay', { tasks: false }, { lists: 1, events: 0, tasks: 0 }],
    ['lists off', { lists: false }, { lists: 0, events: 1, tasks: 1 }],
  ])('%s', (_n, show, want) => {
    const anchor = task('a', 'L', { text: 'Shop', due: '2026-05-08T09:00', listAnchor: true });
    const plain = task('p', INBOX_ID, { text: 'Call\nmore', due: '2026-05-08T15:00' });
    const ev: CalendarEvent = { id: 'e', folderId: CAL_EVENTS, text: 'Party', createdAt: '2026-01-01T00:00:00.000Z', date: '2026-05-08', time: '20:00', evShare: 'x' };
    const s = { ...withTasks(anchor, plain), journal: [ev], settings: { ...withTasks().settings, calendarShow: show } } as AppState;
    const c = dayItems(s, '2026-05-08', NOW);
    expect({ lists: c.lists.length, events: c.events.length, tasks: c.tasks.length }).toEqual(want);
    if (!show) {
      expect(dayCount(c)).toBe(3);
      expect(cellItems(c, (l) => l.name ?? '').map((i) => [i.kind, i.label, i.time])).toEqual([
        ['list', 'Shop', '09:00'],
        ['task', 'Call', '15:00'],
        ['event', 'Party', '20:00'],
      ]);
    }
  });

  it('a task in a hidden list and a plain task of a recurring list are left out', () => {
    const s = state({
      categories: [list(INBOX_ID, { isInbox: true }), list('H', { hidden: true }), list('R', { recurring: true })],
      tasks: [
        task('h', 'H', { due: '2026-05-08T09:00' }),
        task('anchor', 'R', { due: '2026-05-08T08:00', listAnchor: true, repeat: { start: '2026-05-01', rules: [{ kind: 'day', times: ['08:00'] }] } as never }),
        task('step', 'R', { due: '2026-05-08T09:00' }),
      ],
    });
    const c = dayItems(s, '2026-05-08', NOW);
    expect(c.tasks.map((t) => t.id)).toEqual([]);
    expect(c.lists.map((l) => l.task.id)).toEqual(['anchor']);
  });

  it('an ended repetition shows its due on its own day only', () => {
    const t = daily('d', '2026-05-07T09:00', ['09:00']);
    (t.repeat as unknown as { ended: boolean }).ended = true;
    expect(calendarTimesOn(withTasks(t), t, '2026-05-07', NOW)).toEqual(['2026-05-07T09:00']);
    expect(calendarTimesOn(withTasks(t), t, '2026-05-08', NOW)).toEqual([]);
  });
});

describe('skip, un-skip and delete for one day', () => {
  it('skipping a day with two times marks both and moves the task to its next occurrence', () => {
    const s = withTasks(daily('d', '2026-05-06T13:00', ['13:00', '18:00']));
    const r = skipDay(s, 'd', '2026-05-06', NOW);
    expect(skippedTimesOn(one(r, 'd'), '2026-05-06')).toEqual(['2026-05-06T13:00', '2026-05-06T18:00']);
    expect(one(r, 'd').due).toBe('2026-05-07T13:00');
    // The day still shows the task, as skipped (passed).
    const c = dayItems(r, '2026-05-06', NOW);
    expect(c.tasks).toHaveLength(1);
    expect(c.passed.has('task:d')).toBe(true);
  });

  it('un-skipping brings the current occurrence back', () => {
    const s = withTasks(daily('d', '2026-05-06T13:00', ['13:00']));
    const skipped = skipDay(s, 'd', '2026-05-06', NOW);
    const r = unskipDay(skipped, 'd', '2026-05-06', NOW);
    expect(r.ok).toBe(true);
    expect(one(r.state, 'd').due).toBe('2026-05-06T13:00');
    expect(skippedTimesOn(one(r.state, 'd'), '2026-05-06')).toEqual([]);
    expect(dayItems(r.state, '2026-05-06', NOW).passed.has('task:d')).toBe(false);
  });

  it('un-skipping a past day after later days closed as missed only makes it missed', () => {
    const t = daily('d', '2026-05-06T13:00', ['13:00'], {
      occ: { '2026-05-04T13:00': 'skipped' },
      repeat: { start: '2026-04-01', rules: [{ kind: 'day', times: ['13:00'] }], count: 2, log: [{ at: '2026-05-04T13:00', s: 'skipped' }, { at: '2026-05-05T13:00', s: 'missed' }] } as never,
    });
    const r = unskipDay(withTasks(t), 'd', '2026-05-04', NOW);
    expect(r.ok).toBe(true);
    const after = one(r.state, 'd');
    expect(after.due).toBe('2026-05-06T13:00');
    expect((after.repeat as unknown as { log: { at: string; s: string }[] }).log[0]).toEqual({ at: '2026-05-04T13:00', s: 'missed' });
    expect(after.occ?.['2026-05-04T13:00']).toBeUndefined();
  });

  it('a day without skips cannot be un-skipped, and deleting a day marks its open times deleted', () => {
    const s = withTasks(weekly('w', '2026-05-13T10:00'));
    expect(unskipDay(s, 'w', '2026-05-13', NOW).ok).toBe(false);
    const r = deleteDay(s, 'w', '2026-05-13', NOW);
    expect(one(r, 'w').occ?.['2026-05-13T10:00']).toBe('deleted');
    expect(one(r, 'w').due).toBe('2026-05-20T10:00');
    expect(dayItems(r, '2026-05-13', NOW).tasks).toHaveLength(0);
  });
});
