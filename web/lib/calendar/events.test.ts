import { afterEach, describe, expect, it } from 'vitest';
import { setSignedInUser } from '../organizer/common';
import { list, state, task } from '../organizer/fixture';
import { INBOX_ID } from '../store/initial';
import type { AppState, JournalEntry } from '../store/types';
import { trashEvent, trashTasks } from '../trash/index';
import {
  addEvent, allEvents, CAL_EVENTS, eventAlertTask, eventDue, eventsOn, hasEventAlert, isEvent, isEventSkipped,
  migrateEvents159, needsEventMigration, removeEventAlert, setEventAlert, setEventShareOf, sharedEvents, skipEvent,
  unskipEvent, unwrapEvent, updateEvent, wrapEventForShare, type CalendarEvent,
} from './events';

const NOW = new Date(2026, 4, 3, 12, 0); // 2026-05-03 12:00 local
const T = NOW.getTime();
const ev = (id: string, date: string, extra: Partial<CalendarEvent> = {}): CalendarEvent => ({
  id, folderId: CAL_EVENTS, text: id, createdAt: '2026-01-01T00:00:00.000Z', date, ...extra,
});
const withJournal = (...journal: JournalEntry[]) => state({ journal });
const one = (s: AppState, id: string) => s.journal.find((j) => j.id === id) as CalendarEvent;

afterEach(() => {
  setSignedInUser(() => null);
  setEventShareOf(null);
});

describe('reading events', () => {
  it.each([
    ['an event', ev('a', '2026-05-04'), true],
    ['the folder without a date text', { id: 'b', folderId: CAL_EVENTS, text: 'x', date: 20260504 }, false],
    ['a diary page with a date', { id: 'c', folderId: 'my-journal', date: '2026-05-04' }, false],
  ])('%s', (_n, rec, yes) => expect(isEvent(rec as JournalEntry)).toBe(yes));

  it('sorts by day and time, timeless first, then creation, and leaves migrated ones out', () => {
    const s = withJournal(
      ev('late', '2026-05-04', { time: '18:00' }),
      ev('second', '2026-05-04', { createdAt: '2026-02-01T00:00:00.000Z' }),
      ev('first', '2026-05-04', { createdAt: '2026-01-01T00:00:00.000Z' }),
      ev('early', '2026-05-04', { time: '07:30' }),
      ev('before', '2026-05-02', { time: '23:00' }),
      ev('gone', '2026-05-04', { migratedTo: 'ev159-gone' }),
      { id: 'page', folderId: 'my-journal', text: 'diary', date: '2026-05-04' },
    );
    expect(allEvents(s).map((e) => e.id)).toEqual(['before', 'first', 'second', 'early', 'late']);
    expect(eventsOn(s, '2026-05-04').map((e) => e.id)).toEqual(['first', 'second', 'early', 'late']);
  });

  it.each([
    [{ date: '2026-05-04' }, '2026-05-04T09:00'],
    [{ date: '2026-05-04', time: '14:15' }, '2026-05-04T14:15'],
    [{ date: '2026-05-04', time: '14:15', due: '2026-05-03T08:00' }, '2026-05-03T08:00'],
  ])('reminder time of %o is %s', (fields, due) => {
    expect(eventDue(ev('a', fields.date, fields))).toBe(due);
  });
});

describe('changing events', () => {
  it('adds a trimmed event and edits its text, and touches no other record', () => {
    let s = addEvent(state(), 'e1', '2026-05-04', '  Dentist \n', '10:00', T);
    expect(one(s, 'e1')).toEqual({ id: 'e1', folderId: CAL_EVENTS, text: 'Dentist', createdAt: NOW.toISOString(), date: '2026-05-04', time: '10:00' });
    expect(addEvent(s, 'e1', '2026-05-05', 'again', undefined, T)).toBe(s);
    s = updateEvent(s, 'e1', ' Dentist at 10 ', T + 1000);
    expect(one(s, 'e1')).toMatchObject({ text: 'Dentist at 10', updatedAt: new Date(T + 1000).toISOString() });
    const page = withJournal({ id: 'p', folderId: 'my-journal', text: 'keep', date: '2026-05-04' });
    for (const op of [
      (x: AppState) => updateEvent(x, 'p', 'lost'),
      (x: AppState) => setEventAlert(x, 'p', '2026-05-04T10:00', ['at']),
      (x: AppState) => removeEventAlert(x, 'p'),
      (x: AppState) => skipEvent(x, 'p'),
      (x: AppState) => wrapEventForShare(x, 'p', 'w1', 'name'),
      (x: AppState) => updateEvent(x, 'nobody', 'lost'),
    ])
      expect(op(page)).toBe(page);
  });

  it('setting a reminder on another day moves the event there and clears the old answers', () => {
    const s0 = withJournal(ev('a', '2026-05-04', { time: '10:00', alertsOff: true, alertAck: 'x', alertSnooze: { until: 1 }, alertCustom: [1] }));
    const s = setEventAlert(s0, 'a', '2026-06-10T16:45', ['at', 'hour'], [{ m: 5 }, { m: 6 }, { m: 7 }, { m: 8 }], T);
    const e = one(s, 'a');
    expect(e).toMatchObject({ date: '2026-06-10', time: '16:45', due: '2026-06-10T16:45', alertKeys: ['at', 'hour'], alertCustom: [{ m: 5 }, { m: 6 }, { m: 7 }] });
    expect(e).not.toHaveProperty('alertsOff');
    expect(e).not.toHaveProperty('alertAck');
    expect(e).not.toHaveProperty('alertSnooze');
    expect(hasEventAlert(e)).toBe(true);
    expect(one(setEventAlert(s, 'a', '2026-06-10T16:45', ['at'], [], T), 'a')).not.toHaveProperty('alertCustom');
    const off = removeEventAlert(s, 'a', T);
    for (const f of ['due', 'alertKeys', 'alertCustom', 'alertsOff', 'alertAck', 'alertSnooze']) expect(one(off, 'a')).not.toHaveProperty(f);
    expect(one(off, 'a')).toMatchObject({ date: '2026-06-10', time: '16:45', updatedAt: NOW.toISOString() });
  });

  it.each(['2026-06-10', '2026-13-01T10:00', '2026-06-10T25:00', '', 'x'])('refuses the malformed reminder time %j', (due) => {
    const s = withJournal(ev('a', '2026-05-04'));
    expect(setEventAlert(s, 'a', due, ['at'])).toBe(s);
  });

  it('skips and unskips an event for its day only', () => {
    const s = skipEvent(withJournal(ev('a', '2026-05-04')), 'a', T);
    expect(isEventSkipped(one(s, 'a'))).toBe(true);
    // Moved to another day, the skip no longer holds.
    expect(isEventSkipped({ ...one(s, 'a'), date: '2026-05-05' })).toBe(false);
    expect(one(unskipEvent(s, 'a', T), 'a')).not.toHaveProperty('skipDate');
  });

  it('wraps an event in a hidden list for sharing and unwraps it', () => {
    const s0 = state({ categories: [list('l1', { order: 7 })], journal: [ev('a', '2026-05-04'), ev('b', '2026-05-05')] });
    const long = 'n'.repeat(100);
    const s1 = wrapEventForShare(s0, 'a', 'w1', long);
    expect(s1.categories.find((c) => c.id === 'w1')).toEqual({
      id: 'w1', name: 'n'.repeat(80), icon: 'location-outline', onHome: false, hidden: true, taskShare: 'a', order: 8,
    });
    expect(one(s1, 'a').evShare).toBe('w1');
    // A second event through the same list adds no second list.
    const s2 = wrapEventForShare(s1, 'b', 'w1', 'other');
    expect(s2.categories.filter((c) => c.id === 'w1')).toHaveLength(1);
    const s3 = unwrapEvent(s2, 'w1');
    expect(s3.categories.some((c) => c.id === 'w1')).toBe(false);
    expect(s3.journal.some((j) => 'evShare' in j)).toBe(false);
    // An ordinary list is never taken for a wrapper.
    expect(unwrapEvent(s0, 'l1')).toBe(s0);
  });

  it('lists as shared only the events whose wrapper belongs to a held share', () => {
    let s = state({ journal: [ev('a', '2026-05-04'), ev('b', '2026-05-04')] });
    s = wrapEventForShare(wrapEventForShare(s, 'a', 'w1', 'A'), 'b', 'w2', 'B');
    s = { ...s, categories: s.categories.map((c) => (c.id === 'w1' ? { ...c, shareId: 'sh1' } : c)), shares: [{ id: 'sh1' } as never] };
    expect(sharedEvents(s).map((e) => e.id)).toEqual(['a']);
    setEventShareOf((_s, listId) => (listId === 'w2' ? 'x' : undefined));
    expect(sharedEvents(s).map((e) => e.id)).toEqual(['b']);
  });

  it('gives the reminder engine the task form of an event', () => {
    const e = ev('a', '2026-05-04', { due: '2026-05-04T10:00', alertKeys: ['at'], alertCustom: [1], alertsOff: true, alertAck: 'z' });
    expect(eventAlertTask(e)).toEqual({
      id: 'a', categoryId: CAL_EVENTS, text: 'a', important: false, done: false, createdAt: e.createdAt, order: 0,
      due: '2026-05-04T10:00', alertKeys: ['at'], alertCustom: [1], alertsOff: true,
    });
  });
});

describe('turning future events into inbox tasks', () => {
  const KEYS = ['day', 'at'];

  it('makes a timeless event of tomorrow an inbox task at 09:00 with the default keys, below the open inbox tasks', () => {
    const s0 = state({
      tasks: [task('t1', INBOX_ID, { order: -2 }), task('t2', INBOX_ID, { order: -9, done: true }), task('t3', INBOX_ID, { order: -20, folderId: 'card' })],
      journal: [ev('a', '2026-05-04', { text: '  Call mum  ' }), ev('b', '2026-05-05', { text: '   ' })],
    });
    expect(needsEventMigration(s0, NOW)).toBe(true);
    const s = migrateEvents159(s0, KEYS, NOW);
    const made = s.tasks.filter((t) => t.id.startsWith('ev159-'));
    expect(made).toEqual([
      {
        id: 'ev159-a', categoryId: INBOX_ID, text: 'Call mum', important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z',
        editedAt: NOW.toISOString(), order: -3, due: '2026-05-04T09:00', alertKeys: KEYS,
      },
      expect.objectContaining({ id: 'ev159-b', text: '…', order: -4 }),
    ]);
    expect(one(s, 'a')).toMatchObject({ migratedTo: 'ev159-a', updatedAt: NOW.toISOString() });
    expect(allEvents(s)).toEqual([]);
    expect(s.journal).toHaveLength(2);
    expect(needsEventMigration(s, NOW)).toBe(false);
    expect(migrateEvents159(s, KEYS, NOW)).toBe(s);
  });

  it('carries the event\'s own reminder and the signed-in user', () => {
    setSignedInUser(() => ({ uid: 'u1' }));
    const s = migrateEvents159(
      withJournal(ev('a', '2026-05-03', { due: '2026-05-03T12:30', alertKeys: ['hour'], alertCustom: [1, 2, 3, 4], alertsOff: true, createdAt: '' })),
      KEYS,
      NOW,
    );
    expect(s.tasks.find((t) => t.id === 'ev159-a')).toMatchObject({
      due: '2026-05-03T12:30', alertKeys: ['hour'], alertCustom: [1, 2, 3], alertsOff: true, dueBy: 'u1', createdBy: 'u1', createdAt: NOW.toISOString(), order: -1,
    });
  });

  it('marks an event whose task exists or lies in the trash, and makes no second task', () => {
    const base = state({ tasks: [task('ev159-a', INBOX_ID), task('ev159-b', INBOX_ID)], journal: [ev('a', '2026-05-04'), ev('b', '2026-05-04')] });
    const trashed = trashTasks(base, ['ev159-b'], 'x', { now: T });
    const s = migrateEvents159(trashed, KEYS, NOW);
    expect(s.tasks.map((t) => t.id)).toEqual(['ev159-a']);
    expect(s.journal.map((j) => j.migratedTo)).toEqual(['ev159-a', 'ev159-b']);
  });

  const cases: [string, CalendarEvent][] = [
    ['a shared event', ev('a', '2026-05-04', { evShare: 'w1', due: '2026-05-04T10:00' })],
    ['a skipped event', ev('a', '2026-05-04', { skipDate: '2026-05-04', due: '2026-05-04T10:00' })],
    ['a past event', ev('a', '2026-05-03', { time: '11:59' })],
    ['an event due this very minute', ev('a', '2026-05-03', { time: '12:00' })],
    ['a migrated event', ev('a', '2026-05-04', { migratedTo: 'ev159-a' })],
  ];
  it.each(cases)('leaves %s as it is, with its own reminder', (_n, e) => {
    const s = withJournal(e);
    expect(needsEventMigration(s, NOW)).toBe(false);
    expect(migrateEvents159(s, KEYS, NOW)).toBe(s);
  });

  it('does nothing without an inbox', () => {
    const s = { ...withJournal(ev('a', '2026-05-04')), categories: [] };
    expect(needsEventMigration(s, NOW)).toBe(false);
    expect(migrateEvents159(s, KEYS, NOW)).toBe(s);
  });

  it('a trashed event stays in the trash and is not migrated', () => {
    const s = trashEvent(withJournal(ev('a', '2026-05-04')), 'a', { now: T });
    expect(migrateEvents159(s, KEYS, NOW)).toBe(s);
  });
});
