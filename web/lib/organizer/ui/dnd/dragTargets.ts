// Drop targets of dragged tasks (lists and cards) and the label under the pointer.
import { useCallback, useSyncExternalStore } from 'react';
import { pickTarget, type Box } from './geometry';

export interface TaskTargetInfo {
  categoryId: string;
  folderId?: string;
}

interface Target {
  key: string;
  kind: 'task';
  info: TaskTargetInfo;
  el: Element;
}

interface DragState {
  text: string;
  x: number;
  y: number;
  over: string | null;
}

const targets = new Map<string, Target>();
let measured: Array<Target & { rect: Box }> = [];
let drag: DragState | null = null;
let accept: (info: TaskTargetInfo) => boolean = () => true;
const subs = new Set<() => void>();
const emit = () => {
  for (const f of [...subs]) f();
};
const subscribe = (f: () => void) => {
  subs.add(f);
  return () => void subs.delete(f);
};

export function beginDrag(text: string, ok: (info: TaskTargetInfo) => boolean = () => true): void {
  accept = ok;
  measured = [...targets.values()].map((t) => {
    const r = t.el.getBoundingClientRect();
    return { ...t, rect: { x: r.left, y: r.top, width: r.width, height: r.height } };
  });
  drag = { text, x: -1, y: -1, over: null };
  emit();
}

export function moveTaskDrag(x: number, y: number): void {
  if (!drag) return;
  const hit = pickTarget(
    measured.filter((t) => accept(t.info)),
    { x, y },
  );
  drag = { ...drag, x, y, over: hit?.key ?? null };
  emit();
}

export const dragOverTarget = (): string | null => drag?.over ?? null;

/** A list card drawn by another screen part carries its list in its drag key ("…list:<id>"). */
export function listOfDragKey(key: string | null | undefined): string | null {
  const m = /(?:^|:)list:([^:]+)$/.exec(key ?? '');
  return m ? m[1] : null;
}

function listCardAt(x: number, y: number): TaskTargetInfo | null {
  if (typeof document === 'undefined' || x < 0) return null;
  const el = document.elementFromPoint(x, y)?.closest?.('[data-drag-key]');
  const id = listOfDragKey(el?.getAttribute('data-drag-key'));
  return id ? { categoryId: id } : null;
}

export function endTaskDrag(): TaskTargetInfo | null {
  const key = drag?.over;
  let info = key ? targets.get(key)?.info ?? null : null;
  if (!info && drag) {
    const other = listCardAt(drag.x, drag.y);
    if (other && accept(other)) info = other;
  }
  cancelDrag();
  return info;
}

export function cancelDrag(): void {
  drag = null;
  measured = [];
  emit();
}

const getDrag = () => drag;
export const useDragState = () => useSyncExternalStore(subscribe, getDrag, getDrag);

/** Registers the element as a place tasks can be dropped on; tells when a drag is over it. */
export function useDropTarget(key: string, info: TaskTargetInfo): { ref: (el: unknown) => void; over: boolean } {
  const over = useSyncExternalStore(
    subscribe,
    () => drag?.over === key,
    () => false,
  );
  const ref = useCallback(
    (el: unknown) => {
      if (el && typeof (el as Element).getBoundingClientRect === 'function') targets.set(key, { key, kind: 'task', info, el: el as Element });
      else targets.delete(key);
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [key, info.categoryId, info.folderId],
  );
  return { ref, over };
}
