// Keeps a focused text input inside the visible part of its scroller.
export const MIN_BOX = 44;
const MARGIN = 16;

export interface Box {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface Scroller {
  scrollBy(dy: number): void;
  viewTop(cb: (top: number) => void): void;
  box(cb: (b: Box) => void): void;
}

const scrollers: Scroller[] = [];

export function registerScroller(s: Scroller): () => void {
  scrollers.push(s);
  return () => {
    const i = scrollers.lastIndexOf(s);
    if (i >= 0) scrollers.splice(i, 1);
  };
}

export function registeredScrollers(): readonly Scroller[] {
  return scrollers;
}

/** The newest scroller whose box holds the point, else the newest one. */
export function pickScroller(x: number, y: number, boxes: ReadonlyArray<Box | null>): number {
  for (let i = boxes.length - 1; i >= 0; i--) {
    const b = boxes[i];
    if (b && x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h) return i;
  }
  return boxes.length - 1;
}

export type KeepStep = { kind: 'none' } | { kind: 'scroll'; by: number } | { kind: 'shrink'; height: number } | { kind: 'tooSmall' };

/** One check for an input at `input` in a scroller whose top is `top`. */
export function keepStep(input: Box, top: number, visibleBottom: number, opts: { canShrink: boolean; hasTooSmall: boolean }): KeepStep {
  const s = top + MARGIN;
  const f = input.y + input.h + MARGIN - visibleBottom;
  const a = s - input.y;
  const p = input.h + 2 * MARGIN - (visibleBottom - top);
  if (p > 1) {
    if (opts.canShrink) {
      const want = input.h - p;
      if (want < MIN_BOX && input.h <= MIN_BOX + 1) return opts.hasTooSmall ? { kind: 'tooSmall' } : { kind: 'none' };
      return { kind: 'shrink', height: Math.max(MIN_BOX, want) };
    }
    if (opts.hasTooSmall) return { kind: 'tooSmall' };
    return skipTiny(input.y - s);
  }
  if (f > 0) return skipTiny(f);
  if (a > 0) return skipTiny(-a);
  return { kind: 'none' };
}

function skipTiny(by: number): KeepStep {
  return Math.abs(by) <= 1 ? { kind: 'none' } : { kind: 'scroll', by };
}
