// Geometry of the zoomed content: laid out narrower (but never under 360 px
// unless the area itself is), scaled up, and panned sideways by fx.
export const ZOOM_MIN_WIDTH = 360;
export const PAN_START_PX = 8;
export const PAN_RATIO = 1.2;

export interface ZoomBox {
  /** Width and height the content is laid out in. */
  width: number;
  height: number;
  /** Horizontal overflow of the scaled content. */
  overflow: number;
  /** Leftward shift for the pan position. */
  shift: number;
}

export function zoomBox(w: number, h: number, z: number, fx: number): ZoomBox {
  if (z <= 1) return { width: w, height: h, overflow: 0, shift: 0 };
  const width = Math.max(w / z, Math.min(w, ZOOM_MIN_WIDTH));
  const overflow = Math.max(0, z * width - w);
  return { width, height: h / z, overflow, shift: clamp01(fx) * overflow };
}

export function clamp01(x: number): number {
  return Math.min(1, Math.max(0, x));
}

/** Pan position for a drag, or null when the move is not a sideways pan. */
export function dragPan(startFx: number, dx: number, dy: number, overflow: number): number | null {
  if (overflow <= 0) return null;
  if (Math.abs(dx) <= PAN_START_PX || Math.abs(dx) <= PAN_RATIO * Math.abs(dy)) return null;
  return clamp01(startFx - dx / overflow);
}

/** Pan position after a wheel turn; null when the wheel does not pan. */
export function wheelPan(fx: number, deltaX: number, deltaY: number, shift: boolean, overflow: number): number | null {
  if (overflow <= 0) return null;
  const d = deltaX !== 0 ? deltaX : shift ? deltaY : 0;
  if (d === 0) return null;
  return clamp01(fx + d / overflow);
}

/** Viewport description with page scaling switched off; other entries are kept. */
export function lockedViewport(content: string): string {
  const kept = content
    .split(',')
    .map((s) => s.trim())
    .filter((s) => s && !/^(maximum-scale|minimum-scale|user-scalable)\s*=/i.test(s));
  return [...kept, 'maximum-scale=1', 'user-scalable=no'].join(', ');
}
