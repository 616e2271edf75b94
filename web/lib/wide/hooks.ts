// React views of the wide-layout state.
import { useCallback, useSyncExternalStore } from 'react';
import { WIDE_MIN, type Tab } from './constants';
import type { PaneStack } from './paths';
import { getWideState, subscribeWide, type PaneRect } from './state';

function windowWidth(): number {
  return typeof window !== 'undefined' ? window.innerWidth : 0;
}

export function isWideNow(): boolean {
  return windowWidth() >= WIDE_MIN;
}

function subscribeResize(fn: () => void): () => void {
  if (typeof window === 'undefined') return () => {};
  window.addEventListener('resize', fn);
  return () => window.removeEventListener('resize', fn);
}

/** Window width >= 700, re-evaluated on resize. */
export function useWide(): boolean {
  return useSyncExternalStore(subscribeResize, isWideNow, isWideNow);
}

export function useWideSelect<T>(pick: (s: ReturnType<typeof getWideState>) => T): T {
  const get = useCallback(() => pick(getWideState()), [pick]);
  return useSyncExternalStore(subscribeWide, get, get);
}

export function usePaneStack(tab: Tab): PaneStack {
  return useWideSelect(useCallback((s) => s.stacks[tab], [tab]));
}

export function subscribePanes(listener: () => void): () => void {
  return subscribeWide(listener);
}

/** How many stacks the current tab's pane history holds. */
export function usePaneHistory(): number {
  return useWideSelect(useCallback((s) => s.history[s.tab].length, []));
}

export function useCurrentTab(): Tab {
  return useWideSelect(useCallback((s) => s.tab, []));
}

export function useMenuWidth(): number {
  return useWideSelect(useCallback((s) => s.menuWidth, []));
}

export function useNavPaneX(): number {
  return useWideSelect(useCallback((s) => s.paneX, []));
}

export function usePaneRect(): PaneRect | null {
  return useWideSelect(useCallback((s) => s.paneRect, []));
}

export function useMenuMin(): number {
  return useWideSelect(useCallback((s) => s.menuMin, []));
}

export function useMenuFocus(tab: Tab): string | null {
  return useWideSelect(useCallback((s) => s.focus[tab], [tab]));
}
