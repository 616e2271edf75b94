// The page's one clock store: kept in local storage, observed by the clock
// screens, and changed only through the operations below.
import { useSyncExternalStore } from 'react';
import * as M from './model';
import type { ClockRun, ClockState, ClockSync, Countdown, Preset } from './model';

export interface ClockStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}
export interface ClockEnv {
  storage: ClockStorage | null;
  now: () => number;
  random: () => number;
}

function pageStorage(): ClockStorage | null {
  try {
    return typeof localStorage !== 'undefined' ? localStorage : null;
  } catch {
    return null;
  }
}

const env: ClockEnv = { storage: pageStorage(), now: Date.now, random: Math.random };
let state: ClockState = M.emptyClock();
let loaded = false;
let changedBeforeLoad = false;
let pending: Promise<ClockState> | null = null;
const listeners = new Set<() => void>();

/** Test seam and host seam: where the store reads time, randomness and storage. */
export function configureClock(e: Partial<ClockEnv>): void {
  Object.assign(env, e);
}
/** Forgets everything in memory (tests; a new page session). */
export function resetClockStore(): void {
  state = M.emptyClock();
  loaded = false;
  changedBeforeLoad = false;
  pending = null;
  listeners.clear();
}

function announce(): void {
  for (const fn of [...listeners]) fn();
}

function save(): void {
  if (!loaded || !env.storage) return;
  try {
    env.storage.setItem(M.CLOCK_STORAGE_KEY, JSON.stringify(state));
  } catch {
    // Storage full or refused: the clocks keep working in memory.
  }
}

function set(next: ClockState): void {
  if (next === state) return;
  state = next;
  if (!loaded) changedBeforeLoad = true;
  announce();
  save();
}

export function loadClock(): Promise<ClockState> {
  if (pending) return pending;
  pending = Promise.resolve().then(() => {
    let stored = M.emptyClock();
    try {
      const raw = env.storage?.getItem(M.CLOCK_STORAGE_KEY);
      if (raw) stored = M.parseClockState(JSON.parse(raw));
    } catch {
      // Unreadable stored clocks: start empty rather than fail the page.
    }
    state = changedBeforeLoad ? M.mergeLoaded(state, stored) : stored;
    loaded = true;
    announce();
    save();
    return state;
  });
  return pending;
}

export function getClock(): ClockState {
  return state;
}
export function clockLoaded(): boolean {
  return loaded;
}
export function subscribeClock(fn: () => void): () => void {
  listeners.add(fn);
  return () => listeners.delete(fn);
}
export function useClock(): ClockState {
  return useSyncExternalStore(subscribeClock, getClock, getClock);
}

const tick = (): M.Tick => ({ now: env.now(), random: env.random });

// ---------- operations ----------

export const remaining = M.remaining;
export const swElapsed = M.swElapsed;
export const fmtLeft = M.fmtLeft;
export const fmtSw = M.fmtSw;

export function addCountdown(name: string, total: number, named = true): void {
  set(M.addCountdown(state, name, total, named, tick()));
}
export const pauseCountdown = (id: string) => set(M.pauseCountdown(state, id, env.now()));
export const resumeCountdown = (id: string) => set(M.resumeCountdown(state, id, tick()));
export const resetCountdown = (id: string) => set(M.resetCountdown(state, id));
export const removeCountdown = (id: string) => set(M.removeCountdown(state, id));
export const moveCountdownTo = (id: string, index: number) => set(M.moveCountdownTo(state, id, index));
export const renameCountdown = (id: string, name: string) => set(M.renameCountdown(state, id, name));
export function markFinished(now = env.now()): Countdown[] {
  const r = M.markFinished(state, now);
  set(r.state);
  return r.finished;
}
export const markSeen = (id: string) => set(M.markSeen(state, id));

export const swStart = () => set(M.swStart(state, tick()));
export const swPause = () => set(M.swPause(state, env.now()));
export const swLap = () => set(M.swLap(state, env.now()));
export const swReset = () => set(M.swReset(state, env.now()));

export const addWorld = (id: string) => set(M.addWorld(state, id));
export const removeWorld = (id: string) => set(M.removeWorld(state, id));
export const moveWorld = (id: string, dir: -1 | 1) => set(M.moveWorld(state, id, dir));
export const moveWorldTo = (id: string, index: number) => set(M.moveWorldTo(state, id, index));

export const setClockTab = (tab: string) => set(M.setClockTab(state, tab));
export const setClockView = (key: string, value: string) => set(M.setClockView(state, key, value));
export const faceOf = (key: string) => M.faceOf(state, key);
export const nextFace = (key: string, count: number) => set(M.nextFace(state, key, count));
export const designOf = (key: string) => M.designOf(state, key);
export const setDesign = (key: string, n: number) => set(M.setDesign(state, key, n));
export const clearDesign = (key: string) => set(M.clearDesign(state, key));
export const nextDesign = (key: string, count: number) => set(M.nextDesign(state, key, count));

export const addPreset = (name: string, ms: number) => set(M.addPreset(state, name, ms, tick()));
export const removePreset = (id: string) => set(M.removePreset(state, id));
export const restorePreset = (p: Preset) => set(M.restorePreset(state, p));
export const removeRun = (id: string) => set(M.removeRun(state, id));
export const restoreRun = (r: ClockRun) => set(M.restoreRun(state, r));

// ---------- sync ----------

export const parseClockSync = M.parseClockSync;
export const sameClockSync = M.sameClockSync;
export const mergeClockSync = M.mergeClockSync;
export function clockSyncOf(s: ClockState = state): ClockSync {
  return M.clockSyncOf(s);
}
export function applyClockSync(sync: ClockSync): void {
  set(M.withClockSync(state, sync));
}
export function clockLinked(): boolean {
  return state.linked === true;
}
export function markClockLinked(): void {
  if (!state.linked) set({ ...state, linked: true });
}

// ---------- trash ----------

export type ClockTrashItem = { run?: ClockRun; preset?: Preset; [key: string]: unknown };

/** Takes a history run or a preset out of the clocks for the trash; nothing when it is not there. */
export function takeFromClock(kind: 'run' | 'preset', id: string): ClockTrashItem | null {
  if (kind === 'run') {
    const run = state.history.find((r) => r.id === id);
    if (!run) return null;
    set(M.removeRun(state, id));
    return { run };
  }
  const preset = state.presets.find((p) => p.id === id);
  if (!preset) return null;
  set(M.removePreset(state, id));
  return { preset };
}

/** Puts a trashed run or preset back; an id already present is left as it is. */
export function putBackClock(item: ClockTrashItem | null | undefined): boolean {
  if (!item) return false;
  const before = state;
  if (item.run) set(M.restoreRun(state, item.run));
  if (item.preset) set(M.restorePreset(state, item.preset));
  return state !== before;
}
