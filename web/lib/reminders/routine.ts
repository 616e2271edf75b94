// The choice of a repetition that both reminder editors share: presets with
// their time chips, personal schedules, a manual schedule, a one-time date for
// lists and an optional number of repeats. Pure; the editors keep the state.
import type { RepeatPlan } from './editorRequests';
import { type Preset, type RepeatPrefs, type RepeatRule, type Repetition, AM, PER_DAY, PRESETS, isOnce, onceDate, onceRule, presetRule } from './repeat';
import { TIME_RE } from './stamps';

export type RoutineMode = 'preset' | 'current' | 'mine' | 'once';
export const MAX_REPEATS = 999;
export const MANUAL_MAX_DAYS = 5;
export const MANUAL_EVERY = [1, 2, 3, 6, 12] as const;

export interface ManualSchedule {
  rules: RepeatRule[];
  start: string;
}

export interface RoutineState {
  mode: RoutineMode;
  presetsOn: Preset[];
  times: Record<Preset, string[]>;
  manual: ManualSchedule | null;
  manualChosen: boolean;
  saveToMine: boolean;
  minePicks: string[];
  onceAt: Date;
  limited: boolean;
  /** The typed number of repeats. */
  max: string;
}

const pad2 = (n: number) => (n < 10 ? '0' : '') + n;
const hm = (h: number) => `${pad2(h)}:00`;

export function nextWholeHour(now: Date): Date {
  const d = new Date(now.getTime());
  d.setMinutes(0, 0, 0);
  d.setHours(d.getHours() + 1);
  return d;
}

export const cleanTimes = (ts: readonly string[]) => [...new Set(ts.filter((x) => TIME_RE.test(x)))].sort();

export function initRoutine(current: Repetition | undefined, list: boolean, prefs: RepeatPrefs, now: Date = new Date()): RoutineState {
  const saved = prefs.times ?? {};
  const times = {} as Record<Preset, string[]>;
  for (const p of PRESETS) {
    const own = cleanTimes(saved[p] ?? []);
    times[p] = own.length ? own.slice(0, PER_DAY) : [p === 'daily' ? prefs.daily : p === 'monthly' ? prefs.monthly : AM];
  }
  const picks = prefs.picks.filter((id) => prefs.mine.some((m) => m.id === id));
  let mode: RoutineMode;
  let onceAt = nextWholeHour(now);
  if (list && current && isOnce(current)) {
    mode = 'once';
    onceAt = onceDate(current) ?? onceAt;
  } else if (current && current.rules?.length) mode = 'current';
  else if (list && prefs.once) mode = 'once';
  else if (picks.length) mode = 'mine';
  else mode = 'preset';
  return {
    mode,
    presetsOn: [...prefs.on],
    times,
    manual: null,
    manualChosen: false,
    saveToMine: false,
    minePicks: picks,
    onceAt,
    limited: current?.max != null && !isOnce(current),
    max: current?.max != null && !isOnce(current) ? String(current.max) : '',
  };
}

/** Occurrences already closed, which a limit must stay above. */
export const closedCount = (current: Repetition | undefined) => (current && !current.ended ? current.count ?? 0 : 0);

export function routinePlan(st: RoutineState, current: Repetition | undefined, prefs: RepeatPrefs, language?: string | null, now: Date = new Date()): RepeatPlan | null {
  if (st.mode === 'once') {
    if (st.onceAt.getTime() <= now.getTime()) return null;
    const r = onceRule(st.onceAt);
    return { rules: r.rules, start: r.start, max: 1 };
  }
  let rules: RepeatRule[] = [];
  let start: string | undefined;
  if (st.mode === 'current') {
    rules = current?.rules ?? [];
    start = current?.start;
  } else if (st.mode === 'mine') {
    rules = prefs.mine.filter((m) => st.minePicks.includes(m.id)).flatMap((m) => m.rules);
  } else if (st.manualChosen) {
    if (!st.manual) return null;
    rules = st.manual.rules;
    start = st.manual.start;
  } else {
    rules = PRESETS.filter((p) => st.presetsOn.includes(p)).map((p) => presetRule(p, st.times[p], language));
  }
  if (!rules.length) return null;
  const plan: RepeatPlan = { rules };
  if (start) plan.start = start;
  if (st.limited) {
    const n = Number(st.max);
    if (!st.max || !Number.isInteger(n) || n < 1 || n > MAX_REPEATS) return null;
    if (n <= closedCount(current)) return null;
    plan.max = n;
  }
  return plan;
}

export function pressPreset(st: RoutineState, p: Preset): RoutineState {
  if (st.mode !== 'preset' || st.manualChosen) return { ...st, mode: 'preset', presetsOn: [p], manualChosen: false };
  const on = st.presetsOn.includes(p) ? st.presetsOn.filter((x) => x !== p) : [...st.presetsOn, p];
  return { ...st, presetsOn: on };
}

/** "Set manually" is exclusive with the presets. */
export const pressManual = (st: RoutineState, manual: ManualSchedule): RoutineState => ({ ...st, mode: 'preset', presetsOn: [], manualChosen: true, manual });

export function pressMine(st: RoutineState, id: string): RoutineState {
  if (st.mode !== 'mine') return { ...st, mode: 'mine', minePicks: [id] };
  const picks = st.minePicks.includes(id) ? st.minePicks.filter((x) => x !== id) : [...st.minePicks, id];
  return { ...st, minePicks: picks };
}

export function toggleOnce(st: RoutineState, prefs: RepeatPrefs): RoutineState {
  if (st.mode !== 'once') return { ...st, mode: 'once' };
  const picks = prefs.picks.filter((id) => prefs.mine.some((m) => m.id === id));
  return picks.length ? { ...st, mode: 'mine', minePicks: picks } : { ...st, mode: 'preset' };
}

/** The time a new chip gets: the first free whole hour two or more hours after the last one. */
export function newChipTime(times: readonly string[]): string {
  const sorted = cleanTimes(times);
  const lastHour = sorted.length ? Number(sorted[sorted.length - 1].slice(0, 2)) : 6;
  for (let h = lastHour + 2; h <= 23; h++) if (!sorted.includes(hm(h))) return hm(h);
  return AM;
}

export function addChip(times: readonly string[]): string[] | 'full' {
  if (times.length >= PER_DAY) return 'full';
  return cleanTimes([...times, newChipTime(times)]);
}

export function removeChip(times: readonly string[], time: string): string[] {
  if (times.length <= 1) return [...times];
  return times.filter((x) => x !== time);
}

export function setChip(times: readonly string[], old: string, next: string): string[] {
  if (!TIME_RE.test(next)) return [...times];
  return cleanTimes(times.map((x) => (x === old ? next : x)));
}

/** A manual schedule: one rule per picked day of the shown month, repeating every n months (12: yearly). */
export function manualSchedule(days: readonly number[], times: readonly string[], every: number, year: number, month: number): ManualSchedule {
  const ts = cleanTimes(times);
  const t = ts.length ? ts : [AM];
  const picked = [...new Set(days)].sort((a, b) => a - b).slice(0, MANUAL_MAX_DAYS);
  const rules: RepeatRule[] = picked.map((date) => (every === 12 ? { kind: 'year', month, date, times: t } : { kind: 'month', every, date, times: t }));
  return { rules, start: `${String(year).padStart(4, '0')}-${pad2(month)}-01` };
}

/** Whether turning "Save to My schedules" on must be refused: ten kept and none the same. */
export function mineWouldOverflow(prefs: RepeatPrefs, rules: RepeatRule[], max = 10): boolean {
  const key = JSON.stringify(rules);
  return prefs.mine.length >= max && !prefs.mine.some((m) => JSON.stringify(m.rules) === key);
}

export function routineDirty(a: RoutineState, b: RoutineState): boolean {
  const pick = (s: RoutineState) =>
    JSON.stringify([s.mode, s.presetsOn, s.times, s.manual, s.manualChosen, s.saveToMine, s.minePicks, s.onceAt.getTime(), s.limited, s.max]);
  return pick(a) !== pick(b);
}
