// Calendar events: dated notes in the journal collection. New calendar entries
// are reminder tasks; events stay only when shared, skipped or past, and a
// future event is turned into an inbox task once. Every operation is a pure
// function of the state document and changes only records that are events.

import { byId, cutText, nowIso, signedInUser } from '../organizer/common';
import { CALENDAR_EVENTS } from '../organizer/journal';
import { parseDue, stamp } from '../reminders/stamps';
import { INBOX_ID } from '../store/initial';
import type { AppState, Category, DueStamp, JournalEntry, Task, TrashEntry } from '../store/types';

export const CAL_EVENTS = CALENDAR_EVENTS;
/** Prefix of the id of the task an event became. */
export const EV159 = 'ev159-';
export const DEFAULT_EVENT_TIME = '09:00';
export const WRAP_NAME_CHARS = 80;
export const MAX_EVENT_CUSTOM = 3;

export interface CalendarEvent extends JournalEntry {
  folderId: typeof CALENDAR_EVENTS;
  date: string;
  time?: string;
  skipDate?: string;
  evShare?: string;
  migratedTo?: string;
}

const REMINDER_FIELDS = ['due', 'alertKeys', 'alertCustom', 'alertsOff', 'alertAck', 'alertSnooze'] as const;

export function isEvent(r: JournalEntry | null | undefined): r is CalendarEvent {
  return !!r && r.folderId === CALENDAR_EVENTS && typeof r.date === 'string';
}

const live = (e: JournalEntry): e is CalendarEvent => isEvent(e) && !e.migratedTo;
const timeText = (e: CalendarEvent) => (typeof e.time === 'string' ? e.time : '');

/** Events not migrated, by day and time (an event without time first on its day), then by creation. */
export function allEvents(s: AppState): CalendarEvent[] {
  return s.journal
    .filter(live)
    .map((e, i) => ({ e, i }))
    .sort((a, b) => {
      const ka = a.e.date + timeText(a.e);
      const kb = b.e.date + timeText(b.e);
      if (ka !== kb) return ka < kb ? -1 : 1;
      const ca = a.e.createdAt ?? '';
      const cb = b.e.createdAt ?? '';
      if (ca !== cb) return ca < cb ? -1 : 1;
      return a.i - b.i;
    })
    .map((x) => x.e);
}

export function eventsOn(s: AppState, day: string): CalendarEvent[] {
  return allEvents(s).filter((e) => e.date === day);
}

/** Replaces one event through `fn`; any other record, or an unknown id, leaves the state as it is. */
function withEvent(s: AppState, id: string, fn: (e: CalendarEvent) => CalendarEvent | null): AppState {
  const i = s.journal.findIndex((j) => j.id === id);
  if (i < 0) return s;
  const e = s.journal[i];
  if (!isEvent(e)) return s;
  const next = fn(e);
  if (!next || next === e) return s;
  const journal = s.journal.slice();
  journal[i] = next;
  return { ...s, journal };
}

function without<T extends object>(rec: T, keys: readonly string[]): T {
  const out = { ...rec } as Record<string, unknown>;
  for (const k of keys) delete out[k];
  return out as T;
}

export function addEvent(s: AppState, id: string, date: string, text: string, time?: string, now: number = Date.now()): AppState {
  if (s.journal.some((j) => j.id === id)) return s;
  const e: CalendarEvent = { id, folderId: CALENDAR_EVENTS, text: String(text ?? '').trim(), createdAt: nowIso(now), date };
  if (time) e.time = time;
  return { ...s, journal: [...s.journal, e] };
}

export function updateEvent(s: AppState, id: string, text: string, now: number = Date.now()): AppState {
  return withEvent(s, id, (e) => ({ ...e, text: String(text ?? '').trim(), updatedAt: nowIso(now) }));
}

export function hasEventAlert(e: JournalEntry): boolean {
  return !!e.due && !e.alertsOff;
}

/** The event's reminder time, else its day at its time or 09:00. */
export function eventDue(e: CalendarEvent): DueStamp {
  if (e.due) return e.due;
  return `${e.date}T${e.time || DEFAULT_EVENT_TIME}`;
}

/**
 * Sets the reminder and moves the event to the reminder's day and time. A due
 * that is not a valid "YYYY-MM-DDTHH:MM" stamp changes nothing, since it would
 * give the event a broken day.
 */
export function setEventAlert(
  s: AppState,
  id: string,
  due: DueStamp,
  keys: readonly string[],
  custom?: readonly unknown[] | null,
  now: number = Date.now(),
): AppState {
  if (!parseDue(due)) return s;
  return withEvent(s, id, (e) => {
    const next = without(e, ['alertsOff', 'alertAck', 'alertSnooze', 'alertCustom']);
    next.due = due;
    next.alertKeys = [...keys];
    next.date = due.slice(0, 10);
    next.time = due.slice(11, 16);
    const c = (custom ?? []).slice(0, MAX_EVENT_CUSTOM);
    if (c.length > 0) next.alertCustom = c;
    next.updatedAt = nowIso(now);
    return next;
  });
}

export function removeEventAlert(s: AppState, id: string, now: number = Date.now()): AppState {
  return withEvent(s, id, (e) => ({ ...without(e, REMINDER_FIELDS), updatedAt: nowIso(now) }));
}

export function isEventSkipped(e: JournalEntry): boolean {
  return typeof e.skipDate === 'string' && e.skipDate !== '' && e.skipDate === e.date;
}

export function skipEvent(s: AppState, id: string, now: number = Date.now()): AppState {
  return withEvent(s, id, (e) => ({ ...e, skipDate: e.date, updatedAt: nowIso(now) }));
}

export function unskipEvent(s: AppState, id: string, now: number = Date.now()): AppState {
  return withEvent(s, id, (e) => ({ ...without(e, ['skipDate']), updatedAt: nowIso(now) }));
}

const isWrapperOf = (c: Category, listId: string) => c.id === listId && c.hidden === true && typeof c.taskShare === 'string';

/** Adds the hidden list an event is shared through and points the event at it. */
export function wrapEventForShare(s: AppState, eventId: string, listId: string, name: string): AppState {
  if (!isEvent(byId(s.journal, eventId)) || !listId) return s;
  let categories = s.categories;
  if (!categories.some((c) => c.id === listId)) {
    const order = categories.reduce((m, c) => (typeof c.order === 'number' && c.order > m ? c.order : m), -Infinity);
    const wrapper: Category = {
      id: listId,
      name: cutText(String(name ?? ''), WRAP_NAME_CHARS),
      icon: 'location-outline',
      onHome: false,
      hidden: true,
      taskShare: eventId,
      order: (Number.isFinite(order) ? order : 0) + 1,
    };
    categories = [...categories, wrapper];
  }
  const next = withEvent({ ...s, categories }, eventId, (e) => (e.evShare === listId ? e : { ...e, evShare: listId }));
  return next.categories === s.categories && next.journal === s.journal ? s : next;
}

/**
 * Removes an event's wrapper list and every event's link to it. Only a hidden
 * list made for sharing an event is removed, so a wrong id cannot take an
 * ordinary list with it.
 */
export function unwrapEvent(s: AppState, listId: string): AppState {
  const categories = s.categories.filter((c) => !isWrapperOf(c, listId));
  let changed = categories.length !== s.categories.length;
  const journal = s.journal.map((j) => {
    if (!isEvent(j) || j.evShare !== listId) return j;
    changed = true;
    return without(j, ['evShare']);
  });
  return changed ? { ...s, categories, journal } : s;
}

/** Which share a wrapper list belongs to; shares are wired in by their own module. */
export type EventShareOf = (s: AppState, listId: string) => string | undefined;

const defaultShareOf: EventShareOf = (s, listId) => {
  const list = byId(s.categories, listId);
  const id = list?.shareId;
  return typeof id === 'string' && id !== '' && (s.shares ?? []).some((r) => r.id === id) ? id : undefined;
};
let shareOf: EventShareOf = defaultShareOf;

/** The share layer tells the events which share holds a wrapper list; null restores the default. */
export function setEventShareOf(fn: EventShareOf | null): void {
  shareOf = fn ?? defaultShareOf;
}

/** Events whose wrapper list belongs to a share the user holds. */
export function sharedEvents(s: AppState): CalendarEvent[] {
  return allEvents(s).filter((e) => typeof e.evShare === 'string' && e.evShare !== '' && shareOf(s, e.evShare) !== undefined);
}

function inboxOf(s: AppState): Category | undefined {
  return s.categories.find((c) => c.isInbox === true) ?? byId(s.categories, INBOX_ID);
}

function toMigrate(s: AppState, now: Date): CalendarEvent[] {
  const at = stamp(now);
  return s.journal.filter(
    (e): e is CalendarEvent => live(e) && !e.evShare && !isEventSkipped(e) && eventDue(e) > at,
  );
}

export function needsEventMigration(s: AppState, now: Date = new Date()): boolean {
  return !!inboxOf(s) && toMigrate(s, now).length > 0;
}

function trashedTaskIds(trash: readonly TrashEntry[]): Set<string> {
  const ids = new Set<string>();
  const add = (tasks: unknown) => {
    if (Array.isArray(tasks)) for (const t of tasks) if (t && typeof (t as Task).id === 'string') ids.add((t as Task).id);
  };
  const addBundles = (lists: unknown) => {
    if (Array.isArray(lists)) for (const b of lists) add((b as { tasks?: unknown })?.tasks);
  };
  for (const e of trash) {
    add(e.tasks);
    add(e.list?.tasks);
    add(e.folder?.tasks);
    addBundles(e.groupLists);
    addBundles(e.coreBundle?.lists);
  }
  return ids;
}

const customOf = (e: JournalEntry): unknown[] | undefined =>
  Array.isArray(e.alertCustom) && e.alertCustom.length > 0 ? (e.alertCustom as unknown[]).slice(0, MAX_EVENT_CUSTOM) : undefined;

/** Turns every future event that is neither shared nor skipped into an inbox task, once. */
export function migrateEvents159(s: AppState, defaultKeys: readonly string[], now: Date = new Date()): AppState {
  const inbox = inboxOf(s);
  if (!inbox) return s;
  const events = toMigrate(s, now);
  if (events.length === 0) return s;

  const used = new Set(s.tasks.map((t) => t.id));
  for (const id of trashedTaskIds(s.trash)) used.add(id);
  let order = 0;
  let first = true;
  for (const t of s.tasks) {
    if (t.categoryId !== inbox.id || t.done || t.folderId) continue;
    if (typeof t.order !== 'number' || !Number.isFinite(t.order)) continue;
    if (first || t.order < order) order = t.order;
    first = false;
  }

  const iso = nowIso(now.getTime());
  const user = signedInUser();
  const added: Task[] = [];
  const marks = new Map<string, string>();
  for (const e of events) {
    const taskId = EV159 + e.id;
    marks.set(e.id, taskId);
    if (used.has(taskId)) continue;
    used.add(taskId);
    order -= 1;
    const task: Task = {
      id: taskId,
      categoryId: inbox.id,
      text: String(e.text ?? '').trim() || '…',
      important: false,
      done: false,
      createdAt: e.createdAt || iso,
      editedAt: iso,
      order,
      due: eventDue(e),
      alertKeys: Array.isArray(e.alertKeys) || typeof e.alertKeys === 'string' ? (e.alertKeys as Task['alertKeys']) : [...defaultKeys],
    };
    const custom = customOf(e);
    if (custom) task.alertCustom = custom;
    if (e.alertsOff) task.alertsOff = true;
    if (user?.uid) {
      task.dueBy = user.uid;
      task.createdBy = user.uid;
    }
    added.push(task);
  }
  const journal = s.journal.map((j) => (marks.has(j.id) ? { ...j, migratedTo: marks.get(j.id), updatedAt: iso } : j));
  return { ...s, tasks: added.length ? [...s.tasks, ...added] : s.tasks, journal };
}

/** The task form the reminder engine reads for an event. */
export function eventAlertTask(e: CalendarEvent | JournalEntry): Task {
  const t: Task = {
    id: e.id,
    categoryId: CALENDAR_EVENTS,
    text: e.text ?? '',
    important: false,
    done: false,
    createdAt: e.createdAt ?? '',
    order: 0,
    due: e.due,
  };
  if (e.alertKeys !== undefined) t.alertKeys = e.alertKeys as Task['alertKeys'];
  if (e.alertCustom !== undefined) t.alertCustom = e.alertCustom as unknown[];
  if (e.alertsOff !== undefined) t.alertsOff = e.alertsOff as boolean;
  return t;
}
