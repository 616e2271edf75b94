// Where the header's last breadcrumb and its button slots stand, so lists
// below can line their columns up with them.
import { useSyncExternalStore } from 'react';

export interface HeadCols { start: number; ends: readonly number[]; cell: number; at: number }

let cols: HeadCols = { start: 0, ends: [], cell: 0, at: 0 };
const subs = new Set<() => void>();

const near = (a: number, b: number) => Math.abs(a - b) < 0.5;

/** Changes under half a pixel are ignored. */
export function setHeadCols(next: Omit<HeadCols, 'at'>, now: number = Date.now()): void {
  const same = near(next.start, cols.start) && near(next.cell, cols.cell) && next.ends.length === cols.ends.length && next.ends.every((e, i) => near(e, cols.ends[i]));
  if (same) return;
  cols = { ...next, at: now };
  for (const fn of [...subs]) fn();
}

export function getHeadCols(): HeadCols {
  return cols;
}

export function useHeadCols(): HeadCols {
  return useSyncExternalStore(
    (fn) => { subs.add(fn); return () => { subs.delete(fn); }; },
    getHeadCols,
    getHeadCols,
  );
}
