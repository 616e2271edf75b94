// Shared popup geometry: one portrait card size, edge gaps and drop-down limits.
export const POP_WIDTH = 576;
export const POP_RATIO = 1.25;
export const POP_EDGE_GAP = 32;
export const POP_MIN_SIDE = 120;
export const POP_BAR = '#16213F';
export const SRKM_WIDE = 40;
export const SRKM_PHONE = 46;
export const RBMM = 17;

export const srkm = (wide: boolean): number => (wide ? SRKM_WIDE : SRKM_PHONE);
/** Padding that centres a box of height b in a row of height a against the 17 px baseline. */
export const rbmmPad = (a: number, b: number): number => Math.max(0, RBMM - (a - b) / 2);

export interface Insets { top: number; bottom: number; left: number; right: number }
export interface PopEdges extends Insets { v: number; h: number }

export function popEdges(insets: Partial<Insets> = {}): PopEdges {
  const top = (insets.top ?? 0) + POP_EDGE_GAP;
  const bottom = (insets.bottom ?? 0) + POP_EDGE_GAP;
  const left = (insets.left ?? 0) + POP_EDGE_GAP;
  const right = (insets.right ?? 0) + POP_EDGE_GAP;
  return { top, bottom, left, right, v: Math.max(top, bottom), h: Math.max(left, right) };
}

export function popSize(winW: number, winH: number, edges: PopEdges = popEdges()): { width: number; height: number } {
  let w = Math.min(POP_WIDTH, winW - 2 * edges.h);
  let h = POP_RATIO * w;
  const room = winH - 2 * edges.v;
  if (h > room) { h = room; w = h / POP_RATIO; }
  return { width: Math.round(Math.max(POP_MIN_SIDE, w)), height: Math.round(Math.max(POP_MIN_SIDE, h)) };
}

/** Largest height of a drop-down that starts at `top`. */
export function popMaxFrom(winH: number, top: number, edges: PopEdges = popEdges()): number {
  return Math.max(80, winH - edges.bottom - Math.max(top, edges.top));
}

export interface Box { x: number; y: number; w: number; h: number }

/** Where a drop-down of `width` goes under its anchor: physical left, same in both directions. */
export function dropPlacement(anchor: Box, winW: number, winH: number, width = 72, edges: PopEdges = popEdges()) {
  const top = anchor.y + anchor.h + 2;
  const left = Math.max(edges.left, Math.min(winW - edges.right - width, anchor.x + anchor.w / 2 - width / 2));
  return { top, left, maxHeight: popMaxFrom(winH, top, edges) };
}

function windowSize(): { w: number; h: number } {
  if (typeof window === 'undefined') return { w: 1280, h: 840 };
  return { w: window.innerWidth, h: window.innerHeight };
}

import { useEffect, useState } from 'react';

/** The window size, following resizes. */
export function useWindowSize(): { width: number; height: number } {
  const [s, setS] = useState(() => { const w = windowSize(); return { width: w.w, height: w.h }; });
  useEffect(() => {
    if (typeof window === 'undefined') return undefined;
    const on = () => { const w = windowSize(); setS({ width: w.w, height: w.h }); };
    window.addEventListener('resize', on);
    return () => window.removeEventListener('resize', on);
  }, []);
  return s;
}
const useWindowDimensions = useWindowSize;

export function usePopEdges(): PopEdges { return popEdges(); }

export function usePopSize(): { width: number; height: number } {
  const { width, height } = useWindowDimensions();
  const s = width && height ? { w: width, h: height } : windowSize();
  return popSize(s.w, s.h, usePopEdges());
}

export function usePopMaxFrom(): (top: number) => number {
  const { height } = useWindowDimensions();
  const edges = usePopEdges();
  return (top: number) => popMaxFrom(height || windowSize().h, top, edges);
}
