import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { translate } from '../i18n';
import { setSignedInUser } from '../organizer/common';
import { initialState } from '../store/initial';
import type { AppState, Category, Group, JournalEntry, ShareRecord, SmartCard, Task } from '../store/types';
import { alertTitle, buildDesktopAlerts, eventDesktopAlerts, hiddenListIds, myAlertTask, alertScope, type Alert } from './desktop';
import { alertsOf } from './times';

// Wednesday 2026-03-04 12:00 local time.
const NOW = new Date(2026, 2, 4, 12, 0);
const local = (s: string) => {
  const [d, t] = s.split('T');
  const [y, m, dd] = d.split('-').map(Number);
  const [h, mi] = t.split(':').map(Number);
  return new Date(y, m - 1, dd, h, mi).getTime();
};
const en = (key: string, params?: Record<string, string | number>) => translate('en', key, params);

const list = (id: string, extra: Partial<Category> = {}): Category => ({ id, icon: 'list', order: 1, onHome: true, ...extra });
const task = (id: string, extra: Partial<Task> = {}): Task => ({
  id,
  categoryId: 'work',
  text: `Task ${id}`,
  important: false,
  done: false,
  createdAt: '2026-03-01T10:00:00.000Z',
  order: 0,
  due: '2026-03-06T09:30',
  alertKeys: ['at'],
  ...extra,
});
const event = (id: string, extra: Partial<JournalEntry> = {}): JournalEntry => ({
  id,
  folderId: 'calendar-events',
  text: `Event ${id}`,
  createdAt: '2026-03-01T10:00:00.000Z',
  date: '2026-03-06',
  time: '09:30',
  due: '2026-03-06T09:30',
  alertKeys: ['at'],
  ...extra,
});

function state(parts: Partial<AppState> = {}, settings: Record<string, unknown> = {}): AppState {
  const s = initialState();
  return {
    ...s,
    categories: [...s.categories, list('work'), list('quiet', { hidden: true }), list('team', { shareId: 'sh1' }), list('rec', { recurring: true })],
    shares: [{ id: 'sh1', kind: 'list', rootId: 'team', role: 'edit' } as ShareRecord],
    ...parts,
    settings: { ...s.settings, taskAlerts: true, ...settings },
  };
}

const ids = (items: Alert[]) => items.map((a) => a.id.slice(0, a.id.lastIndexOf(':')));

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  setSignedInUser(() => ({ uid: 'me' }));
});
afterEach(() => {
  vi.useRealTimers();
  setSignedInUser(() => null);
});

describe('which reminders enter the list', () => {
  const card: SmartCard = { id: 'card1', categoryId: 'work', name: 'Ada', order: 0, createdAt: '2026-01-01T00:00:00.000Z' };
  const cases: Array<[string, Partial<AppState>, boolean]> = [
    ['a plain task', { tasks: [task('t')] }, true],
    ['a done task', { tasks: [task('t', { done: true })] }, false],
    ['a task with its reminders off', { tasks: [task('t', { alertsOff: true })] }, false],
    ['a task without a due', { tasks: [task('t', { due: undefined })] }, false],
    ['a task whose due does not parse', { tasks: [task('t', { due: '2026-03-06 09:30' })] }, false],
    ['a task whose moment has passed', { tasks: [task('t', { due: '2026-03-04T11:00' })] }, false],
    ['a task in a hidden list', { tasks: [task('t', { categoryId: 'quiet' })] }, false],
    ['a shared-list task whose due another member set', { tasks: [task('t', { categoryId: 'team', dueBy: 'other' })] }, false],
    ['a shared-list task whose due I set', { tasks: [task('t', { categoryId: 'team', dueBy: 'me' })] }, true],
    ['a shared-list task without dueBy', { tasks: [task('t', { categoryId: 'team' })] }, true],
    ['an own-list task whose due another device user set', { tasks: [task('t', { dueBy: 'other' })] }, true],
    ['a single-task share set by another member', { tasks: [task('t', { categoryId: 'team', dueBy: 'other', shareCat: 'team' })] }, true],
    ['a list anchor set by another member', { tasks: [task('t', { categoryId: 'team', dueBy: 'other', listAnchor: true })] }, true],
    [
      'a plain task of a recurring list with an anchor',
      { tasks: [task('anchor', { categoryId: 'rec', listAnchor: true, due: undefined }), task('t', { categoryId: 'rec' })] },
      false,
    ],
    ['a plain task of a recurring list without an anchor', { tasks: [task('t', { categoryId: 'rec' })] }, true],
    ['a card note with a due', { folders: [card], journal: [{ id: 't', folderId: 'card1', crm: true, text: 'Note', due: '2026-03-06T09:30', alertKeys: ['at'] }] }, true],
    ['a card note whose card is gone', { journal: [{ id: 't', folderId: 'card1', crm: true, text: 'Note', due: '2026-03-06T09:30', alertKeys: ['at'] }] }, false],
    ['a calendar event with a due', { journal: [event('t')] }, true],
    ['a calendar event without a due', { journal: [event('t', { due: undefined })] }, false],
    ['a migrated calendar event', { journal: [event('t', { migratedTo: 'ev159-t' })] }, false],
    ['a calendar event skipped for its date', { journal: [event('t', { skipDate: '2026-03-06' })] }, false],
    ['a calendar event skipped for another date', { journal: [event('t', { skipDate: '2026-03-05' })] }, true],
    ['a calendar event with its reminder off', { journal: [event('t', { alertsOff: true })] }, false],
    ['a dated journal record without a date text', { journal: [event('t', { date: undefined })] }, false],
  ];
  it.each(cases)('%s', (_name, parts, inList) => {
    const s = state(parts);
    expect(ids(buildDesktopAlerts(s, hiddenListIds(s), en, true, NOW))).toEqual(inList ? ['t'] : []);
  });

  it('a shared list reached through a shared folder counts as shared, unless the list is kept out of it', () => {
    const folder: Group = { id: 'g1', name: 'F', listIds: ['work'], order: 0, shareId: 'sh2' };
    const shares = [{ id: 'sh2', kind: 'group', rootId: 'g1', role: 'edit' } as ShareRecord];
    const t = task('t', { dueBy: 'other' });
    const viaFolder = state({ groups: [folder], shares, tasks: [t] });
    expect(buildDesktopAlerts(viaFolder, [], en, true, NOW)).toEqual([]);
    const kept = state({ groups: [folder], shares, tasks: [t] });
    kept.categories = kept.categories.map((c) => (c.id === 'work' ? { ...c, notVia: ['g1'] } : c));
    expect(ids(buildDesktopAlerts(kept, [], en, true, NOW))).toEqual(['t']);
    // A share the device no longer holds does not count.
    const gone = state({ tasks: [task('t', { categoryId: 'team', dueBy: 'other' })], shares: [] });
    expect(ids(buildDesktopAlerts(gone, [], en, true, NOW))).toEqual(['t']);
  });

  it('the inbox is never in a share scope', () => {
    const s = state();
    const scope = alertScope(s);
    expect(scope('tasks', { categoryId: 'inbox' })).toBeUndefined();
    expect(scope('tasks', { categoryId: 'team' })).toBe('sh1');
    expect(myAlertTask(scope, task('t', { categoryId: 'team', dueBy: 'other' }), 'other')).toBe(true);
    expect(myAlertTask(scope, task('t', { categoryId: 'team', dueBy: 'other' }), undefined)).toBe(false);
  });

  it.each<[string, { taskAlerts?: boolean }, boolean]>([
    ['the master switch off', { taskAlerts: false }, true],
    ['the master switch absent', { taskAlerts: undefined }, true],
    ['building disabled', {}, false],
  ])('%s gives an empty list', (_n, settings, enabled) => {
    const s = state({ tasks: [task('t')], journal: [event('e')] }, settings);
    expect(buildDesktopAlerts(s, [], en, enabled, NOW)).toEqual([]);
    if (settings.taskAlerts === false) expect(eventDesktopAlerts(s, en, NOW)).toEqual([]);
  });
});

describe('texts of a reminder', () => {
  it('every moment of a task becomes one record with its id, time, title and body', () => {
    const t = task('t1', {
      text: 'Call the bank\nabout the loan',
      due: '2026-03-07T09:05',
      alertKeys: ['day', 'at'],
      alertCustom: ['2026-03-05T03:00'],
    });
    const got = buildDesktopAlerts(state({ tasks: [t] }), [], en, true, NOW);
    const moments = ['2026-03-05T03:00', '2026-03-06T08:00', '2026-03-06T20:00', '2026-03-07T09:05'];
    expect(got).toEqual(
      moments.map((m, i) => ({
        id: `t1:${local(m)}`,
        at: local(m),
        title: 'Call the bank',
        body: i === 3 ? "It's time for this task" : 'Due: 3/7 · 09:05',
      })),
    );
  });

  it('a repeating task reads its first reminder as now and a repeated one with the occurrence', () => {
    const t = task('r', {
      due: '2026-03-05T09:00',
      repeat: { start: '2026-03-05', rules: [{ kind: 'week', every: 1, days: [4], times: ['09:00'] }] },
    });
    const s = state({ tasks: [t] });
    const moments = alertsOf(t, s.settings as never, NOW);
    expect(moments.some((m) => m.kind === 'again')).toBe(true);
    const got = buildDesktopAlerts(s, [], en, true, NOW);
    expect(got).toHaveLength(moments.length);
    got.forEach((a, i) => {
      const m = moments[i];
      expect(a.at).toBe(m.when.getTime());
      if (m.kind === 'again') expect(a.body).toBe(`Not checked off yet: ${m.at!.slice(5, 7).replace(/^0/, '')}/${m.at!.slice(8, 10).replace(/^0/, '')} · 09:00`);
      else expect(a.body).toBe("It's time for this task");
    });
    expect(got[0].body).toBe("It's time for this task");
    expect(got[1].body).toBe('Not checked off yet: 3/5 · 09:00');
  });

  it('calendar events read as reminders, with their own due', () => {
    const e = event('e1', { text: 'Dentist', due: '2027-01-02T10:00', alertKeys: ['day', 'at'] });
    const got = eventDesktopAlerts(state({ journal: [e] }), en, NOW);
    expect(got.map((a) => [a.id, a.title, a.body])).toEqual([
      [`e1:${local('2027-01-01T08:00')}`, 'Dentist', 'Reminder time: 1/2/27 · 10:00'],
      [`e1:${local('2027-01-01T20:00')}`, 'Dentist', 'Reminder time: 1/2/27 · 10:00'],
      [`e1:${local('2027-01-02T10:00')}`, 'Dentist', 'The reminder is now'],
    ]);
  });

  it.each([
    ['he', 'הגיע הזמן למשימה הזו', 'מועד: 7.3 · 09:05', 'הגיע הזמן של התזכורת'],
    ['es', 'Es la hora de esta tarea', 'Vence: 7/3 · 09:05', 'Es la hora del recordatorio'],
    ['zh', '該做這項任務了', '到期：3/7 · 09:05', '提醒時間到了'],
  ])('bodies follow the language (%s)', (lang, now, due, eventNow) => {
    const t = (k: string, p?: Record<string, string | number>) => translate(lang, k, p);
    const s = state({ tasks: [task('t', { due: '2026-03-07T09:05', alertKeys: ['day', 'at'] })], journal: [event('e', { due: '2026-03-07T09:05' })] });
    const got = buildDesktopAlerts(s, [], t, true, NOW, lang);
    expect(got.map((a) => a.body)).toEqual([due, due, now, eventNow]);
  });

  it.each([
    ['a short line', 'Buy milk', 'Buy milk'],
    ['only the first line', 'First\nSecond', 'First'],
    ['an empty text', '', ''],
    ['a long line cut to 80 units', 'x'.repeat(100), 'x'.repeat(80)],
    ['an emoji across the cut kept whole or left out', 'x'.repeat(79) + '😀tail', 'x'.repeat(79)],
    ['an emoji ending at the cut kept', 'x'.repeat(78) + '😀tail', 'x'.repeat(78) + '😀'],
    ['a lone high surrogate replaced', 'a\ud800b', 'a\ufffdb'],
    ['a lone low surrogate replaced', 'a\udc00b\ud83d', 'a\ufffdb\ufffd'],
    ['a pair kept inside the line', 'a😀b', 'a😀b'],
  ])('title: %s', (_n, text, title) => {
    expect(alertTitle(text)).toBe(title);
    // The record must survive a strict JSON peer: no lone surrogate escape.
    expect(JSON.stringify(alertTitle(text))).not.toMatch(/\\ud[89ab]/i);
  });
});

describe('order and the cut to 200', () => {
  // 250 tasks, one moment each, one minute apart, listed latest first.
  const many = () =>
    Array.from({ length: 250 }, (_, i) => {
      const m = new Date(2026, 2, 5, 8, 0 + (249 - i));
      const due = `2026-03-05T${String(m.getHours()).padStart(2, '0')}:${String(m.getMinutes()).padStart(2, '0')}`;
      return task(`t${249 - i}`, { due });
    });

  it('keeps the 200 earliest, sorted by time', () => {
    const got = buildDesktopAlerts(state({ tasks: many() }), [], en, true, NOW);
    expect(got).toHaveLength(200);
    expect(ids(got)).toEqual(Array.from({ length: 200 }, (_, i) => `t${i}`));
    for (let i = 1; i < got.length; i++) expect(got[i].at).toBeGreaterThan(got[i - 1].at);
  });

  it('once the earliest has passed, the next one moves in', () => {
    const later = new Date(2026, 2, 5, 8, 0, 10);
    const got = buildDesktopAlerts(state({ tasks: many() }), [], en, true, later);
    expect(ids(got)[0]).toBe('t1');
    expect(ids(got)[199]).toBe('t200');
  });

  it('at the same millisecond tasks come first, then card notes, then events', () => {
    const card: SmartCard = { id: 'card1', categoryId: 'work', name: 'Ada', order: 0, createdAt: '2026-01-01T00:00:00.000Z' };
    const s = state({
      folders: [card],
      journal: [event('ev'), { id: 'note', folderId: 'card1', crm: true, text: 'N', due: '2026-03-06T09:30', alertKeys: ['at'] }],
      tasks: [task('late', { due: '2026-03-06T10:00' }), task('a'), task('b')],
    });
    expect(ids(buildDesktopAlerts(s, [], en, true, NOW))).toEqual(['a', 'b', 'note', 'ev', 'late']);
  });
});
