// The clock tools' data and every operation on it, as pure functions of the
// state and the time, so the store, the sync join and the tests share them.

export const MAX_WORLD = 19;
export const MAX_WORLD_CLOCKS = MAX_WORLD + 1;
export const MAX_UNNAMED = 10;
export const MAX_NAME = 60;
export const CLOCK_STORAGE_KEY = 'tallora.clock.v1';

export interface Countdown {
  id: string;
  name: string;
  total: number;
  endAt: number | null;
  left: number;
  named: boolean;
  done?: number;
  seen?: boolean;
}
export interface Stopwatch {
  startAt: number | null;
  acc: number;
  laps: number[];
  runId?: string;
}
export interface ClockRun {
  id: string;
  kind: 'countdown' | 'stopwatch';
  name?: string;
  startAt: number;
  ms: number;
}
export interface Preset {
  id: string;
  name: string;
  ms: number;
}
export interface ClockState {
  countdowns: Countdown[];
  stopwatch: Stopwatch;
  world: string[];
  tab?: string;
  history: ClockRun[];
  presets: Preset[];
  faces: Record<string, number>;
  designs: Record<string, number>;
  views: Record<string, string>;
  linked?: boolean;
}
export interface ClockSync {
  countdowns: Countdown[];
  stopwatch: Stopwatch;
  world: string[];
  history: ClockRun[];
  presets: Preset[];
  designs: Record<string, number>;
  views: Record<string, string>;
}

export interface Tick {
  now: number;
  random?: () => number;
}

export function emptyStopwatch(): Stopwatch {
  return { startAt: null, acc: 0, laps: [] };
}
export function emptyClock(): ClockState {
  return { countdowns: [], stopwatch: emptyStopwatch(), world: [], history: [], presets: [], faces: {}, designs: {}, views: {} };
}

export function newClockId(now: number, random: () => number = Math.random): string {
  let tail = '';
  for (let i = 0; i < 4; i++) tail += Math.floor(random() * 36).toString(36).slice(-1);
  return Math.max(0, Math.floor(now)).toString(36) + tail;
}

function cutName(name: string): string {
  return Array.from(name.trim()).slice(0, MAX_NAME).join('');
}

// ---------- countdowns ----------

export function remaining(c: Countdown, now: number): number {
  if (c.done !== undefined) return 0;
  if (c.endAt !== null) return Math.max(0, c.endAt - now);
  return c.left;
}

function byIdAge(a: { id: string }, b: { id: string }): number {
  // Ids start with the creation time in base 36: shorter is older, then text order.
  return a.id.length - b.id.length || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);
}

function pruneUnnamed(list: Countdown[]): Countdown[] {
  let unnamed = list.filter((c) => !c.named).length;
  if (unnamed <= MAX_UNNAMED) return list;
  const removable = list.filter((c) => !c.named && c.endAt === null).sort(byIdAge);
  const drop = new Set<string>();
  for (const c of removable) {
    if (unnamed <= MAX_UNNAMED) break;
    drop.add(c.id);
    unnamed--;
  }
  return list.filter((c) => !drop.has(c.id));
}

function sortRuns(runs: ClockRun[]): ClockRun[] {
  return capHistory([...runs].sort((a, b) => b.startAt - a.startAt));
}

export const MAX_HISTORY = 1000;
/** History's share of the synced record, whose JSON may not pass 1,044,480 bytes. */
export const HISTORY_BYTES = 400_000;

function utf8Length(text: string): number {
  let n = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c < 0x80) n += 1;
    else if (c < 0x800) n += 2;
    else if (c >= 0xd800 && c <= 0xdbff) {
      n += 4;
      i++;
    } else n += 3;
  }
  return n;
}

/** Keeps the newest runs (the list is newest first) so the synced record never outgrows its limit. */
export function capHistory(runs: ClockRun[]): ClockRun[] {
  let bytes = 2;
  const limit = Math.min(runs.length, MAX_HISTORY);
  for (let i = 0; i < limit; i++) {
    bytes += utf8Length(JSON.stringify(runs[i])) + 1;
    if (bytes > HISTORY_BYTES) return runs.slice(0, i);
  }
  return limit < runs.length ? runs.slice(0, limit) : runs;
}

export function addCountdown(s: ClockState, name: string, total: number, named: boolean, t: Tick): ClockState {
  const total0 = Math.max(0, Math.round(total));
  const c: Countdown = { id: newClockId(t.now, t.random), name: cutName(name), total: total0, endAt: t.now + total0, left: total0, named };
  const run: ClockRun = { id: newClockId(t.now, t.random), kind: 'countdown', name: c.name, startAt: t.now, ms: total0 };
  return { ...s, countdowns: pruneUnnamed([c, ...s.countdowns]), history: capHistory([run, ...s.history]) };
}

function mapCountdown(s: ClockState, id: string, fn: (c: Countdown) => Countdown | null, extra?: (s: ClockState, c: Countdown) => ClockState): ClockState {
  const c = s.countdowns.find((x) => x.id === id);
  if (!c) return s;
  const next = fn(c);
  if (!next || next === c) return s;
  const out = { ...s, countdowns: s.countdowns.map((x) => (x.id === id ? next : x)) };
  return extra ? extra(out, c) : out;
}

export function pauseCountdown(s: ClockState, id: string, now: number): ClockState {
  return mapCountdown(s, id, (c) => (c.endAt === null ? null : { ...c, left: Math.max(0, c.endAt - now), endAt: null }));
}

export function resumeCountdown(s: ClockState, id: string, t: Tick): ClockState {
  return mapCountdown(
    s,
    id,
    (c) => (c.endAt !== null || c.left <= 0 || c.done !== undefined ? null : { ...c, endAt: t.now + c.left }),
    (out, c) =>
      c.left === c.total
        ? { ...out, history: capHistory([{ id: newClockId(t.now, t.random), kind: 'countdown', name: c.name, startAt: t.now, ms: c.total }, ...out.history]) }
        : out,
  );
}

export function resetCountdown(s: ClockState, id: string): ClockState {
  return mapCountdown(s, id, (c) => {
    const { done: _d, seen: _s, ...rest } = c;
    return { ...rest, endAt: null, left: c.total };
  });
}

export function removeCountdown(s: ClockState, id: string): ClockState {
  return s.countdowns.some((c) => c.id === id) ? { ...s, countdowns: s.countdowns.filter((c) => c.id !== id) } : s;
}

function moveTo<T>(list: T[], from: number, index: number): T[] {
  const to = Math.max(0, Math.min(list.length - 1, Math.round(index)));
  if (from < 0 || from === to) return list;
  const out = [...list];
  const [item] = out.splice(from, 1);
  out.splice(to, 0, item);
  return out;
}

export function moveCountdownTo(s: ClockState, id: string, index: number): ClockState {
  const list = moveTo(s.countdowns, s.countdowns.findIndex((c) => c.id === id), index);
  return list === s.countdowns ? s : { ...s, countdowns: list };
}

export function renameCountdown(s: ClockState, id: string, name: string): ClockState {
  const n = cutName(name);
  if (!n) return s;
  return mapCountdown(s, id, (c) => ({ ...c, name: n, named: true }));
}

export function markFinished(s: ClockState, now: number): { state: ClockState; finished: Countdown[] } {
  const finished: Countdown[] = [];
  const countdowns = s.countdowns.map((c) => {
    if (c.endAt === null || c.endAt > now) return c;
    const f = { ...c, done: c.endAt, endAt: null, left: 0 };
    finished.push(f);
    return f;
  });
  return { state: finished.length ? { ...s, countdowns } : s, finished };
}

export function markSeen(s: ClockState, id: string): ClockState {
  return mapCountdown(s, id, (c) => (c.seen ? null : { ...c, seen: true }));
}

// ---------- stopwatch ----------

export function swElapsed(sw: Stopwatch, now: number): number {
  return sw.acc + (sw.startAt !== null ? Math.max(0, now - sw.startAt) : 0);
}

function withRunMs(s: ClockState, ms: number): ClockState {
  const id = s.stopwatch.runId;
  if (!id || !s.history.some((r) => r.id === id)) return s;
  return { ...s, history: s.history.map((r) => (r.id === id ? { ...r, ms } : r)) };
}

export function swStart(s: ClockState, t: Tick): ClockState {
  const sw = s.stopwatch;
  if (sw.startAt !== null) return s;
  if (sw.acc === 0) {
    const runId = newClockId(t.now, t.random);
    return {
      ...s,
      stopwatch: { startAt: t.now, acc: 0, laps: [], runId },
      history: capHistory([{ id: runId, kind: 'stopwatch', startAt: t.now, ms: 0 }, ...s.history]),
    };
  }
  return { ...s, stopwatch: { ...sw, startAt: t.now } };
}

export function swPause(s: ClockState, now: number): ClockState {
  const sw = s.stopwatch;
  if (sw.startAt === null) return s;
  const acc = swElapsed(sw, now);
  return withRunMs({ ...s, stopwatch: { ...sw, acc, startAt: null } }, acc);
}

export function swLap(s: ClockState, now: number): ClockState {
  const sw = s.stopwatch;
  if (sw.startAt === null) return s;
  const e = swElapsed(sw, now);
  return withRunMs({ ...s, stopwatch: { ...sw, laps: [...sw.laps, e] } }, e);
}

export function swReset(s: ClockState, now: number): ClockState {
  const out = withRunMs(s, swElapsed(s.stopwatch, now));
  return { ...out, stopwatch: emptyStopwatch() };
}

// ---------- world clocks ----------

export function addWorld(s: ClockState, cityId: string): ClockState {
  if (s.world.includes(cityId) || s.world.length >= MAX_WORLD) return s;
  return { ...s, world: [...s.world, cityId] };
}
export function removeWorld(s: ClockState, cityId: string): ClockState {
  return s.world.includes(cityId) ? { ...s, world: s.world.filter((w) => w !== cityId) } : s;
}
export function moveWorld(s: ClockState, cityId: string, dir: -1 | 1): ClockState {
  const i = s.world.indexOf(cityId);
  const j = i + dir;
  if (i < 0 || j < 0 || j >= s.world.length) return s;
  const w = [...s.world];
  [w[i], w[j]] = [w[j], w[i]];
  return { ...s, world: w };
}
export function moveWorldTo(s: ClockState, cityId: string, index: number): ClockState {
  const w = moveTo(s.world, s.world.indexOf(cityId), index);
  return w === s.world ? s : { ...s, world: w };
}

// ---------- presentation ----------

export function setClockTab(s: ClockState, tab: string): ClockState {
  return s.tab === tab ? s : { ...s, tab };
}
export function setClockView(s: ClockState, key: string, value: string): ClockState {
  return s.views[key] === value ? s : { ...s, views: { ...s.views, [key]: value } };
}
export function faceOf(s: ClockState, key: string): number {
  const v = s.faces[key];
  return typeof v === 'number' && Number.isFinite(v) ? v : 0;
}
export function nextFace(s: ClockState, key: string, count: number): ClockState {
  return { ...s, faces: { ...s.faces, [key]: count > 0 ? (faceOf(s, key) + 1) % count : 0 } };
}
export function designOf(s: ClockState, key: string): number {
  const own = s.designs[key];
  if (typeof own === 'number') return own;
  const local = key.startsWith('a:') ? 'a:world:local' : 'd:world:local';
  if (key !== local) {
    const l = s.designs[local];
    if (typeof l === 'number') return l;
  }
  return 0;
}
export function setDesign(s: ClockState, key: string, n: number): ClockState {
  return s.designs[key] === n ? s : { ...s, designs: { ...s.designs, [key]: n } };
}
export function clearDesign(s: ClockState, key: string): ClockState {
  if (!(key in s.designs)) return s;
  const { [key]: _gone, ...designs } = s.designs;
  return { ...s, designs };
}
export function nextDesign(s: ClockState, key: string, count: number): ClockState {
  return setDesign(s, key, count > 0 ? (designOf(s, key) + 1) % count : 0);
}

// ---------- presets and history ----------

export function addPreset(s: ClockState, name: string, ms: number, t: Tick): ClockState {
  const n = cutName(name);
  if (!(ms > 0) || !n) return s;
  return { ...s, presets: [...s.presets, { id: newClockId(t.now, t.random), name: n, ms }] };
}
export function removePreset(s: ClockState, id: string): ClockState {
  return s.presets.some((p) => p.id === id) ? { ...s, presets: s.presets.filter((p) => p.id !== id) } : s;
}
export function restorePreset(s: ClockState, p: Preset): ClockState {
  if (!validPreset(p) || s.presets.some((x) => x.id === p.id)) return s;
  return { ...s, presets: [...s.presets, p] };
}
export function removeRun(s: ClockState, id: string): ClockState {
  return s.history.some((r) => r.id === id) ? { ...s, history: s.history.filter((r) => r.id !== id) } : s;
}
export function restoreRun(s: ClockState, r: ClockRun): ClockState {
  if (!validRun(r) || s.history.some((x) => x.id === r.id)) return s;
  return { ...s, history: sortRuns([...s.history, r]) };
}

// ---------- texts ----------

const two = (n: number) => String(n).padStart(2, '0');

export function fmtLeft(ms: number): string {
  const total = Math.max(0, Math.ceil(ms / 1000));
  const h = Math.floor(total / 3600);
  const m = Math.floor((total % 3600) / 60);
  return `${h}:${two(m)}:${two(total % 60)}`;
}

export function fmtSw(ms: number): string {
  const cs = Math.max(0, Math.floor(ms / 10));
  const h = Math.floor(cs / 360000);
  const m = Math.floor((cs % 360000) / 6000);
  const sec = Math.floor((cs % 6000) / 100);
  const body = `${two(m)}:${two(sec)}.${two(cs % 100)}`;
  return h > 0 ? `${h}:${body}` : body;
}

// ---------- validation and sync ----------

type Rec = Record<string, unknown>;
const isObj = (v: unknown): v is Rec => !!v && typeof v === 'object' && !Array.isArray(v);
const isNum = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

function validRun(r: unknown): r is ClockRun {
  return isObj(r) && typeof r.id === 'string' && isNum(r.startAt) && isNum(r.ms);
}
function validPreset(p: unknown): p is Preset {
  return isObj(p) && typeof p.id === 'string' && isNum(p.ms) && p.ms > 0;
}
function cleanCountdown(c: unknown): Countdown | null {
  if (!isObj(c) || typeof c.id !== 'string' || !isNum(c.total)) return null;
  const out: Countdown = {
    id: c.id,
    name: typeof c.name === 'string' ? c.name : '',
    total: c.total,
    endAt: isNum(c.endAt) ? c.endAt : null,
    left: isNum(c.left) ? c.left : c.total,
    named: c.named !== false,
  };
  if (isNum(c.done)) out.done = c.done;
  if (c.seen === true) out.seen = true;
  return out;
}
function cleanStopwatch(v: unknown): Stopwatch {
  if (!isObj(v) || !isNum(v.acc)) return emptyStopwatch();
  const sw: Stopwatch = {
    startAt: isNum(v.startAt) ? v.startAt : null,
    acc: v.acc,
    laps: Array.isArray(v.laps) ? v.laps.filter(isNum) : [],
  };
  if (typeof v.runId === 'string') sw.runId = v.runId;
  return sw;
}
function cleanMap<T>(v: unknown, ok: (x: unknown) => x is T): Record<string, T> {
  const out: Record<string, T> = {};
  if (!isObj(v)) return out;
  for (const [k, x] of Object.entries(v)) {
    if (k === '__proto__' || !ok(x)) continue;
    out[k] = x;
  }
  return out;
}
const isStr = (v: unknown): v is string => typeof v === 'string';

function list<T>(v: unknown, clean: (x: unknown) => T | null): T[] {
  if (!Array.isArray(v)) return [];
  const out: T[] = [];
  for (const x of v) {
    const c = clean(x);
    if (c !== null) out.push(c);
  }
  return out;
}

/** Validates the synced part of the clocks, from storage or from another device. */
export function parseClockSync(v: unknown): ClockSync | null {
  if (!isObj(v)) return null;
  return {
    countdowns: list(v.countdowns, cleanCountdown),
    stopwatch: cleanStopwatch(v.stopwatch),
    world: Array.isArray(v.world) ? [...new Set(v.world.filter(isStr))].slice(0, MAX_WORLD) : [],
    history: capHistory(list(v.history, (r) => (validRun(r) ? { ...(r as ClockRun) } : null))),
    presets: list(v.presets, (p) => (validPreset(p) ? { id: p.id, name: isStr(p.name) ? p.name : '', ms: p.ms } : null)),
    designs: cleanMap(v.designs, isNum),
    views: cleanMap(v.views, isStr),
  };
}

/** Validates the whole stored state; anything unreadable gives the empty state. */
export function parseClockState(v: unknown): ClockState {
  const sync = parseClockSync(v) ?? clockSyncOf(emptyClock());
  const r = isObj(v) ? v : {};
  const out: ClockState = { ...sync, faces: cleanMap(r.faces, isNum) };
  if (isStr(r.tab)) out.tab = r.tab;
  if (typeof r.linked === 'boolean') out.linked = r.linked;
  return out;
}

export function clockSyncOf(s: ClockState): ClockSync {
  return {
    countdowns: s.countdowns,
    stopwatch: s.stopwatch,
    world: s.world,
    history: s.history,
    presets: s.presets,
    designs: s.designs,
    views: s.views,
  };
}

function canon(v: unknown): string {
  return JSON.stringify(v, (_k, x) =>
    isObj(x) ? Object.fromEntries(Object.keys(x).sort().map((k) => [k, x[k]])) : x,
  );
}

/** Equal as JSON; the screen's tab and the joined flag are not part of the comparison. */
export function sameClockSync(a: unknown, b: unknown): boolean {
  const strip = (x: unknown) => {
    if (!isObj(x)) return x;
    const { tab: _t, joined: _j, ...rest } = x;
    return rest;
  };
  return canon(strip(a)) === canon(strip(b));
}

function unionById<T extends { id: string }>(first: T[], second: T[]): T[] {
  const seen = new Set(first.map((x) => x.id));
  return [...first, ...second.filter((x) => !seen.has(x.id))];
}
function hasTime(sw: Stopwatch): boolean {
  return sw.startAt !== null || sw.acc > 0;
}

/** Joins two synced parts, a winning where both hold the same thing. */
export function mergeClockSync(a: ClockSync, b: ClockSync): ClockSync {
  return {
    countdowns: unionById(a.countdowns, b.countdowns),
    history: sortRuns(unionById(a.history, b.history)),
    presets: unionById(a.presets, b.presets),
    stopwatch: hasTime(a.stopwatch) ? a.stopwatch : b.stopwatch,
    world: [...a.world, ...b.world.filter((w) => !a.world.includes(w))].slice(0, MAX_WORLD),
    designs: { ...b.designs, ...a.designs },
    views: { ...b.views, ...a.views },
  };
}

/** Joins changes made before the stored state was read with the stored state. */
export function mergeLoaded(current: ClockState, stored: ClockState): ClockState {
  const out: ClockState = {
    countdowns: unionById(current.countdowns, stored.countdowns),
    history: sortRuns(unionById(current.history, stored.history)),
    presets: unionById(stored.presets, current.presets),
    world: [...stored.world, ...current.world.filter((w) => !stored.world.includes(w))].slice(0, MAX_WORLD),
    stopwatch: hasTime(current.stopwatch) ? current.stopwatch : stored.stopwatch,
    faces: { ...stored.faces, ...current.faces },
    designs: { ...stored.designs, ...current.designs },
    views: { ...stored.views, ...current.views },
  };
  const tab = current.tab ?? stored.tab;
  if (tab !== undefined) out.tab = tab;
  const linked = stored.linked || current.linked;
  if (linked) out.linked = true;
  return out;
}

export function withClockSync(s: ClockState, sync: ClockSync): ClockState {
  return { ...s, ...sync };
}
