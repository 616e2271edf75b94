// The page-wide content zoom. Held in memory only: every start begins at 1.
import { useSyncExternalStore } from 'react';

export const ZOOM_MIN = 1;
export const ZOOM_MAX = 3;
export const ZOOM_STEP = 0.25;

let zoom = 1;
const listeners = new Set<() => void>();

function clamp(z: number): number {
  return Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, z));
}

export function getZoom(): number {
  return zoom;
}

export function setZoom(z: number): void {
  if (!Number.isFinite(z)) return;
  const next = Math.round(clamp(z) * 100) / 100;
  if (next === zoom) return;
  zoom = next;
  for (const fn of [...listeners]) fn();
}

export function subscribeZoom(fn: () => void): () => void {
  listeners.add(fn);
  return () => {
    listeners.delete(fn);
  };
}

export function useZoom(): number {
  return useSyncExternalStore(subscribeZoom, getZoom, getZoom);
}

function nearestStep(z: number): number {
  return Math.round(z / ZOOM_STEP) * ZOOM_STEP;
}

export function zoomIn(): void {
  setZoom(clamp(nearestStep(zoom + ZOOM_STEP)));
}

export function zoomOut(): void {
  setZoom(clamp(nearestStep(zoom - ZOOM_STEP)));
}

export function resetZoom(): void {
  setZoom(1);
}

const DOUBLE_OUT_MS = 400;
let lastOut = -Infinity;

/** The zoom-out press of the magnifier cells: a quick second press goes straight back to 1. */
export function pressZoomOut(now: number = Date.now()): void {
  if (now - lastOut < DOUBLE_OUT_MS) {
    lastOut = -Infinity;
    resetZoom();
    return;
  }
  lastOut = now;
  zoomOut();
}

// ---- pinch claims: components that handle pinch gestures themselves

let pinchClaims = 0;

export function claimPinch(): () => void {
  pinchClaims++;
  let released = false;
  return () => {
    if (released) return;
    released = true;
    pinchClaims--;
  };
}

export function pinchClaimed(): boolean {
  return pinchClaims > 0;
}

export function resetZoomForTests(): void {
  zoom = 1;
  lastOut = -Infinity;
  pinchClaims = 0;
  listeners.clear();
}
