// Repetition of a task: when its rules fall, the next occurrence, reminder
// moments of a repeating task and closing occurrences. Everything works on
// wall-clock stamps, so summer time neither adds nor drops an occurrence.

import { countText, formatDayMonth, intlLocale, joinSeries } from '../i18n/format';
import { newId as defaultNewId } from '../store/ids';
import {
  type DayText,
  type DueStamp,
  TIME_RE,
  addDaysToDay,
  civilFromDays,
  dayIndex,
  dayStr,
  dayTextOf,
  daysInMonth,
  timeOfStamp,
  weekdayOfIndex,
} from './stamps';

export { dayStr, stamp, parseDay } from './stamps';

export type RuleKind = 'day' | 'week' | 'month' | 'year';

export interface RepeatRule {
  kind: RuleKind;
  every?: number;
  days?: number[];
  date?: number;
  month?: number;
  times?: string[];
}

export type OccStatus = 'done' | 'skipped' | 'missed';

export interface Repetition {
  start: DayText;
  rules: RepeatRule[];
  max?: number;
  count?: number;
  log?: { at: DueStamp; s: OccStatus }[];
  snooze?: DueStamp;
  frozen?: boolean;
  ended?: boolean;
}

export const PER_DAY = 3;
export const ALERTS_PER_TASK = 24;
export const SEARCH_DAYS = 10980;
export const UPCOMING_FOR_ALERTS = 25;
export const AGAIN_STEPS = 4000;
export const COLLECT_STOP = 48;

export interface RepeatAlert {
  when: DueStamp;
  at: DueStamp;
  again: boolean;
}

const everyOf = (r: RepeatRule) => Math.max(1, Math.floor(Number(r.every) || 1));

function ymd(idx: number) {
  return civilFromDays(idx);
}

/** Whether a rule falls on a day; day and start are day texts (or stamps). */
export function occursOn(rule: RepeatRule, day: string | Date, start: string | Date): boolean {
  const di = dayIndex(typeof day === 'string' ? day : dayStr(day));
  const si = dayIndex(typeof start === 'string' ? start : dayStr(start));
  return occursOnIdx(rule, di, si);
}

function occursOnIdx(rule: RepeatRule, di: number, si: number): boolean {
  if (!Number.isFinite(di) || !Number.isFinite(si)) return false;
  const d = di - si;
  if (d < 0) return false;
  const every = everyOf(rule);
  switch (rule.kind) {
    case 'day':
      return d % every === 0;
    case 'week': {
      const wd = weekdayOfIndex(di);
      const days = Array.isArray(rule.days) && rule.days.length ? rule.days : [weekdayOfIndex(si)];
      if (!days.includes(wd)) return false;
      const weeks = (di - wd - (si - weekdayOfIndex(si))) / 7;
      return weeks % every === 0;
    }
    case 'month':
    case 'year': {
      const a = ymd(di);
      const s = ymd(si);
      const want = Math.min(Math.floor(Number(rule.date)) || s.d, daysInMonth(a.y, a.m));
      if (a.d !== want) return false;
      if (rule.kind === 'month') return ((a.y - s.y) * 12 + (a.m - s.m)) % every === 0;
      const month = Math.floor(Number(rule.month)) || s.m;
      return a.m === month && (a.y - s.y) % every === 0;
    }
    default:
      return false;
  }
}

const validTimes = (r: RepeatRule) => (Array.isArray(r.times) ? r.times.filter((t) => typeof t === 'string' && TIME_RE.test(t)) : []);

function timesOnIdx(rep: Repetition, di: number, si: number): string[] {
  const out = new Set<string>();
  for (const r of rep.rules ?? []) {
    const ts = validTimes(r);
    if (ts.length && occursOnIdx(r, di, si)) ts.forEach((t) => out.add(t));
  }
  return [...out].sort().slice(0, PER_DAY);
}

/** Valid times of all rules that fall on the day, sorted, at most three. */
export function timesOn(rep: Repetition, day: string | Date): string[] {
  const di = dayIndex(typeof day === 'string' ? day : dayStr(day));
  return timesOnIdx(rep, di, dayIndex(rep.start));
}

/** First occurrence after `from` (at or after it when inclusive), or undefined. */
export function nextOccurrence(rep: Repetition, from: DueStamp, inclusive = false): DueStamp | undefined {
  const si = dayIndex(rep.start);
  const fi = dayIndex(from);
  if (!Number.isFinite(si) || !Number.isFinite(fi)) return undefined;
  // No valid time anywhere: the bounded scan could never succeed.
  if (!(rep.rules ?? []).some((r) => validTimes(r).length)) return undefined;
  const first = Math.max(fi, si);
  for (let i = 0; i < SEARCH_DAYS; i++) {
    const di = first + i;
    const ts = timesOnIdx(rep, di, si);
    if (!ts.length) continue;
    const day = dayTextOf(di);
    for (const t of ts) {
      const cand = `${day}T${t}`;
      if (inclusive ? cand >= from : cand > from) return cand;
    }
  }
  return undefined;
}

/** Occurrences from `first` on, honouring max/count; suppressed ones still use up the budget. */
export function upcoming(
  rep: Repetition,
  first: DueStamp | undefined,
  n: number,
  suppressed?: (s: DueStamp) => boolean,
  until?: DueStamp,
): DueStamp[] {
  if (rep.frozen || rep.ended) return [];
  let budget = rep.max != null ? rep.max - (rep.count ?? 0) : Infinity;
  const out: DueStamp[] = [];
  let cur = first;
  while (cur && budget > 0 && out.length < n && (!until || cur <= until)) {
    if (!suppressed || !suppressed(cur)) out.push(cur);
    budget--;
    cur = nextOccurrence(rep, cur);
  }
  return out;
}

/** Reminder moments of a repeating task: each occurrence, then daily repeats until the next one. */
export function repeatAlerts(
  rep: Repetition,
  due: DueStamp | undefined,
  now: DueStamp,
  suppressed?: (s: DueStamp) => boolean,
): RepeatAlert[] {
  const occs = upcoming(rep, due, UPCOMING_FOR_ALERTS, suppressed);
  const added: RepeatAlert[] = [];
  const seen = new Set<string>();
  const add = (when: DueStamp, at: DueStamp, again: boolean) => {
    if (when > now && !seen.has(when)) {
      seen.add(when);
      added.push({ when, at, again });
    }
  };
  for (let k = 0; k < occs.length; k++) {
    const occ = occs[k];
    let next: DueStamp | undefined = occs[k + 1];
    if (k === occs.length - 1) {
      if (occs.length < UPCOMING_FOR_ALERTS) next = undefined;
      else break;
    }
    add(occ, occ, false);
    if (k === 0 && rep.snooze && rep.snooze > occ && (!next || rep.snooze < next)) add(rep.snooze, occ, true);
    const day = occ.slice(0, 10);
    const time = timeOfStamp(occ);
    let ahead = 0;
    for (let s = 1; s <= AGAIN_STEPS; s++) {
      const m = `${addDaysToDay(day, s)}T${time}`;
      if (next && m >= next) break;
      if (ahead >= ALERTS_PER_TASK) break;
      if (m > now) ahead++;
      add(m, occ, true);
    }
    if (added.length > COLLECT_STOP) break;
  }
  added.sort((a, b) => (a.when < b.when ? -1 : a.when > b.when ? 1 : 0));
  const out = added.slice(0, ALERTS_PER_TASK);
  const firstPlain = added.findIndex((a) => !a.again);
  if (firstPlain >= ALERTS_PER_TASK) out[ALERTS_PER_TASK - 1] = added[firstPlain];
  return out;
}

/** Closes the current occurrence with a status and moves to the next one. */
export function closeCurrent(rep: Repetition, due: DueStamp, status: OccStatus): { rep: Repetition; due: DueStamp | undefined } {
  const count = (rep.count ?? 0) + 1;
  let log = rep.log ?? [];
  const last = log[log.length - 1];
  if (!last || last.at < due) log = [...log, { at: due, s: status }];
  else if (!log.some((e) => e.at === due)) {
    log = [...log, { at: due, s: status }].sort((a, b) => (a.at < b.at ? -1 : a.at > b.at ? 1 : 0));
  }
  const next = rep.max != null && count >= rep.max ? undefined : nextOccurrence(rep, due);
  const { snooze: _s, ...rest } = rep;
  const out: Repetition = { ...rest, count, log };
  if (!next) out.ended = true;
  return { rep: out, due: next };
}

/** Closes every occurrence that a later one has already replaced by now. */
export function rollForward(
  rep: Repetition,
  due: DueStamp | undefined,
  now: DueStamp,
  statusOf?: (s: DueStamp) => OccStatus | undefined,
): { rep: Repetition; due: DueStamp | undefined } {
  if (rep.frozen || rep.ended) return { rep, due };
  // Same steps as repeated closeCurrent calls, without recomputing each next
  // occurrence twice or copying the log on every step.
  let d = due;
  let count = rep.count ?? 0;
  let log: { at: DueStamp; s: OccStatus }[] | null = null;
  let sorted = true;
  while (d) {
    const n = nextOccurrence(rep, d);
    if (!n) break;
    if (rep.max != null && count + 1 >= rep.max) break;
    if (n > now) break;
    if (!log) log = [...(rep.log ?? [])];
    count++;
    const last = log[log.length - 1];
    if (!last || last.at < d) log.push({ at: d, s: statusOf?.(d) ?? 'missed' });
    else if (!log.some((e) => e.at === d)) {
      log.push({ at: d, s: statusOf?.(d) ?? 'missed' });
      sorted = false;
    }
    d = n;
  }
  if (!log) return { rep, due };
  if (!sorted) log.sort((a, b) => (a.at < b.at ? -1 : a.at > b.at ? 1 : 0));
  const { snooze: _s, ...rest } = rep;
  return { rep: { ...rest, count, log }, due: d };
}

export function freeze(rep: Repetition): Repetition {
  const { snooze: _s, ...rest } = rep;
  return { ...rest, frozen: true };
}

export function resume(rep: Repetition, now: DueStamp): { rep: Repetition; due: DueStamp | undefined } {
  const { frozen: _f, ...rest } = rep;
  return { rep: rest, due: nextOccurrence(rest, now, true) };
}

// ---- presets ----

export const PRESETS = ['daily', 'weekStart', 'monthly'] as const;
export type Preset = (typeof PRESETS)[number];
export const AM = '08:00';
export const MAX_MINE = 10;

export interface RepeatPrefs {
  on: Preset[];
  daily: string;
  monthly: string;
  times?: Partial<Record<Preset, string[]>>;
  mine: { id: string; rules: RepeatRule[] }[];
  picks: string[];
  once?: boolean;
}

export function weekFirstDay(language: string | null | undefined): number {
  return language === 'es' || language === 'ru' ? 1 : 0;
}

export function presetRule(preset: Preset, times: string[], language?: string | null): RepeatRule {
  const ts = [...new Set(times)].sort();
  if (preset === 'monthly') return { kind: 'month', date: 1, times: ts };
  if (preset === 'weekStart') return { kind: 'week', days: [weekFirstDay(language)], times: ts };
  return { kind: 'day', times: ts };
}

export function getPrefs(text: unknown): RepeatPrefs {
  let raw: Record<string, unknown> = {};
  if (typeof text === 'string' && text) {
    try {
      const v = JSON.parse(text);
      if (v && typeof v === 'object' && !Array.isArray(v)) raw = v;
    } catch {
      raw = {};
    }
  }
  const on = Array.isArray(raw.on) ? (raw.on as unknown[]).filter((p): p is Preset => PRESETS.includes(p as Preset)) : [];
  const mine = Array.isArray(raw.mine)
    ? (raw.mine as unknown[]).filter(
        (m): m is { id: string; rules: RepeatRule[] } =>
          !!m && typeof m === 'object' && typeof (m as { id?: unknown }).id === 'string' && Array.isArray((m as { rules?: unknown }).rules),
      )
    : [];
  const ids = new Set(mine.map((m) => m.id));
  let picks: string[] = Array.isArray(raw.picks) ? (raw.picks as unknown[]).filter((p): p is string => typeof p === 'string') : [];
  if (!Array.isArray(raw.picks) && typeof raw.pick === 'string') picks = [raw.pick];
  const time = (v: unknown) => (typeof v === 'string' && TIME_RE.test(v) ? v : AM);
  const prefs: RepeatPrefs = {
    on: on.length ? [...new Set(on)] : ['daily'],
    daily: time(raw.daily),
    monthly: time(raw.monthly),
    mine: mine.slice(0, MAX_MINE),
    picks: picks.filter((p) => ids.has(p)),
  };
  if (raw.times && typeof raw.times === 'object') prefs.times = raw.times as RepeatPrefs['times'];
  if (raw.once) prefs.once = true;
  return prefs;
}

export function packPrefs(prefs: RepeatPrefs): string {
  return JSON.stringify({ ...prefs, pick: prefs.picks[0] });
}

/** Appends a personal preset; 'full' at ten, unchanged when the same rules exist. */
export function addMine(prefs: RepeatPrefs, rules: RepeatRule[], makeId: () => string = defaultNewId): RepeatPrefs | 'full' {
  const key = JSON.stringify(rules);
  if (prefs.mine.some((m) => JSON.stringify(m.rules) === key)) return prefs;
  if (prefs.mine.length >= MAX_MINE) return 'full';
  return { ...prefs, mine: [...prefs.mine, { id: makeId(), rules }] };
}

export function removeMine(prefs: RepeatPrefs, id: string): RepeatPrefs {
  return { ...prefs, mine: prefs.mine.filter((m) => m.id !== id), picks: prefs.picks.filter((p) => p !== id) };
}

const pad2 = (n: number) => (n < 10 ? '0' : '') + n;

export function onceRule(date: Date): Repetition {
  return {
    rules: [{ kind: 'year', month: date.getMonth() + 1, date: date.getDate(), times: [`${pad2(date.getHours())}:${pad2(date.getMinutes())}`] }],
    max: 1,
    start: dayStr(date),
  };
}

export function isOnce(rep: Repetition | undefined): boolean {
  return !!rep && rep.max === 1 && rep.rules?.length === 1 && rep.rules[0].kind === 'year' && (rep.rules[0].times?.length ?? 0) === 1;
}

export function onceDate(rep: Repetition): Date | null {
  if (!isOnce(rep)) return null;
  const r = rep.rules[0];
  const s = dayIndex(rep.start);
  if (!Number.isFinite(s)) return null;
  const y = civilFromDays(s).y;
  const [h, mi] = (r.times![0] ?? '00:00').split(':').map(Number);
  const d = new Date(y, (r.month ?? 1) - 1, r.date ?? 1, h, mi, 0, 0);
  return d;
}

// ---- texts ----

export type Translate = (key: string, params?: Record<string, unknown>) => string;

const FALLBACK_DAYS = ['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa'];

export function shortWeekday(wd: number, language?: string | null): string {
  try {
    // 2023-01-01 was a Sunday.
    const d = new Date(Date.UTC(2023, 0, 1 + wd, 12));
    const s = new Intl.DateTimeFormat(language ? intlLocale(language) : undefined, { weekday: 'short', timeZone: 'UTC' }).format(d);
    if (s) return s;
  } catch {
    /* fall through */
  }
  return FALLBACK_DAYS[wd];
}

// Chinese and Japanese put no blank between two words of their own script.
const CJK = /[\u3040-\u30ff\u3400-\u9fff\uff00-\uffef]/;
function words(language: string | null | undefined, a: string, b: string): string {
  if (!a) return b;
  if (!b) return a;
  const tight = (language === 'zh' || language === 'ja') && CJK.test(a[a.length - 1]) && CJK.test(b[0]);
  return tight ? a + b : `${a} ${b}`;
}

export function ruleText(rule: RepeatRule, t: Translate, language?: string | null): string {
  const n = everyOf(rule);
  const days = [...new Set((rule.days ?? []).filter((d) => d >= 0 && d <= 6))].sort((a, b) => a - b);
  const names = joinSeries(language, days.map((d) => shortWeekday(d, language)));
  const every = (key: string) => countText(t, language, key, n, { n });
  let head: string;
  switch (rule.kind) {
    case 'day':
      head = n === 1 ? t('repeat.everyDay') : every('repeat.everyNDays');
      break;
    case 'week':
      if (n === 1 && days.length === 7) head = t('repeat.everyDay');
      else if (n === 1) head = names || t('repeat.everyWeek');
      else head = `${every('repeat.everyNWeeks')} · ${names}`;
      break;
    case 'month':
      head = words(language, n === 1 ? t('repeat.everyMonth') : every('repeat.everyNMonths'), t('repeat.onDay', { date: rule.date ?? '' }));
      break;
    case 'year': {
      const date = rule.date && rule.month ? formatDayMonth(language, rule.date, rule.month, 'long') : `${rule.date ?? ''}.${rule.month ?? ''}`;
      head = `${n === 1 ? t('repeat.everyYear') : every('repeat.everyNYears')} · ${date}`;
      break;
    }
    default:
      head = '';
  }
  const ts = validTimes(rule);
  return words(language, head, t('repeat.atTimes', { times: joinSeries(language, ts) }));
}

export function rulesText(rules: RepeatRule[], t: Translate, language?: string | null): string {
  return rules.map((r) => ruleText(r, t, language)).join('\n');
}

export function nextText(due: DueStamp, t: Translate, language?: string | null, now: Date = new Date()): string {
  const di = dayIndex(due);
  const today = dayIndex(dayStr(now));
  const { m, d } = civilFromDays(di);
  let dayPart: string;
  if (di === today) dayPart = t('alerts.today');
  else if (di === today + 1) dayPart = t('alerts.tomorrow');
  else dayPart = `${shortWeekday(weekdayOfIndex(di), language)} ${formatDayMonth(language, d, m)}`;
  return `${dayPart} ${timeOfStamp(due)}`;
}

export function progressText(rep: Repetition, t: Translate): string {
  if (rep.max == null) return '';
  return t('repeat.progress', { n: Math.min(rep.max, (rep.count ?? 0) + 1), max: rep.max });
}
