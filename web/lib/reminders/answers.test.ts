import { describe, expect, it } from 'vitest';
import { state, task } from '../organizer/fixture';
import type { AppState, Task } from '../store/types';
import { answerReminder, archiveOccurrence, doneOccurrence, firedAlert, laterIn, laterLabel, popupQueue, skipOccurrence } from './answers';

const at = (s: string) => {
  const [d, t] = s.split('T');
  const [y, m, dd] = d.split('-').map(Number);
  const [h, mi] = t.split(':').map(Number);
  return new Date(y, m - 1, dd, h, mi);
};
const on = { taskAlerts: true, popupSince: '2026-05-01T00:00' };
const weekly = (due: string, extra: Partial<Task> = {}) =>
  task('w', 'inbox', { due, repeat: { start: '2026-05-01', rules: [{ kind: 'week', days: [1, 4], times: ['09:00'] }] } as unknown as Task['repeat'], ...extra });
const t = (k: string, p?: Record<string, unknown>) => `${k}${p ? JSON.stringify(p) : ''}`;
const get = (s: AppState, id: string) => s.tasks.find((x) => x.id === id)!;

describe('which reminder has come due', () => {
  it.each([
    // due, keys, since, now, expected moment
    ['2026-06-10T15:00', ['at'], '2026-05-01T00:00', '2026-06-10T15:00', '2026-06-10T15:00'],
    ['2026-06-10T15:00', ['at', 'hour'], '2026-05-01T00:00', '2026-06-10T14:30', '2026-06-10T14:00'],
    ['2026-06-10T15:00', ['at'], '2026-05-01T00:00', '2026-06-10T14:59', null],
    // A moment in the same minute as the switch went on lies inside the margin.
    ['2026-06-10T15:00', ['at'], '2026-06-10T15:00', '2026-06-10T15:05', null],
  ])('due %s keys %j since %s at %s', (due, keys, since, now, want) => {
    const f = firedAlert(task('a', 'inbox', { due, alertKeys: keys }), { taskAlerts: true }, since, at(now));
    expect(f?.when ?? null).toBe(want);
  });

  it('an answered moment does not come back; a later one does', () => {
    const x = task('a', 'inbox', { due: '2026-06-10T15:00', alertKeys: ['hour', 'at'], alertAck: '2026-06-10T14:00' });
    expect(firedAlert(x, { taskAlerts: true }, '2026-05-01T00:00', at('2026-06-10T14:30'))).toBeNull();
    expect(firedAlert(x, { taskAlerts: true }, '2026-05-01T00:00', at('2026-06-10T15:00'))?.when).toBe('2026-06-10T15:00');
  });

  it('a repeating task fires only for its current, passed occurrence', () => {
    expect(firedAlert(weekly('2026-06-11T09:00'), on, on.popupSince, at('2026-06-10T10:00'))).toBeNull();
    expect(firedAlert(weekly('2026-06-11T09:00'), on, on.popupSince, at('2026-06-11T09:01'))).toMatchObject({ when: '2026-06-11T09:00', at: '2026-06-11T09:00' });
  });

  it('the queue holds the newest first and leaves out hidden lists and other people', () => {
    const s = state({
      settings: on as never,
      categories: [{ id: 'hid', icon: 'list', onHome: false, order: 0, hidden: true }],
      tasks: [
        task('old', 'inbox', { due: '2026-06-10T09:00', alertKeys: ['at'] }),
        task('new', 'inbox', { due: '2026-06-10T11:00', alertKeys: ['at'] }),
        task('hidden', 'hid', { due: '2026-06-10T10:00', alertKeys: ['at'] }),
        task('done', 'inbox', { due: '2026-06-10T10:00', alertKeys: ['at'], done: true }),
      ],
    });
    expect(popupQueue(s, at('2026-06-10T12:00')).map((f) => f.task.id)).toEqual(['new', 'old']);
    expect(popupQueue({ ...s, settings: { ...s.settings, popupSince: undefined } }, at('2026-06-10T12:00'))).toEqual([]);
    expect(popupQueue(s, at('2026-06-10T12:00'), (l) => l === 'inbox')).toEqual([]);
  });
});

describe('answers', () => {
  const one = (extra: Partial<Task> = {}) => state({ settings: on as never, tasks: [task('a', 'inbox', { due: '2026-06-10T15:00', alertKeys: ['hour', 'at'], ...extra })] });

  it('later at 23:30 lands at 06:00 and says 6:30 hours', () => {
    const s = one({ due: '2026-06-11T01:30' });
    const now = at('2026-06-10T23:30');
    const out = answerReminder(s, 'a', 'later', '2026-06-10T23:30', undefined, now);
    expect(get(out, 'a').alertSnooze).toBe('2026-06-11T06:00');
    expect(get(out, 'a').alertAck).toBe('2026-06-10T23:30');
    expect(laterLabel(laterIn(180, now), t)).toBe('x109b.hm{"h":6,"m":"30"}');
  });

  it('skip on a one-time task keeps it open, marks its due and stops its reminders', () => {
    const out = answerReminder(one(), 'a', 'skip', '2026-06-10T14:00', undefined, at('2026-06-10T14:01'));
    const x = get(out, 'a');
    expect(x.done).toBe(false);
    expect(x.occ).toEqual({ '2026-06-10T15:00': 'skipped' });
    expect(popupQueue(out, at('2026-06-10T15:30'))).toEqual([]);
  });

  it('done on a repeating task moves it to its next occurrence', () => {
    const s = state({ settings: on as never, tasks: [weekly('2026-06-11T09:00')] });
    const out = answerReminder(s, 'w', 'done', '2026-06-11T09:00', '2026-06-11T09:00', at('2026-06-11T09:05'));
    expect(get(out, 'w').due).toBe('2026-06-15T09:00');
    expect(get(out, 'w').done).toBe(false);
  });

  it('archive on a repeating task passes that occurrence over', () => {
    const s = state({ settings: on as never, tasks: [weekly('2026-06-11T09:00')] });
    const out = answerReminder(s, 'w', 'archive', '2026-06-11T09:00', '2026-06-11T09:00', at('2026-06-11T09:05'));
    expect(get(out, 'w').occ).toEqual({ '2026-06-11T09:00': 'archived' });
    expect(get(out, 'w').due).toBe('2026-06-15T09:00');
  });

  it('an occurrence rolling has closed already changes nothing', () => {
    const s = state({ settings: on as never, tasks: [weekly('2026-06-11T09:00')] });
    // By Monday 10:00 the Thursday occurrence is replaced by Monday's.
    const out = answerReminder(s, 'w', 'done', '2026-06-11T09:00', '2026-06-11T09:00', at('2026-06-15T10:00'));
    expect(out).toBe(s);
  });

  it.each(['done', 'archive'] as const)('a card note answered %s acts as skip', (answer) => {
    const s = state({
      settings: on as never,
      categories: [{ id: 'L', icon: 'list', onHome: false, order: 0 }],
      folders: [{ id: 'C', categoryId: 'L', name: 'C', order: 0, createdAt: '2026-01-01T00:00:00.000Z' }],
      journal: [{ id: 'n1', folderId: 'C', text: 'Call', date: '2026-06-10', createdAt: '2026-01-01T00:00:00.000Z', crm: true, due: '2026-06-10T15:00', alertKeys: ['hour', 'at'] } as never],
    });
    expect(popupQueue(s, at('2026-06-10T14:01')).map((f) => f.when)).toEqual(['2026-06-10T14:00']);
    const out = answerReminder(s, 'n1', answer, '2026-06-10T14:00', undefined, at('2026-06-10T14:01'));
    const note = out.journal.find((j) => j.id === 'n1')!;
    // Skipped, not done: the note keeps no done mark and reminds no more.
    expect(note.alertAck).toBe('2026-06-10T15:00');
    expect(note.done).toBeUndefined();
    expect(popupQueue(out, at('2026-06-10T15:30'))).toEqual([]);
  });
});

describe('single occurrences', () => {
  const s = state({ settings: on as never, tasks: [weekly('2026-06-11T09:00')] });

  it('marks on a later occurrence leave the current one', () => {
    const out = skipOccurrence(s, 'w', '2026-06-15T09:00');
    expect(get(out, 'w').due).toBe('2026-06-11T09:00');
    expect(get(out, 'w').occ).toEqual({ '2026-06-15T09:00': 'skipped' });
  });

  it('nothing for an occurrence before the due or a done task', () => {
    expect(archiveOccurrence(s, 'w', '2026-06-08T09:00')).toBe(s);
    const d = state({ tasks: [task('d', 'inbox', { due: '2026-06-10T15:00', done: true })] });
    expect(archiveOccurrence(d, 'd', '2026-06-10T15:00')).toBe(d);
  });

  it('done on a later occurrence is logged and passed over when it comes up', () => {
    const out = doneOccurrence(s, 'w', '2026-06-15T09:00');
    expect((get(out, 'w').repeat as unknown as { log: unknown[] }).log).toEqual([{ at: '2026-06-15T09:00', s: 'done' }]);
    const next = doneOccurrence(out, 'w', '2026-06-11T09:00');
    // Thursday done, Monday already done: the task waits for the Thursday after.
    expect(get(next, 'w').due).toBe('2026-06-18T09:00');
  });

  it('laterLabel reads minutes, whole hours and hours with minutes', () => {
    expect([laterLabel(0.4, t), laterLabel(45, t), laterLabel(120, t), laterLabel(125, t)]).toEqual([
      'x109b.minutes{"count":1}',
      'x109b.minutes{"count":45}',
      'x109b.hours{"count":2}',
      'x109b.hm{"h":2,"m":"05"}',
    ]);
  });
});
