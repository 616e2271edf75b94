// Page-wide state of the wide layout: a pane stack, its history, the open
// menu nodes and the menu focus for each tab, plus the menu width and the
// pane's position. Everything here lives for the page.
import { MENU_DEFAULT, MENU_FLOOR, MENU_MAX, MENU_WIDTH_KEY, PANE_HISTORY_MAX, TABS, type Tab } from './constants';
import type { PaneStack } from './paths';

type PerTab<T> = Record<Tab, T>;

function perTab<T>(make: () => T): PerTab<T> {
  const out = {} as PerTab<T>;
  for (const t of TABS) out[t] = make();
  return out;
}

export interface PaneRect {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface WideState {
  stacks: PerTab<PaneStack>;
  history: PerTab<readonly PaneStack[]>;
  open: PerTab<ReadonlySet<string>>;
  focus: PerTab<string | null>;
  cardsInTree: PerTab<Readonly<Record<string, number>>>;
  tab: Tab;
  menuWidth: number;
  paneX: number;
  paneRect: PaneRect | null;
  shownMenu: number;
  menuMin: number;
}

const EMPTY: PaneStack = Object.freeze([]) as PaneStack;

function fresh(): WideState {
  return {
    stacks: perTab(() => EMPTY),
    history: perTab(() => []),
    open: perTab(() => new Set<string>()),
    focus: perTab(() => null),
    cardsInTree: perTab(() => ({})),
    tab: 'index',
    menuWidth: MENU_DEFAULT,
    paneX: 0,
    paneRect: null,
    shownMenu: MENU_DEFAULT,
    menuMin: 0,
  };
}

let state: WideState = fresh();
let wideFlag = false;
let touchInPane = false;
let restoring = false;
const listeners = new Set<() => void>();

export function getWideState(): WideState {
  return state;
}

export function subscribeWide(fn: () => void): () => void {
  listeners.add(fn);
  return () => {
    listeners.delete(fn);
  };
}

function emit(): void {
  for (const fn of [...listeners]) fn();
}

function set(patch: Partial<WideState>): void {
  state = { ...state, ...patch };
  emit();
}

/** Wide flag as the root layout last saw it. */
export function syncWide(flag: boolean): void {
  wideFlag = !!flag;
}
export function getWideFlag(): boolean {
  return wideFlag;
}

export function markTouch(inside: boolean): void {
  touchInPane = !!inside;
}
export function getTouchInPane(): boolean {
  return touchInPane;
}

export function setCurrentTab(tab: Tab): void {
  if (state.tab !== tab) set({ tab });
}
export function getCurrentTab(): Tab {
  return state.tab;
}

export function getPaneStack(tab: Tab): PaneStack {
  return state.stacks[tab];
}

/**
 * Replaces stacks; unless told not to, each replaced stack goes into its tab's
 * history when it held something and its top differs from the new top.
 */
export function setStacks(changes: Partial<PerTab<PaneStack>>, record = true): void {
  let stacks = state.stacks;
  let history = state.history;
  let changed = false;
  for (const tab of TABS) {
    const next = changes[tab];
    if (next === undefined || next === stacks[tab]) continue;
    const prev = stacks[tab];
    if (!changed) {
      stacks = { ...stacks };
      changed = true;
    }
    stacks[tab] = next;
    const prevTop = prev[prev.length - 1];
    const nextTop = next[next.length - 1];
    if (record && !restoring && prev.length > 0 && prevTop.key !== nextTop?.key) {
      if (history === state.history) history = { ...history };
      history[tab] = [...history[tab], prev].slice(-PANE_HISTORY_MAX);
    }
  }
  if (changed) set({ stacks, history });
}

/** Runs fn with history recording off. */
export function withoutHistory(fn: () => void): void {
  const was = restoring;
  restoring = true;
  try {
    fn();
  } finally {
    restoring = was;
  }
}

export function setPaneHistory(tab: Tab, list: readonly PaneStack[]): void {
  set({ history: { ...state.history, [tab]: list } });
}

export function setOpenNodes(tab: Tab, open: ReadonlySet<string>): void {
  if (open === state.open[tab]) return;
  set({ open: { ...state.open, [tab]: open } });
}

export function setFocus(tab: Tab, key: string | null): void {
  if (state.focus[tab] === key) return;
  set({ focus: { ...state.focus, [tab]: key } });
}

export function changeCardsInTree(tab: Tab, listId: string, by: 1 | -1): void {
  const counts = { ...state.cardsInTree[tab] };
  const n = (counts[listId] ?? 0) + by;
  if (n > 0) counts[listId] = n;
  else delete counts[listId];
  set({ cardsInTree: { ...state.cardsInTree, [tab]: counts } });
}

// ---- menu width

type WidthStore = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

function pageStorage(): WidthStore | null {
  try {
    return typeof localStorage !== 'undefined' ? localStorage : null;
  } catch {
    return null;
  }
}

let widthStore: WidthStore | null = pageStorage();

/** Tests hand in their own storage. */
export function setWidthStorage(s: WidthStore | null): void {
  widthStore = s;
}

export function clampMenuWidth(px: number): number {
  return Math.round(Math.min(MENU_MAX, Math.max(MENU_FLOOR, px)));
}

export function getMenuWidth(): number {
  return state.menuWidth;
}

export function setMenuWidth(px: number): void {
  if (typeof px !== 'number' || Number.isNaN(px)) return;
  const w = clampMenuWidth(px);
  if (w !== state.menuWidth) set({ menuWidth: w });
}

export function saveMenuWidth(): void {
  try {
    widthStore?.setItem(MENU_WIDTH_KEY, String(state.menuWidth));
  } catch {
    // A full or missing storage only costs the width at the next start.
  }
}

/** Applies the stored width when it is a finite number. */
export function loadMenuWidth(): void {
  let text: string | null = null;
  try {
    text = widthStore?.getItem(MENU_WIDTH_KEY) ?? null;
  } catch {
    text = null;
  }
  if (text === null || text.trim() === '') return;
  const n = Number(text);
  if (Number.isFinite(n)) setMenuWidth(n);
}

// ---- pane position and menu minimum

export function setNavPaneX(x: number): void {
  if (!Number.isFinite(x) || Math.abs(x - state.paneX) < 0.5) return;
  set({ paneX: x });
}

export function setPaneRect(x: number, y: number, w: number, h: number): void {
  if (![x, y, w, h].every(Number.isFinite) || w < 200 || h < 200) return;
  const r = state.paneRect;
  if (r && r.x === x && r.y === y && r.w === w && r.h === h) return;
  set({ paneRect: { x, y, w, h } });
}

export function setShownMenu(width: number): void {
  if (!Number.isFinite(width) || width === state.shownMenu) return;
  set({ shownMenu: width });
}

const probeNeeds = new Map<string, number>();

function maxNeed(): number {
  let m = 0;
  for (const v of probeNeeds.values()) if (v > m) m = v;
  return m;
}

/** A probe's need; changes of at most 1 px are dropped. */
export function setProbeNeed(id: string, need: number | null): void {
  if (need === null) {
    if (!probeNeeds.delete(id)) return;
  } else {
    const old = probeNeeds.get(id);
    if (old !== undefined && Math.abs(old - need) <= 1) return;
    probeNeeds.set(id, need);
  }
  const m = maxNeed();
  if (m !== state.menuMin) set({ menuMin: m });
}

export function getMenuMin(): number {
  return state.menuMin;
}

/** Empties every stack, history, open-node set and focus, and forgets the menu width. */
export function resetWideView(): void {
  state = {
    ...state,
    stacks: perTab(() => EMPTY),
    history: perTab(() => []),
    open: perTab(() => new Set<string>()),
    focus: perTab(() => null),
    menuWidth: MENU_DEFAULT,
  };
  try {
    widthStore?.removeItem(MENU_WIDTH_KEY);
  } catch {
    // Nothing stored then.
  }
  emit();
}

/** Back to a fresh page (tests). */
export function resetWideForTests(): void {
  state = fresh();
  wideFlag = false;
  touchInPane = false;
  restoring = false;
  probeNeeds.clear();
  emit();
}

loadMenuWidth();
