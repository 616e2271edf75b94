// Where an options sheet opens: under a fresh click, else centred.
import type { PressPoint } from '../router/rootTouch';
import { popEdges, popSize, type Box, type PopEdges } from './popupGeometry';

export const PRESS_FRESH_MS = 1200;

/** The 32 px box round a press that is still fresh, else none. */
export function pressAnchor(press: PressPoint | null, now: number): Box | null {
  if (!press || now - press.t > PRESS_FRESH_MS) return null;
  return { x: press.x - 16, y: press.y - 16, w: 32, h: 32 };
}

export type SheetPlace =
  | { kind: 'drop'; left: number; top: number; width: number; maxHeight: number }
  | { kind: 'centre'; width: number; height: number };

export function sheetPlacement(anchor: Box | null, winW: number, winH: number, edges: PopEdges = popEdges()): SheetPlace {
  const pop = popSize(winW, winH, edges);
  if (!anchor) return { kind: 'centre', width: pop.width, height: pop.height };
  const w = Math.min(pop.width, winW - edges.left - edges.right);
  const endSide = anchor.x + anchor.w / 2 > winW / 2;
  let left = endSide ? anchor.x + anchor.w - w : anchor.x;
  left = Math.max(edges.left, Math.min(winW - edges.right - w, left));
  const want = Math.min(pop.height, winH / 2);
  let top = Math.max(edges.top, anchor.y + anchor.h + 2);
  if (winH - edges.bottom - top < want) top = Math.max(edges.top, winH - edges.bottom - want);
  return { kind: 'drop', left, top, width: w, maxHeight: Math.max(120, winH - edges.bottom - top) };
}
