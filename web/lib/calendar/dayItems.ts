// What one calendar day holds: task reminders with their open, skipped and
// past occurrences, recurring-list occurrences and the remaining events, and
// the per-day actions on them.
import { byId } from '../organizer/common';
import { passSuppressed } from '../organizer/tasks';
import { deleteOccurrence, skipOccurrence } from '../reminders/answers';
import { type Repetition, upcoming } from '../reminders/repeat';
import { addDaysToDay, dayStr, stamp } from '../reminders/stamps';
import { INBOX_ID } from '../store/initial';
import type { AppState, Category, Task } from '../store/types';
import { type CalendarEvent, eventsOn, isEventSkipped } from './events';

export interface CalendarShow {
  lists: boolean;
  tasks: boolean;
  events: boolean;
}

export interface DayContent {
  lists: { task: Task; list: Category }[];
  events: CalendarEvent[];
  tasks: Task[];
  passed: Set<string>;
}

export type CellKind = 'list' | 'event' | 'task' | 'rule';
export interface CellItem {
  kind: CellKind;
  id: string;
  label: string;
  time: string;
  passed: boolean;
  task?: Task;
  list?: Category;
  event?: CalendarEvent;
}

/** How far past the later of today and the viewed day occurrences are computed. */
export const AHEAD_DAYS = 92;
const MAX_STEPS = 20_000;

export function calendarShow(s: AppState): CalendarShow {
  const c = (s.settings as { calendarShow?: Partial<CalendarShow> }).calendarShow ?? {};
  return { lists: c.lists !== false, tasks: c.tasks !== false, events: c.events !== false };
}

/** Before now; a day text is passed when it is before today. */
export function isPassed(x: string, now: Date = new Date()): boolean {
  return x.length <= 10 ? x < dayStr(now) : x < stamp(now);
}

export const passedKey = (kind: string, id: string) => `${kind}:${id}`;

const repOf = (t: Task) => t.repeat as unknown as Repetition | undefined;
const running = (r: Repetition | undefined): r is Repetition => !!r && !r.frozen && !r.ended;
const markOf = (t: Task, st: string) => (t.occ && Object.prototype.hasOwnProperty.call(t.occ, st) ? t.occ[st] : undefined);

// Occurrences of a repeating task by day, kept per task object (a changed task is a new object).
interface OccCache {
  today: string;
  until: string;
  byDay: Map<string, string[]>;
}
const occCache = new WeakMap<Task, OccCache>();

function occurrencesByDay(task: Task, day: string, today: string): Map<string, string[]> {
  const hit = occCache.get(task);
  if (hit && hit.today === today && day <= hit.until) return hit.byDay;
  const until = addDaysToDay(day > today ? day : today, AHEAD_DAYS);
  const byDay = new Map<string, string[]>();
  for (const st of upcoming(repOf(task)!, task.due, MAX_STEPS, undefined, `${until}T23:59`)) {
    const d = st.slice(0, 10);
    const list = byDay.get(d);
    if (list) list.push(st);
    else byDay.set(d, [st]);
  }
  occCache.set(task, { today, until, byDay });
  return byDay;
}

/** Open occurrences of the day (marked ones left out; before today only the current due). */
export function calendarTimesOn(_s: AppState, task: Task, day: string, now: Date = new Date()): string[] {
  if (!task.due || task.done) return [];
  const rep = repOf(task);
  if (!running(rep)) return task.due.slice(0, 10) === day ? [task.due] : [];
  if (day < task.due.slice(0, 10)) return [];
  const today = dayStr(now);
  const all = occurrencesByDay(task, day, today).get(day) ?? [];
  return all.filter((st) => !markOf(task, st) && (st.slice(0, 10) >= today || st === task.due));
}

/** Logged occurrences of that day that lie before now. */
export function calendarHistoryOn(_s: AppState, task: Task, day: string, now: Date = new Date()): string[] {
  const log = repOf(task)?.log;
  if (!log) return [];
  const ns = stamp(now);
  return log.filter((e) => e.at.slice(0, 10) === day && e.at < ns).map((e) => e.at);
}

export function skippedTimesOn(task: Task, day: string): string[] {
  if (!task.occ) return [];
  return Object.keys(task.occ)
    .filter((st) => st.slice(0, 10) === day && task.occ![st] === 'skipped')
    .sort();
}

/** Occurrences of the day that can still be answered. */
export function openTimesOn(s: AppState, task: Task, day: string, now: Date = new Date()): string[] {
  if (task.done || !task.due) return [];
  if (running(repOf(task))) return calendarTimesOn(s, task, day, now).filter((st) => st >= task.due! && !markOf(task, st));
  return task.due.slice(0, 10) === day && !markOf(task, task.due) ? [task.due] : [];
}

// The tasks a calendar can show, once per document: one-time tasks by the days they touch,
// repeating ones apart (their days are computed per day from the cached occurrences).
interface TaskIndex {
  byDay: Map<string, { task: Task; list: Category }[]>;
  repeating: { task: Task; list: Category }[];
}
const indexCache = new WeakMap<Task[], { categories: Category[]; index: TaskIndex }>();

function taskIndex(s: AppState): TaskIndex {
  const hit = indexCache.get(s.tasks);
  if (hit && hit.categories === s.categories) return hit.index;
  const lists = new Map(s.categories.map((l) => [l.id, l]));
  const anchors = new Map<string, Task>();
  for (const t of s.tasks) if (t.listAnchor && !repOf(t)?.ended && !anchors.has(t.categoryId)) anchors.set(t.categoryId, t);
  const index: TaskIndex = { byDay: new Map(), repeating: [] };
  const put = (day: string, e: { task: Task; list: Category }) => {
    const at = index.byDay.get(day);
    if (!at) index.byDay.set(day, [e]);
    else if (at[at.length - 1] !== e) at.push(e);
  };
  for (const t of s.tasks) {
    const rep = repOf(t);
    if (!t.due && !rep?.log?.length) continue;
    if (t.archivedAt) continue;
    const list = lists.get(t.categoryId);
    if (!list || (list.hidden && !(t.categoryId === INBOX_ID || list.isInbox))) continue;
    if (t.listAnchor) {
      if (anchors.get(t.categoryId) !== t && !t.done) continue;
    } else if (!t.shareCat && list.recurring && anchors.has(t.categoryId)) continue;
    const e = { task: t, list };
    if (rep) {
      index.repeating.push(e);
      continue;
    }
    if (t.due) put(t.due.slice(0, 10), e);
    for (const st of Object.keys(t.occ ?? {})) put(st.slice(0, 10), e);
  }
  indexCache.set(s.tasks, { categories: s.categories, index });
  return index;
}

function stampsOn(s: AppState, t: Task, day: string, now: Date): string[] {
  const set = new Set<string>(calendarTimesOn(s, t, day, now));
  for (const st of calendarHistoryOn(s, t, day, now)) set.add(st);
  if (t.done && t.due && !running(repOf(t)) && t.due.slice(0, 10) === day && isPassed(t.due, now)) set.add(t.due);
  for (const st of skippedTimesOn(t, day)) set.add(st);
  return [...set].sort();
}

const byDue = (a: Task, b: Task) => ((a.due ?? '') < (b.due ?? '') ? -1 : (a.due ?? '') > (b.due ?? '') ? 1 : 0);

export function dayItems(s: AppState, day: string, now: Date = new Date()): DayContent {
  const show = calendarShow(s);
  const passed = new Set<string>();
  const events: CalendarEvent[] = [];
  if (show.tasks) {
    const ns = stamp(now);
    for (const e of eventsOn(s, day)) {
      events.push(e);
      const at = typeof e.time === 'string' ? `${e.date}T${e.time}` : e.date;
      if (isEventSkipped(e) || (at.length <= 10 ? at < dayStr(now) : at < ns)) passed.add(passedKey('event', e.id));
    }
  }
  const lists: DayContent['lists'] = [];
  const tasks: Task[] = [];
  const index = taskIndex(s);
  for (const { task: t, list } of [...(index.byDay.get(day) ?? []), ...index.repeating]) {
    if (t.listAnchor ? !show.lists : !show.tasks) continue;
    const stamps = stampsOn(s, t, day, now);
    if (!stamps.length) continue;
    const skipped = new Set(skippedTimesOn(t, day));
    const item = { ...t, due: stamps[0] };
    if (stamps.every((st) => skipped.has(st) || isPassed(st, now))) passed.add(passedKey(t.listAnchor ? 'list' : 'task', t.id));
    if (t.listAnchor) lists.push({ task: item, list });
    else tasks.push(item);
  }
  lists.sort((a, b) => byDue(a.task, b.task));
  tasks.sort(byDue);
  return { lists, events, tasks, passed };
}

export const dayCount = (c: DayContent) => c.lists.length + c.events.length + c.tasks.length;

const timeOf = (due: string | undefined) => (due && due.length >= 16 ? due.slice(11, 16) : '');
const firstLine = (text: unknown) => (typeof text === 'string' ? text.split('\n')[0] : '');

/** Items for cells and day lists, sorted by time; items without time last. */
export function cellItems(c: DayContent, listName: (l: Category) => string): CellItem[] {
  const out: CellItem[] = [];
  for (const { task, list } of c.lists)
    out.push({ kind: 'list', id: task.id, label: listName(list), time: timeOf(task.due), passed: c.passed.has(passedKey('list', task.id)), task, list });
  for (const e of c.events)
    out.push({ kind: 'event', id: e.id, label: firstLine(e.text), time: typeof e.time === 'string' ? e.time : '', passed: c.passed.has(passedKey('event', e.id)), event: e });
  for (const t of c.tasks)
    out.push({
      kind: repOf(t) ? 'rule' : 'task',
      id: t.id,
      label: (typeof t.title === 'string' && t.title.trim()) || firstLine(t.text),
      time: timeOf(t.due),
      passed: c.passed.has(passedKey('task', t.id)),
      task: t,
    });
  return out.sort((a, b) => (!a.time && b.time ? 1 : a.time && !b.time ? -1 : a.time < b.time ? -1 : a.time > b.time ? 1 : 0));
}

function mapTask(s: AppState, id: string, fn: (t: Task) => Task): AppState {
  let changed = false;
  const tasks = s.tasks.map((t) => {
    if (t.id !== id) return t;
    const r = fn(t);
    if (r !== t) changed = true;
    return r;
  });
  return changed ? { ...s, tasks } : s;
}

/** Every open occurrence of the day marked skipped; a current one moves the task on. */
export function skipDay(s: AppState, id: string, day: string, now: Date = new Date()): AppState {
  const t = byId(s.tasks, id);
  if (!t) return s;
  let r = s;
  for (const st of openTimesOn(s, t, day, now)) r = skipOccurrence(r, id, st);
  return r;
}

export function deleteDay(s: AppState, id: string, day: string, now: Date = new Date()): AppState {
  const t = byId(s.tasks, id);
  if (!t) return s;
  let r = s;
  for (const st of openTimesOn(s, t, day, now)) r = deleteOccurrence(r, id, st);
  return r;
}

/** Takes back the skips of a day; refused when a skipped occurrence ahead cannot reopen. */
export function unskipDay(s: AppState, id: string, day: string, now: Date = new Date()): { state: AppState; ok: boolean } {
  const t0 = byId(s.tasks, id);
  if (!t0) return { state: s, ok: false };
  const skipped = skippedTimesOn(t0, day).reverse();
  if (!skipped.length) return { state: s, ok: false };
  const ns = stamp(now);
  let t: Task = t0;
  for (const st of skipped) {
    const occ = { ...(t.occ ?? {}) };
    delete occ[st];
    let next: Task = { ...t, occ };
    if (!Object.keys(occ).length) delete next.occ;
    const rep = repOf(t);
    if (!rep) {
      if (next.alertAck === st && st > ns) delete next.alertAck;
      if (next.done && next.due === st && st > ns) next = { ...next, done: false };
      t = next;
      continue;
    }
    if (!t.done && t.due && st >= t.due) {
      t = next;
      continue;
    }
    const log = rep.log ?? [];
    const after = log.filter((e) => e.at > st && (t.done || !t.due || e.at < t.due));
    const reopen = after.every((e) => !!markOf(next, e.at)) && (!t.done || (rep.max != null && (rep.count ?? 0) >= rep.max));
    if (reopen) {
      const { ended: _e, snooze: _n, ...rest } = rep;
      const nrep: Repetition = { ...rest, count: Math.max(0, (rep.count ?? 0) - 1 - after.length), log: log.filter((e) => e.at !== st) };
      t = passSuppressed({ ...next, due: st, done: false, repeat: nrep as unknown as Task['repeat'] });
    } else if (st < ns) {
      const nrep: Repetition = { ...rep, log: log.map((e) => (e.at === st ? { ...e, s: 'missed' as const } : e)) };
      t = { ...next, repeat: nrep as unknown as Task['repeat'] };
    } else {
      return { state: s, ok: false };
    }
  }
  const done = t;
  return { state: mapTask(s, id, () => done), ok: true };
}
