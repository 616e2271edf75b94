// Scrolling the page strip while a dragged page is held near its top or bottom
// edge: after a steady 1.5 s there, one step every 50 ms. Time is read from the
// clock on each animation frame, so a paused or throttled page does not pile up steps.
export const EDGE_HOLD_MS = 1500;
export const EDGE_EVERY_MS = 50;

/** How close to an edge counts: max(28 px, 45 % of a thumbnail's width). */
export const edgeZone = (thumbW: number) => Math.max(28, 0.45 * thumbW);
/** One step: max(8 px, 22 % of a slot). */
export const edgeStep = (slot: number) => Math.max(8, 0.22 * slot);

export interface EdgeState {
  side: -1 | 0 | 1;
  since: number;
  last: number | null;
}
export const EDGE_IDLE: EdgeState = { side: 0, since: 0, last: null };

/** The next state and how far to scroll now (negative: towards the start). */
export function edgeTick(
  s: EdgeState,
  at: { y: number; top: number; bottom: number; zone: number; step: number; now: number },
): { state: EdgeState; delta: number } {
  const side: -1 | 0 | 1 = at.y < at.top || at.y > at.bottom ? 0 : at.y <= at.top + at.zone ? -1 : at.y >= at.bottom - at.zone ? 1 : 0;
  if (!side) return { state: EDGE_IDLE, delta: 0 };
  if (side !== s.side) return { state: { side, since: at.now, last: null }, delta: 0 };
  if (at.now - s.since < EDGE_HOLD_MS) return { state: s, delta: 0 };
  if (s.last !== null && at.now - s.last < EDGE_EVERY_MS) return { state: s, delta: 0 };
  return { state: { ...s, last: at.now }, delta: side * at.step };
}
