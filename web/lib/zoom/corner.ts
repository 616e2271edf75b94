// Whether the zoom reset button shows in the corner; on unless switched off.
import { useSyncExternalStore } from 'react';

export const ZOOM_CORNER_KEY = 'tallora.zoomCorner';
const listeners = new Set<() => void>();

function storage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

export function getZoomCorner(): boolean {
  try {
    return storage()?.getItem(ZOOM_CORNER_KEY) !== '0';
  } catch {
    return true;
  }
}

export function setZoomCorner(flag: boolean): void {
  try {
    storage()?.setItem(ZOOM_CORNER_KEY, flag ? '1' : '0');
  } catch {
    // storage full or blocked: the choice lasts only for this run
  }
  for (const fn of [...listeners]) fn();
}

function subscribe(fn: () => void): () => void {
  listeners.add(fn);
  return () => {
    listeners.delete(fn);
  };
}

export function useZoomCorner(): boolean {
  return useSyncExternalStore(subscribe, getZoomCorner, getZoomCorner);
}
