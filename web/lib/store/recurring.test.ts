import { describe, expect, it } from 'vitest';
import { initialState } from './initial';
import { dueStamp, recurringMoves } from './recurring';
import type { AppState, Task } from './types';

const task = (id: string, categoryId: string, extra: Partial<Task> = {}): Task => ({
  id, categoryId, text: id, important: false, done: false, createdAt: '', order: 0, ...extra,
});
function base(tasks: Task[]): AppState {
  const s = initialState();
  s.categories.push({ id: 'R', icon: 'list', order: 0, onHome: false, recurring: true }, { id: 'P', icon: 'list', order: 0, onHome: false });
  s.tasks = tasks;
  return s;
}
const now = new Date(2026, 11, 26, 10, 30);

describe('repeating-list step', () => {
  it.each([
    ['a plain move between plain lists', task('t', 'inbox', { due: '2026-12-30T09:00' }), 'P', [], { due: '2026-12-30T09:00' }],
    ['into a repeating list, with reminders', task('t', 'P', { due: '2026-12-30T09:00', alertSnooze: 1 }), 'R', ['t'], { ownAlerts98: { due: '2026-12-30T09:00' } }],
    ['into a repeating list, without reminders (still noted)', task('t', 'P'), 'R', ['t'], { ownAlerts98: undefined }],
    ['a list anchor is left alone', task('t', 'P', { listAnchor: true, due: 'x' }), 'R', [], { due: 'x' }],
    ['a task shown through a share is left alone', task('t', 'P', { shareCat: 'P', due: 'x' }), 'R', [], { due: 'x' }],
    ['out of a repeating list: own due comes back', task('t', 'R', { ownAlerts98: { due: '2026-12-30T09:00', dueBy: 'u' } }), 'P', [], { due: '2026-12-30T09:00', dueBy: 'u', ownAlerts98: undefined, alertAck: undefined }],
    ['out with a passed due: answered now', task('t', 'R', { ownAlerts98: { due: '2026-12-01T09:00' } }), 'P', [], { due: '2026-12-01T09:00', alertAck: dueStamp(now) }],
    ['out, but the task has its own due again', task('t', 'R', { due: 'mine', ownAlerts98: { due: 'old' } }), 'P', [], { due: 'mine', ownAlerts98: { due: 'old' } }],
  ] as const)('%s', (_n, t, to, events, want) => {
    const prev = base([task('other', 'P'), t as Task]);
    const next = { ...prev, tasks: [prev.tasks[0], { ...prev.tasks[1], categoryId: to }] };
    const r = recurringMoves(prev, next, now);
    expect(r.inEvents).toEqual(events);
    const got = r.state.tasks[1] as Record<string, unknown>;
    for (const [k, v] of Object.entries(want)) {
      if (v === undefined) expect(k in got, k).toBe(false);
      else expect(got[k], k).toEqual(v);
    }
    if (!Object.keys(want).some((k) => k === 'due') && events.length) expect(r.state.tasks[1].due).toBeUndefined();
  });
  it('finds a moved task when the order changed too', () => {
    const prev = base([task('a', 'P'), task('b', 'P', { due: 'd' })]);
    const next = { ...prev, tasks: [{ ...prev.tasks[1], categoryId: 'R' }, prev.tasks[0]] };
    const r = recurringMoves(prev, next, now);
    expect(r.inEvents).toEqual(['b']);
    expect(r.state.tasks[0].ownAlerts98).toEqual({ due: 'd' });
  });
  it('returns the same document when no task moved', () => {
    const prev = base([task('a', 'P')]);
    const next = { ...prev, tasks: [{ ...prev.tasks[0], text: 'edited' }] };
    expect(recurringMoves(prev, next, now).state).toBe(next);
  });
});
