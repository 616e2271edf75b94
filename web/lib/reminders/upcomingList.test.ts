import { describe, expect, it } from 'vitest';
import { list, state, task } from '../organizer/fixture';
import type { Task } from '../store/types';
import { archiveOccurrence } from './answers';
import { recurringCount, upcoming } from './upcomingList';

const now = new Date(2026, 5, 10, 12, 0);
const rep = (rules: unknown[], extra: Record<string, unknown> = {}) => ({ start: '2026-06-01', rules, ...extra }) as unknown as Task['repeat'];

describe('the reminders still ahead', () => {
  const s = state({
    categories: [list('L', { recurring: true }), list('H', { hidden: true }), list('P')],
    tasks: [
      task('past', 'inbox', { due: '2026-06-09T09:00' }),
      task('soon', 'inbox', { due: '2026-06-11T09:00' }),
      task('far', 'inbox', { due: '2027-08-01T09:00' }),
      task('hidden', 'H', { due: '2026-06-11T09:00' }),
      // Passed and unanswered: still the first occurrence of the recurring screen.
      task('weekly', 'P', { due: '2026-06-08T09:00', repeat: rep([{ kind: 'week', days: [1], times: ['09:00'] }]) }),
      task('anchor', 'L', { listAnchor: true, due: '2026-06-12T08:00', repeat: rep([{ kind: 'month', date: 12, times: ['08:00'] }]) }),
      task('plain', 'L', { due: '2026-06-12T08:00' }),
    ],
  });

  it('reminders: future one-time dues in shown lists, soonest first', () => {
    expect(upcoming(s, 'reminders', 365, now).map((o) => o.key)).toEqual(['soon@2026-06-11T09:00']);
  });

  it('rules: repeating tasks and list anchors with their occurrences', () => {
    const got = upcoming(s, 'rules', 40, now);
    expect(got.map((o) => o.key)).toEqual([
      'weekly@2026-06-08T09:00',
      'anchor@2026-06-12T08:00',
      'weekly@2026-06-15T09:00',
      'weekly@2026-06-22T09:00',
      'weekly@2026-06-29T09:00',
      'weekly@2026-07-06T09:00',
      'weekly@2026-07-13T09:00',
      'anchor@2026-07-12T08:00',
      'weekly@2026-07-20T09:00',
    ].sort((a, b) => (a.split('@')[1] < b.split('@')[1] ? -1 : 1)));
    expect(got.find((o) => o.taskId === 'anchor')).toMatchObject({ listId: 'L', isList: true, isRule: true });
    expect(recurringCount(s)).toBe(2);
  });

  it('an archived single occurrence drops out and the card shows the next one', () => {
    const out = archiveOccurrence(s, 'weekly', '2026-06-15T09:00');
    const keys = upcoming(out, 'rules', 20, now).filter((o) => o.taskId === 'weekly').map((o) => o.at);
    expect(keys).toEqual(['2026-06-08T09:00', '2026-06-22T09:00', '2026-06-29T09:00']);
  });
});
