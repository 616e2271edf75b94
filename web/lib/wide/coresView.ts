// Whether the Drawers tab shows the cores instead of the drawers.
import { useSyncExternalStore } from 'react';

let cores = false;
const subs = new Set<() => void>();

export function getCoresMode(): boolean {
  return cores;
}

export function setCoresMode(on: boolean): void {
  if (cores === !!on) return;
  cores = !!on;
  for (const fn of [...subs]) fn();
}

function subscribe(fn: () => void): () => void {
  subs.add(fn);
  return () => {
    subs.delete(fn);
  };
}

export function useCoresMode(): boolean {
  return useSyncExternalStore(subscribe, getCoresMode, getCoresMode);
}
