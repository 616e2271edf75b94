// Geometry of dragging and the rubber band, free of the page.
export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}
export interface Pt {
  x: number;
  y: number;
}

export const LASSO_START = 6;
export const DRAG_START = 6;

export const lassoStarted = (a: Pt, b: Pt) => Math.hypot(b.x - a.x, b.y - a.y) >= LASSO_START;

export function boxOf(a: Pt, b: Pt): Box {
  return { x: Math.min(a.x, b.x), y: Math.min(a.y, b.y), width: Math.abs(b.x - a.x), height: Math.abs(b.y - a.y) };
}

/** A non-empty box overlaps the rectangle, edges included. */
export function touches(box: Box, r: Box): boolean {
  if (box.width <= 0 && box.height <= 0) return false;
  return box.x <= r.x + r.width && box.x + box.width >= r.x && box.y <= r.y + r.height && box.y + box.height >= r.y;
}

export function lassoHits(rects: ReadonlyArray<{ id: string; rect: Box }>, box: Box, base: readonly string[] = []): string[] {
  const out = [...base];
  for (const { id, rect } of rects) if (touches(box, rect) && !out.includes(id)) out.push(id);
  return out;
}

export const sameIds = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((x, i) => x === b[i]);

/**
 * The row a dragged row lands on: walking from its start, each next row is
 * passed while the remaining offset is at least half of that row's height.
 */
export function hoverIndex(heights: readonly number[], from: number, offset: number): number {
  let i = from;
  let rest = offset;
  if (rest > 0) {
    while (i + 1 < heights.length && rest > heights[i + 1] / 2) {
      rest -= heights[i + 1];
      i++;
    }
  } else {
    rest = -rest;
    while (i - 1 >= 0 && rest > heights[i - 1] / 2) {
      rest -= heights[i - 1];
      i--;
    }
  }
  return i;
}

export function moveKey<T>(keys: readonly T[], from: number, to: number): T[] {
  const out = keys.slice();
  const [k] = out.splice(from, 1);
  out.splice(to, 0, k);
  return out;
}

export const inside = (p: Pt, r: Box) => p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;

/** Among the boxes holding the point, the smallest wins (the first on a tie). */
export function pickTarget<T extends { rect: Box }>(targets: readonly T[], p: Pt): T | null {
  let best: T | null = null;
  for (const tg of targets) {
    if (!inside(p, tg.rect)) continue;
    if (!best || tg.rect.width * tg.rect.height < best.rect.width * best.rect.height) best = tg;
  }
  return best;
}
