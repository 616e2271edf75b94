// Reminder moments of one task: from its due time, the alert keys, the two
// daily hours, custom times and a snooze. Day offsets are calendar days in
// local time; a moment in the night (00:00-04:59) moves to 06:00.

import { repeatAlerts, type Repetition } from './repeat';
import { type DueStamp, TIME_RE, addDaysToDay, atLocal, dayIndex, dayStr, parseDue, stamp } from './stamps';
import { formatShortDate } from '../i18n/format';
import { i18n } from '../i18n/state';

export { makeDue, parseDue } from './stamps';

export const ALERT_KEYS = [
  'month',
  'twoWeeks',
  'week',
  'threeDays',
  'day',
  'morning',
  'hour',
  'at',
  'dailyNow',
  'dailyTwoWeeks',
  'dailyWeek',
] as const;
export type AlertKey = (typeof ALERT_KEYS)[number];

export const DEFAULT_ALERTS: AlertKey[] = ['week', 'threeDays', 'day', 'morning', 'hour', 'at'];
export const RECOMMENDED: AlertKey[] = ['day', 'morning', 'hour', 'at'];
export const MAX_CUSTOM = 3;
export const DEFAULT_AM = '08:00';
export const DEFAULT_PM = '20:00';
export const MORNING_OF_DUE = '08:00';
export const NIGHT_FROM = 0;
export const NIGHT_TO = 5;
export const MORNING_AFTER_NIGHT = 6;
export const DEFAULT_LATER_MINUTES = 180;
export const MIN_LATER_MINUTES = 5;
export const MAX_LATER_MINUTES = 720;
const FUTURE_MARGIN_MS = 30_000;

const FIXED_OFFSETS: Partial<Record<AlertKey, number>> = { month: 30, twoWeeks: 14, week: 7, threeDays: 3, day: 1 };

export type AlertKind = 'before' | 'morning' | 'hour' | 'at' | 'custom' | 'again';

export interface AlertTime {
  when: Date;
  kind: AlertKind;
  at?: DueStamp;
}

/** The task fields the reminder engine reads (a stored task record fits as it is). */
export interface AlertSource {
  done?: boolean;
  due?: string;
  alertKeys?: readonly string[] | string;
  alertCustom?: readonly unknown[];
  alertAck?: unknown;
  alertSnooze?: unknown;
  alertsOff?: boolean;
  dueBy?: string;
  repeat?: Repetition | Record<string, unknown>;
  occ?: Record<string, string>;
}

export interface AlertSettings {
  taskAlerts?: boolean;
  alertKeys?: string | null;
  alertAm?: string;
  alertPm?: string;
  alertAmOn?: boolean;
  alertPmOn?: boolean;
  laterMinutes?: number;
  popupSince?: string;
}

const isKey = (k: unknown): k is AlertKey => typeof k === 'string' && (ALERT_KEYS as readonly string[]).includes(k);

export function alertsOn(settings: AlertSettings | undefined): boolean {
  return !!settings?.taskAlerts;
}

export function baseKeys(settings: AlertSettings | undefined): AlertKey[] {
  const raw = settings?.alertKeys;
  if (raw == null) return [...DEFAULT_ALERTS];
  return String(raw)
    .split(',')
    .map((s) => s.trim())
    .filter(isKey);
}

export function joinKeys(keys: readonly string[]): string {
  return ALERT_KEYS.filter((k) => keys.includes(k)).join(',');
}

export function taskKeys(task: AlertSource, settings: AlertSettings | undefined): AlertKey[] {
  const own = task.alertKeys;
  if (Array.isArray(own)) return ALERT_KEYS.filter((k) => own.includes(k));
  // Older records kept the keys comma-joined.
  if (typeof own === 'string') return ALERT_KEYS.filter((k) => own.split(',').map((x) => x.trim()).includes(k));
  return baseKeys(settings);
}

export function dailyHours(settings: AlertSettings | undefined): string[] {
  const am = settings?.alertAm ?? DEFAULT_AM;
  const pm = settings?.alertPm ?? DEFAULT_PM;
  const out: string[] = [];
  if (settings?.alertAmOn !== false && am) out.push(am);
  if (settings?.alertPmOn !== false && pm) out.push(pm);
  return out.length ? out : [settings?.alertAm || DEFAULT_AM];
}

export function inNight(d: Date): boolean {
  const h = d.getHours();
  return h >= NIGHT_FROM && h < NIGHT_TO;
}

export function outOfNight(d: Date): Date {
  if (!inNight(d)) return d;
  return new Date(d.getFullYear(), d.getMonth(), d.getDate(), MORNING_AFTER_NIGHT, 0, 0, 0);
}

export function laterMinutesOf(value: unknown): number {
  if (typeof value !== 'number' || !Number.isFinite(value)) return DEFAULT_LATER_MINUTES;
  const r = Math.round(value / 5) * 5;
  return Math.min(MAX_LATER_MINUTES, Math.max(MIN_LATER_MINUTES, r));
}

export function laterTime(minutes: unknown, now: Date = new Date()): Date {
  const d = new Date(now.getTime() + laterMinutesOf(minutes) * 60_000);
  d.setSeconds(0, 0);
  return outOfNight(d);
}

const pad2 = (n: number) => (n < 10 ? '0' : '') + n;

/** Day and month in the language's order (the year when it is another one), a middle dot and the time. */
export function dueLabel(s: string, now: Date = new Date(), lang: string = i18n.language): string {
  const d = parseDue(s);
  if (!d) return '';
  const date = formatShortDate(lang, d, d.getFullYear() !== now.getFullYear());
  return `${date} \u00b7 ${pad2(d.getHours())}:${pad2(d.getMinutes())}`;
}

export function dueTasks<T extends AlertSource>(tasks: readonly T[]): T[] {
  return tasks
    .filter((t) => !t.done && parseDue(t.due) && !(t.repeat as Repetition | undefined)?.frozen)
    .sort((a, b) => (a.due! < b.due! ? -1 : a.due! > b.due! ? 1 : 0));
}

/** Every reminder moment of a task after now, sorted by time. */
export function alertsOf(task: AlertSource, settings: AlertSettings | undefined, now: Date = new Date()): AlertTime[] {
  if (!alertsOn(settings) || task.done || task.alertsOff) return [];
  const due = parseDue(task.due);
  if (!due) return [];
  const limit = now.getTime() + FUTURE_MARGIN_MS;
  const marked = (s: string) => !!task.occ && Object.prototype.hasOwnProperty.call(task.occ, s) && !!task.occ[s];

  if (task.repeat) {
    const out: AlertTime[] = [];
    const seen = new Set<number>();
    for (const m of repeatAlerts(task.repeat as Repetition, task.due, stamp(now), marked)) {
      if (marked(m.at)) continue;
      const raw = parseDue(m.when);
      if (!raw) continue;
      const when = m.again ? outOfNight(raw) : raw;
      if (when.getTime() <= limit || seen.has(when.getTime())) continue;
      seen.add(when.getTime());
      out.push({ when, kind: m.again ? 'again' : 'at', at: m.at });
    }
    return out.sort((a, b) => a.when.getTime() - b.when.getTime());
  }

  if (marked(task.due!)) return [];
  const keys = taskKeys(task, settings);
  const dueDay = task.due!.slice(0, 10);
  const today = dayStr(now);
  const hours = dailyHours(settings).filter((h) => TIME_RE.test(h));

  const offsets: number[] = [];
  const addOffset = (n: number) => {
    if (!offsets.includes(n)) offsets.push(n);
  };
  for (const k of keys) {
    const fixed = FIXED_OFFSETS[k];
    if (fixed) addOffset(fixed);
    else if (k === 'dailyTwoWeeks') for (let i = 1; i <= 14; i++) addOffset(i);
    else if (k === 'dailyWeek') for (let i = 1; i <= 7; i++) addOffset(i);
    else if (k === 'dailyNow') {
      const n = Math.round(dayIndex(dueDay) - dayIndex(today));
      for (let i = 1; i <= n; i++) addOffset(i);
    }
  }

  const days = new Map<string, AlertTime[]>();
  const put = (when: Date, kind: AlertKind) => {
    const day = dayStr(when);
    let list = days.get(day);
    if (!list) days.set(day, (list = []));
    if (!list.some((a) => a.when.getTime() === when.getTime())) list.push({ when, kind });
  };
  for (const off of offsets) for (const h of hours) put(atLocal(addDaysToDay(dueDay, -off), h), 'before');
  if (keys.includes('morning')) {
    const m = atLocal(dueDay, MORNING_OF_DUE);
    if (m.getTime() < due.getTime()) put(m, 'morning');
  }
  if (keys.includes('hour')) {
    const h = outOfNight(new Date(due.getTime() - 3_600_000));
    if (h.getTime() < due.getTime()) put(h, 'hour');
  }
  if (keys.includes('at')) put(due, 'at');

  const list: AlertTime[] = [];
  for (const [day, moments] of days) {
    moments.sort((a, b) => a.when.getTime() - b.when.getTime());
    list.push(...moments.slice(-(day === dueDay ? 3 : 2)));
  }
  const has = (d: Date) => list.some((a) => a.when.getTime() === d.getTime());
  for (const c of (task.alertCustom ?? []).slice(0, MAX_CUSTOM)) {
    const d = parseDue(c);
    if (d && !has(d)) list.push({ when: d, kind: 'custom' });
  }
  const sn = parseDue(task.alertSnooze);
  if (sn) {
    const d = outOfNight(sn);
    if (!has(d)) list.push({ when: d, kind: 'custom' });
  }
  return list.filter((a) => a.when.getTime() > limit).sort((a, b) => a.when.getTime() - b.when.getTime());
}
