// Create requests, the card focus and the cores mode: small process-wide
// values that any menu or screen sets and the item-operations host answers.
import { useSyncExternalStore } from 'react';

export type CreateRequest =
  | { kind: 'cabinet'; coreId?: string; at: number }
  | { kind: 'group'; cabinetId?: string; at: number }
  | { kind: 'list'; groupId?: string; at: number }
  | { kind: 'task'; listId?: string; placeable?: boolean; at: number }
  | { kind: 'smart'; listId: string; at: number };

export type FocusKind = 'core' | 'cabinet' | 'group' | 'list';
export interface CardFocus {
  kind: FocusKind;
  id: string;
}

export const FOCUS_KEY = 'tallora.cardFocus.v1';
const FOCUS_KINDS: readonly string[] = ['core', 'cabinet', 'group', 'list'];

function cell<T>(v: T) {
  const subs = new Set<() => void>();
  return {
    get: () => v,
    set: (x: T) => {
      v = x;
      for (const f of [...subs]) f();
    },
    subscribe: (f: () => void) => {
      subs.add(f);
      return () => void subs.delete(f);
    },
  };
}

const request = cell<CreateRequest | null>(null);
const focus = cell<CardFocus | null>(null);
const cores = cell(false);
let focusTouched = false;

type Dist<T> = T extends unknown ? Omit<T, 'at'> : never;
export function openInnerCreate(r: Dist<CreateRequest>): void {
  request.set({ ...r, at: Date.now() } as CreateRequest);
}
export const clearCreateRequest = () => request.set(null);
export const useCreateRequest = () => useSyncExternalStore(request.subscribe, request.get, request.get);
export const useOpenInner = () => openInnerCreate;

/** A stored focus counts only with a text id and a known kind. */
export function parseFocus(raw: string | null | undefined): CardFocus | null {
  if (!raw) return null;
  try {
    const v = JSON.parse(raw) as { kind?: unknown; id?: unknown };
    return typeof v?.id === 'string' && typeof v.kind === 'string' && FOCUS_KINDS.includes(v.kind) ? { kind: v.kind as FocusKind, id: v.id } : null;
  } catch {
    return null;
  }
}

export function setCardFocus(f: CardFocus | null): void {
  focusTouched = true;
  const cur = focus.get();
  if (cur && f && cur.kind === f.kind && cur.id === f.id) return;
  if (!cur && !f) return;
  focus.set(f);
  try {
    if (f) localStorage.setItem(FOCUS_KEY, JSON.stringify(f));
    else localStorage.removeItem(FOCUS_KEY);
  } catch {
    // Storage may be unavailable; the focus still holds for this run.
  }
}
export const getCardFocus = () => focus.get();
export const useCardFocus = () => useSyncExternalStore(focus.subscribe, focus.get, focus.get);
export const isFocused = (kind: FocusKind, id: string) => focus.get()?.kind === kind && focus.get()?.id === id;

/** Reads the stored focus once; a focus set before this read wins. */
export function loadCardFocus(): void {
  if (focusTouched) return;
  let raw: string | null = null;
  try {
    raw = localStorage.getItem(FOCUS_KEY);
  } catch {
    raw = null;
  }
  if (!focusTouched) focus.set(parseFocus(raw));
}

export const setCoresMode = (on: boolean) => cores.set(on);
export const getCoresMode = () => cores.get();
export const useCoresMode = () => useSyncExternalStore(cores.subscribe, cores.get, cores.get);
