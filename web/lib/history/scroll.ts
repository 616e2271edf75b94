// Remembered scroll offsets per screen. An offset is used again only when the
// screen comes back through back or forward; opening it anew starts at the top.
import { currentScreenKey, navRestoring, paneEntryKey } from './history';
import type { PaneStack, Tab } from '../wide';

export const TOP_BUTTON_RATIO = 0.85;
export const RESTORE_AGAIN_MS: readonly number[] = [0, 60, 300];
export const SCROLL_THROTTLE = 100;

const offsets = new Map<string, number>();

/** The key a screen's offset is saved under; pane screens name their pane. */
export function scrollKey(pane?: { tab: Tab; stack: PaneStack } | null): string {
  return pane ? 'p|' + paneEntryKey(pane.tab, pane.stack) : 'n|' + currentScreenKey();
}

export function saveOffset(key: string, y: number): void {
  offsets.set(key, y);
}

export function savedOffset(key: string): number | undefined {
  return offsets.get(key);
}

export function showsTopButton(y: number, windowHeight: number): boolean {
  return y > TOP_BUTTON_RATIO * windowHeight;
}

/**
 * Where a screen starts when it gains focus: a saved offset during a restore,
 * else the top (and the saved offset is forgotten).
 */
export function offsetOnFocus(key: string, remember: boolean, now: number = Date.now()): number {
  if (remember && navRestoring(now)) {
    const y = offsets.get(key);
    if (y !== undefined) return y;
  }
  if (remember) offsets.delete(key);
  return 0;
}

export function clearOffsetsForTests(): void {
  offsets.clear();
}
