// Reminders that came due while the page is open, and the user's answers to
// them. Pure functions from state to state; the reminder host applies them.

import { byId } from '../organizer/common';
import { isDocId, viaDoc, withDocAlerts } from '../organizer/journal';
import { answerAlert, inProcedureList, passSuppressed, toggleDone } from '../organizer/tasks';
import type { AppState, AppSettings, Task } from '../store/types';
import { alertScope, myAlertTask } from './desktop';
import type { Repetition } from './repeat';
import { type DueStamp, parseDue, stamp } from './stamps';
import { alertsOf, alertsOn, laterTime, type AlertSettings } from './times';

export interface FiredAlert {
  task: Task;
  /** The reminder moment that came due. */
  when: DueStamp;
  /** The occurrence, for repeating tasks. */
  at?: DueStamp;
}

export type ReminderAnswer = 'done' | 'later' | 'skip' | 'archive';
export type OccMark = 'done' | 'skipped' | 'archived' | 'deleted';

const repOf = (t: Task) => t.repeat as unknown as Repetition | undefined;
const maxS = (...xs: (string | undefined)[]) => xs.filter((x): x is string => typeof x === 'string').reduce((a, b) => (b > a ? b : a), '');

export const firedKey = (f: Pick<FiredAlert, 'when'> & { task: Pick<Task, 'id'> }) => `${f.task.id}|${f.when}`;

/** The latest reminder of a task that has come due since `since`, if any. */
export function firedAlert(task: Task, settings: AlertSettings | undefined, since: DueStamp, now: Date = new Date()): FiredAlert | null {
  const rep = repOf(task);
  const nowStamp = stamp(now);
  if (rep && (!task.due || task.due > nowStamp)) return null;
  const ack = typeof task.alertAck === 'string' ? task.alertAck : '';
  const from = parseDue(ack > since ? ack : since);
  if (!from) return null;
  let best: FiredAlert | null = null;
  for (const m of alertsOf(task, settings, from)) {
    if (m.when.getTime() > now.getTime()) break;
    if (rep && m.at !== task.due) continue;
    best = { task, when: stamp(m.when), ...(m.at ? { at: m.at } : {}) };
  }
  return best;
}

/** Which tasks may pop up: the user's own, in lists that are shown and may be changed. */
export function popupQueue(s: AppState, now: Date = new Date(), viewOnly: (listId: string) => boolean = () => false, me?: string): FiredAlert[] {
  const settings = s.settings as AlertSettings;
  const since = settings.popupSince;
  if (!alertsOn(settings) || typeof since !== 'string' || !parseDue(since)) return [];
  const wide = withDocAlerts(s);
  const hidden = new Set(s.categories.filter((c) => c.hidden).map((c) => c.id));
  const scope = alertScope(s);
  const out: FiredAlert[] = [];
  for (const task of wide.tasks) {
    if (!task.due || task.done || hidden.has(task.categoryId)) continue;
    if (!myAlertTask(scope, task, me) || viewOnly(task.categoryId) || inProcedureList(wide, task)) continue;
    const f = firedAlert(task, settings, since, now);
    if (f) out.push(f);
  }
  return out.sort((a, b) => (a.when < b.when ? 1 : a.when > b.when ? -1 : 0));
}

function patchTask(s: AppState, id: string, fn: (t: Task) => Task): AppState {
  let changed = false;
  const tasks = s.tasks.map((t) => {
    if (t.id !== id) return t;
    const r = fn(t);
    if (r !== t) changed = true;
    return r;
  });
  return changed ? { ...s, tasks } : s;
}

/** Marks one occurrence; a current occurrence that carries a mark is closed at once. */
export function markOccurrence(s: AppState, id: string, h: DueStamp, mark: OccMark): AppState {
  const t = byId(s.tasks, id);
  if (!t || t.done || !t.due || h < t.due) return s;
  return patchTask(s, id, (x) => {
    let r: Task = { ...x, occ: { ...(x.occ ?? {}), [h]: mark } as Task['occ'] };
    const rep = repOf(x);
    if (rep) {
      if (x.due === h && rep.snooze) {
        const { snooze: _s, ...rest } = rep;
        r.repeat = rest as unknown as Task['repeat'];
      }
    } else {
      if (typeof x.alertAck !== 'string' || x.alertAck < h) r.alertAck = h;
      delete r.alertSnooze;
    }
    r = passSuppressed(r);
    return r;
  });
}

export const skipOccurrence = (s: AppState, id: string, h: DueStamp) => markOccurrence(s, id, h, 'skipped');
export const archiveOccurrence = (s: AppState, id: string, h: DueStamp) => markOccurrence(s, id, h, 'archived');
export const deleteOccurrence = (s: AppState, id: string, h: DueStamp) => markOccurrence(s, id, h, 'deleted');

/** A single occurrence answered done: the current one closes the task's turn, a later one is logged ahead. */
export function doneOccurrence(s: AppState, id: string, h: DueStamp): AppState {
  const t = byId(s.tasks, id);
  if (!t || t.done || !t.due) return s;
  if (h === t.due) return toggleDone(s, id);
  const rep = repOf(t);
  if (!rep || h < t.due) return s;
  return patchTask(s, id, (x) => {
    const r0 = repOf(x)!;
    const log = [...(r0.log ?? []).filter((e) => e.at !== h), { at: h, s: 'done' as const }].sort((a, b) => (a.at < b.at ? -1 : a.at > b.at ? 1 : 0));
    return { ...x, repeat: { ...r0, log } as unknown as Task['repeat'], occ: { ...(x.occ ?? {}), [h]: 'done' } as Task['occ'] };
  });
}

/** Applies a popup answer; a card note answers through its temporary task. */
export function answerReminder(s: AppState, id: string, answer: ReminderAnswer, when: DueStamp, at: DueStamp | undefined, now: Date = new Date()): AppState {
  if (!byId(s.tasks, id) && isDocId(s, id)) {
    const a: ReminderAnswer = answer === 'later' ? 'later' : 'skip';
    return viaDoc(s, id, (st) => answerReminder(st, id, a, when, at, now));
  }
  const t = byId(s.tasks, id);
  if (!t || t.done) return s;
  if (typeof t.alertAck === 'string' && when <= t.alertAck) return s;
  const rep = repOf(t);
  if (answer === 'done') return answerAlert(s, id, when, rep ? at ?? t.due! : t.due!, 'done', now);
  const h = rep ? at : t.due;
  if (!h) return s;
  const settings = s.settings as AlertSettings;
  if (answer === 'later') {
    const out = answerAlert(s, id, when, h, 'later', now);
    if (out === s) return s;
    const until = stamp(laterTime(settings.laterMinutes, now));
    return patchTask(out, id, (x) => {
      const r = repOf(x);
      if (r) return { ...x, repeat: { ...r, snooze: until } as unknown as Task['repeat'] };
      return { ...x, alertSnooze: until };
    });
  }
  const acked = patchTask(s, id, (x) => {
    const r: Task = { ...x, alertAck: maxS(typeof x.alertAck === 'string' ? x.alertAck : undefined, stamp(now), when, rep ? undefined : x.due) };
    delete r.alertSnooze;
    const rr = repOf(x);
    if (rr?.snooze) {
      const { snooze: _s, ...rest } = rr;
      r.repeat = rest as unknown as Task['repeat'];
    }
    return r;
  });
  return markOccurrence(acked, id, h, answer === 'skip' ? 'skipped' : 'archived');
}

/** Whole minutes until the later moment, in steps of five. */
export function laterIn(laterMinutes: unknown, now: Date = new Date()): number {
  const mins = (laterTime(laterMinutes, now).getTime() - now.getTime()) / 60_000;
  return Math.max(5, 5 * Math.round(mins / 5));
}

const pad2 = (n: number) => (n < 10 ? '0' : '') + n;

export function laterLabel(minutes: number, t: (key: string, params?: Record<string, unknown>) => string): string {
  const n = Math.max(1, Math.round(minutes));
  if (n < 60) return t('x109b.minutes', { count: n });
  if (n % 60 === 0) return t('x109b.hours', { count: n / 60 });
  return t('x109b.hm', { h: Math.floor(n / 60), m: pad2(n % 60) });
}

/** The settings patch that switches reminders on, or null when they already are. */
export function alertsOnPatch(settings: Partial<AppSettings> | undefined): Partial<AppSettings> | null {
  return settings?.taskAlerts ? null : ({ taskAlerts: true } as Partial<AppSettings>);
}

export function enableAlertsNow(updateSettings: (patch: Partial<AppSettings>) => void, settings?: Partial<AppSettings>): void {
  const p = alertsOnPatch(settings);
  if (p) updateSettings(p);
}

/** The time a newly found master switch counts reminders from. */
export function popupSincePatch(settings: Partial<AppSettings> | undefined, now: Date = new Date()): Partial<AppSettings> | null {
  if (!settings?.taskAlerts || typeof settings.popupSince === 'string') return null;
  return { popupSince: stamp(now) } as Partial<AppSettings>;
}

