// Undo and redo of changes to the state document. Undo does not put an old
// document back wholesale: it merges the old values of exactly the records and
// settings a step touched into the current document, so later changes to other
// records (also from other devices) survive.
import { useCallback, useSyncExternalStore } from 'react';
import type { AppSettings, AppState, IdRecord } from './types';

export const UNDO_MAX = 10;

/** Collections merged by undo, in this order. */
export const UNDO_COLLECTIONS = [
  'categories',
  'groups',
  'cabinets',
  'contactGroups',
  'entries',
  'folders',
  'tasks',
  'trash',
  'suppliers',
  'journal',
  'cores',
] as const;

/** Where the wide layout stood: its tab and pane stack (shape owned by the layout). */
export interface WideLocation {
  tab: string;
  stack: unknown[];
  [key: string]: unknown;
}
export interface UndoWhere {
  path: string;
  wide: WideLocation | null;
}
export interface ExternalUndo {
  undo(): void;
  redo(): void;
}
export interface UndoStep {
  before: AppState;
  after: AppState;
  where: UndoWhere;
  ext?: ExternalUndo;
}

/** How undo takes the user back to where a step was made; the root layout installs it. */
export interface UndoNavigator {
  /** The wide-layout location now, or null in the narrow layout. */
  wide?(): WideLocation | null;
  restoreWide?(loc: WideLocation): void;
  navigate?(path: string): void;
}

export type UndoUpdate = (fn: (s: AppState) => AppState, options: { undo: false }) => void;

type List = readonly IdRecord[];

function idsOf(list: List): string[] {
  return list.map((r) => r.id);
}

/** Merges the step's change of one collection back out of `cur`. */
export function mergeList<T extends IdRecord>(cur: readonly T[], before: readonly T[], after: readonly T[]): T[] {
  if (before === after) return cur as T[];
  if (cur === after) return before as T[];
  const beforeById = new Map(before.map((r) => [r.id, r] as const));
  const afterById = new Map(after.map((r) => [r.id, r] as const));

  const result: T[] = [];
  for (const r of cur) {
    const inBefore = beforeById.get(r.id);
    const inAfter = afterById.get(r.id);
    if (inAfter !== undefined && inBefore === undefined) continue; // the step added it
    if (inAfter !== undefined && inBefore !== undefined && inAfter !== inBefore) result.push(inBefore);
    else result.push(r);
  }
  const present = new Set(idsOf(result));
  before.forEach((r, i) => {
    if (present.has(r.id) || afterById.has(r.id)) return; // the step did not delete it
    if (i <= result.length) result.splice(i, 0, r);
    else result.push(r);
    present.add(r.id);
  });

  const bIds = idsOf(before);
  const aIds = idsOf(after);
  const sameOrder = bIds.length === aIds.length && bIds.every((id, i) => id === aIds[i]);
  if (!sameOrder && result.length === before.length && bIds.every((id) => present.has(id))) {
    const inB = (id: string) => beforeById.has(id);
    const resOrder = idsOf(result).filter(inB);
    const aftOrder = aIds.filter(inB);
    const nothingReorderedSince = resOrder.length === aftOrder.length && resOrder.every((id, i) => id === aftOrder[i]);
    if (nothingReorderedSince) {
      const byId = new Map(result.map((r) => [r.id, r] as const));
      return bIds.map((id) => byId.get(id)!);
    }
  }
  return result;
}

function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (a === undefined || b === undefined || a === null || b === null) return false;
  if (typeof a !== 'object' || typeof b !== 'object') return false;
  return JSON.stringify(a) === JSON.stringify(b);
}

/** The current document with the step (before -> after) taken back out of it. */
export function mergeUndo(current: AppState, before: AppState, after: AppState): AppState {
  let next: AppState | null = null;
  const own = Object.prototype.hasOwnProperty;
  for (const c of UNDO_COLLECTIONS) {
    const b = before[c] as IdRecord[] | undefined;
    const a = after[c] as IdRecord[] | undefined;
    if (b === a) continue;
    const cur = (current[c] as IdRecord[] | undefined) ?? [];
    const merged = mergeList(cur, b ?? [], a ?? []);
    if (merged !== current[c]) {
      next ??= { ...current };
      (next as Record<string, unknown>)[c] = merged;
    }
  }
  if (before.settings !== after.settings) {
    const bs = (before.settings ?? {}) as Record<string, unknown>;
    const as = (after.settings ?? {}) as Record<string, unknown>;
    const settings: Record<string, unknown> = { ...(current.settings ?? {}) };
    let touched = false;
    for (const k of new Set([...Object.keys(bs), ...Object.keys(as)])) {
      if (sameValue(bs[k], as[k]) && own.call(bs, k) === own.call(as, k)) continue;
      touched = true;
      if (own.call(bs, k)) settings[k] = bs[k];
      else delete settings[k];
    }
    if (touched) {
      next ??= { ...current };
      next.settings = settings as AppSettings;
    }
  }
  return next ?? current;
}

/** One undo stack; the page uses the shared one below, tests make their own. */
export class UndoStack {
  private undoList: UndoStep[] = [];
  private redoList: UndoStep[] = [];
  private path = '/';
  private nav: UndoNavigator = {};
  private listeners = new Set<() => void>();
  private version = 0;
  private notifyTimer: ReturnType<typeof setTimeout> | null = null;

  setPath(path: string): void {
    this.path = path || '/';
  }
  currentPath(): string {
    return this.path;
  }
  setNavigator(nav: UndoNavigator | null): void {
    this.nav = nav ?? {};
  }

  private where(): UndoWhere {
    let wide: WideLocation | null = null;
    try {
      wide = this.nav.wide?.() ?? null;
    } catch {
      wide = null;
    }
    return { path: this.path, wide };
  }

  record(before: AppState, after: AppState): void {
    if (before === after) return;
    const last = this.undoList[this.undoList.length - 1];
    if (last && !last.ext && last.before === before && last.after === after) return;
    this.push(this.undoList, { before, after, where: this.where() });
    this.redoList = [];
    this.notifyLater();
  }

  recordExternal(state: AppState, ext: ExternalUndo): void {
    this.push(this.undoList, { before: state, after: state, where: this.where(), ext });
    this.redoList = [];
    this.notifyLater();
  }

  clear(): void {
    if (this.undoList.length === 0 && this.redoList.length === 0) return;
    this.undoList = [];
    this.redoList = [];
    this.notifyNow();
  }

  get count(): number {
    return this.undoList.length;
  }
  get redoCount(): number {
    return this.redoList.length;
  }
  getVersion = (): number => this.version;

  undo(update: UndoUpdate): boolean {
    const step = this.undoList.pop();
    if (!step) return false;
    this.push(this.redoList, step);
    if (step.ext) step.ext.undo();
    else update((cur) => mergeUndo(cur, step.before, step.after), { undo: false });
    this.notifyNow();
    this.goBack(step.where);
    return true;
  }

  redo(update: UndoUpdate): boolean {
    const step = this.redoList.pop();
    if (!step) return false;
    this.push(this.undoList, step);
    if (step.ext) step.ext.redo();
    else update((cur) => mergeUndo(cur, step.after, step.before), { undo: false });
    this.notifyNow();
    this.goBack(step.where);
    return true;
  }

  subscribe = (fn: () => void): (() => void) => {
    this.listeners.add(fn);
    return () => this.listeners.delete(fn);
  };

  private push(list: UndoStep[], step: UndoStep): void {
    list.push(step);
    while (list.length > UNDO_MAX) list.shift();
  }

  private goBack(where: UndoWhere): void {
    try {
      if (where.wide && this.nav.restoreWide) this.nav.restoreWide(where.wide);
      else if (where.path !== this.path) this.nav.navigate?.(where.path);
    } catch {
      // Navigation failing must not undo the undo.
    }
  }

  private notifyLater(): void {
    if (this.notifyTimer !== null) return;
    this.notifyTimer = setTimeout(() => {
      this.notifyTimer = null;
      this.notifyNow();
    }, 0);
  }

  private notifyNow(): void {
    this.version++;
    for (const fn of [...this.listeners]) fn();
  }
}

export const undoStack = new UndoStack();

export function setUndoPath(path: string): void {
  undoStack.setPath(path);
}
export function setUndoNavigator(nav: UndoNavigator | null): void {
  undoStack.setNavigator(nav);
}
export function recordUndo(before: AppState, after: AppState): void {
  undoStack.record(before, after);
}
export function recordExternalUndo(state: AppState, ext: ExternalUndo): void {
  undoStack.recordExternal(state, ext);
}
export function clearUndo(): void {
  undoStack.clear();
}

export interface UndoControls {
  count: number;
  onPress: () => void;
  redoCount: number;
  onRedo: () => void;
}

/** Undo and redo for the page header; `update` is the store's guarded update. */
export function useUndo(update: UndoUpdate, stack: UndoStack = undoStack): UndoControls {
  useSyncExternalStore(stack.subscribe, stack.getVersion, stack.getVersion);
  const onPress = useCallback(() => void stack.undo(update), [stack, update]);
  const onRedo = useCallback(() => void stack.redo(update), [stack, update]);
  return { count: stack.count, onPress, redoCount: stack.redoCount, onRedo };
}
