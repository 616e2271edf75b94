// The item menu and information popup that open on right-click or long press.
import { useEffect, useRef, useSyncExternalStore } from 'react';

export interface ItemAction {
  icon: string;
  label: string;
  onPress: () => void;
}
export interface ItemInfo {
  title: string;
  body: string;
  action?: ItemAction;
}
export interface ItemShown {
  info: ItemInfo;
  /** True for the menu, false for the information popup. */
  menu: boolean;
}

export const SHEET_INFO_MS = 1500;

let remembered: { info: ItemInfo; at: number } | null = null;
let shown: ItemShown | null = null;
const listeners = new Set<() => void>();
const emit = () => {
  for (const fn of [...listeners]) fn();
};

function setShown(s: ItemShown | null): void {
  shown = s;
  emit();
}

export function openItemMenu(info: ItemInfo, onMore?: () => void, now: number = Date.now()): void {
  remembered = { info, at: now };
  if (onMore) onMore();
  else setShown({ info, menu: true });
}
export function showItemInfo(info: ItemInfo): void {
  setShown({ info, menu: false });
}
export function closeItemShown(): void {
  setShown(null);
}
export function itemShown(): ItemShown | null {
  return shown;
}
export function subscribeItemShown(fn: () => void): () => void {
  listeners.add(fn);
  return () => void listeners.delete(fn);
}
export function useItemShown(): ItemShown | null {
  return useSyncExternalStore(subscribeItemShown, itemShown, itemShown);
}

/** Takes the remembered info once when it is recent enough. */
export function takeSheetInfo(now: number = Date.now()): ItemInfo | null {
  const r = remembered;
  if (!r || now - r.at > SHEET_INFO_MS) return null;
  remembered = null;
  return r.info;
}

/** When a sheet becomes visible shortly after the menu was asked for, it takes the item's info. */
export function useSheetInfo(visible: boolean): ItemInfo | null {
  const info = useRef<ItemInfo | null>(null);
  const was = useRef(false);
  if (visible && !was.current) info.current = takeSheetInfo();
  if (!visible) info.current = null;
  useEffect(() => {
    was.current = visible;
  }, [visible]);
  return info.current;
}

function insideEditable(target: unknown): boolean {
  let el = target as { tagName?: string; isContentEditable?: boolean; parentElement?: unknown } | null;
  while (el) {
    const tag = (el.tagName || '').toUpperCase();
    if (tag === 'INPUT' || tag === 'TEXTAREA' || el.isContentEditable) return true;
    el = (el.parentElement as typeof el) ?? null;
  }
  return false;
}

export interface ItemMenuArgs {
  info: ItemInfo;
  onMore?: () => void;
  longPress?: () => void;
  off?: boolean;
}

interface ContextEvent {
  defaultPrevented?: boolean;
  target?: unknown;
  nativeEvent?: { defaultPrevented?: boolean; target?: unknown };
  preventDefault?: () => void;
  stopPropagation?: () => void;
}

/** Press handlers for an item: long press and, unless off, right-click. */
export function itemMenu({ info, onMore, longPress, off }: ItemMenuArgs): {
  onLongPress: () => void;
  onContextMenu?: (e: ContextEvent) => void;
} {
  const onLongPress = () => (longPress ? longPress() : openItemMenu(info, onMore));
  if (off) return { onLongPress };
  return {
    onLongPress,
    onContextMenu: (e: ContextEvent) => {
      const handled = e.defaultPrevented || e.nativeEvent?.defaultPrevented;
      if (handled) return;
      if (insideEditable(e.target ?? e.nativeEvent?.target)) return;
      e.preventDefault?.();
      e.stopPropagation?.();
      openItemMenu(info, onMore);
    },
  };
}

/** Resets the memory and the shown item (tests). */
export function resetItemMenu(): void {
  remembered = null;
  shown = null;
  emit();
}
