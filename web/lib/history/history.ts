// Back and forward through the screens the user has seen, across tabs and
// the wide layout's panes. What is on screen is recorded only once it has
// settled for a moment, so passing states never enter the history.
import { useSyncExternalStore } from 'react';
import { getWideFlag, getWideState, isTab, restorePaneStack, tabPath, type PaneStack, type Tab } from '../wide';
import { screenKeyOf, type Query } from './screenKey';

export const HISTORY_MAX = 15;
export const SETTLE_MS = 300;
export const RESTORE_WINDOW_MS = 1500;

export type HistoryEntry =
  | { kind: 'route'; key: string; href: string }
  | { kind: 'pane'; key: string; tab: Tab; stack: PaneStack };

/** What the history needs of the router; the recorder fills it in. */
export interface HistoryRouter {
  path(): string;
  query(): Query;
  /** plain: a tab switch; otherwise a return to the path within the route stack. */
  go(path: string, plain: boolean): void;
}

let router: HistoryRouter | null = null;
let backList: HistoryEntry[] = [];
let forwardList: HistoryEntry[] = [];
let timer: ReturnType<typeof setTimeout> | null = null;
let restoreUntil = 0;
let version = 0;
const listeners = new Set<() => void>();

function emit(): void {
  version++;
  for (const fn of [...listeners]) fn();
}

export function setHistoryRouter(r: HistoryRouter | null): void {
  router = r;
}

const TAB_PATHS: Readonly<Record<string, Tab>> = {
  '/': 'index',
  '/index': 'index',
  '/cabinets': 'cabinets',
  '/groups': 'groups',
  '/categories': 'categories',
  '/tasks': 'tasks',
};

export function tabOfPath(path: string): Tab | null {
  const t = TAB_PATHS[path];
  return t && isTab(t) ? t : null;
}

export function paneEntryKey(tab: Tab, stack: PaneStack): string {
  const parts = stack.map((e) => e.route + ':' + (e.params.id ?? e.params.topic ?? ''));
  return 'w|' + tab + '|' + parts.join('/');
}

export function currentScreenKey(): string {
  if (!router) return '';
  return screenKeyOf(router.path(), router.query());
}

function currentEntry(): HistoryEntry | null {
  if (!router) return null;
  const path = router.path();
  const tab = tabOfPath(path);
  if (tab && getWideFlag()) {
    const stack = getWideState().stacks[tab];
    return { kind: 'pane', key: paneEntryKey(tab, stack), tab, stack };
  }
  return { kind: 'route', key: 'n|' + path, href: currentScreenKey() };
}

function recordNow(): void {
  timer = null;
  const entry = currentEntry();
  if (!entry) return;
  const last = backList[backList.length - 1];
  if (last && last.key === entry.key) {
    backList = [...backList.slice(0, -1), entry];
  } else {
    backList = [...backList, entry].slice(-HISTORY_MAX);
    forwardList = [];
  }
  emit();
}

/** Something on screen changed: record it once things have settled. */
export function noteScreenChange(): void {
  if (timer) clearTimeout(timer);
  timer = setTimeout(recordNow, SETTLE_MS);
}

function flush(): void {
  if (!timer) return;
  clearTimeout(timer);
  recordNow();
}

export function markNavRestore(now: number = Date.now()): void {
  restoreUntil = now + RESTORE_WINDOW_MS;
}

export function navRestoring(now: number = Date.now()): boolean {
  return now < restoreUntil;
}

function goTo(path: string): void {
  if (!router) return;
  const plain = tabOfPath(router.path()) !== null && tabOfPath(path.split('?')[0]) !== null;
  router.go(path, plain);
}

function restore(entry: HistoryEntry): void {
  markNavRestore();
  if (!router) return;
  if (entry.kind === 'pane') {
    if (getWideFlag()) restorePaneStack(entry.tab, entry.stack);
    if (tabOfPath(router.path()) !== entry.tab) goTo(tabPath(entry.tab));
  } else if (entry.href !== currentScreenKey()) {
    goTo(entry.href);
  }
}

export function goBackScreen(): void {
  flush();
  if (backList.length < 2) return;
  const cur = backList[backList.length - 1];
  backList = backList.slice(0, -1);
  forwardList = [...forwardList, cur].slice(-HISTORY_MAX);
  emit();
  restore(backList[backList.length - 1]);
}

export function goForwardScreen(): void {
  flush();
  if (forwardList.length === 0) return;
  const next = forwardList[forwardList.length - 1];
  forwardList = forwardList.slice(0, -1);
  backList = [...backList, next].slice(-HISTORY_MAX);
  emit();
  restore(next);
}

export function clearNavHistory(): void {
  if (timer) clearTimeout(timer);
  timer = null;
  backList = [];
  forwardList = [];
  emit();
}

export function historyLists(): { back: readonly HistoryEntry[]; forward: readonly HistoryEntry[] } {
  return { back: backList, forward: forwardList };
}

function subscribe(fn: () => void): () => void {
  listeners.add(fn);
  return () => {
    listeners.delete(fn);
  };
}

export function useCanGoBackScreen(): boolean {
  useSyncExternalStore(subscribe, () => version);
  return backList.length > 1;
}

export function useCanGoForwardScreen(): boolean {
  useSyncExternalStore(subscribe, () => version);
  return forwardList.length > 0;
}

export function resetHistoryForTests(): void {
  clearNavHistory();
  restoreUntil = 0;
  router = null;
}
