// The duration wheel's geometry.
export const WHEEL_ROWS = 5;
export const SETTLE_MS = 140;
export const LOOP_JUMP_MS = 320;
const FADE = [1, 0.45, 0.22];
const SCALE = [1, 0.86, 0.78];

export function wheelWidth(sheetWidth: number): number {
  return Math.min(200, (sheetWidth - 36 - 40) / 2);
}
export function rowHeight(sheetHeight: number, wheelW: number): number {
  return Math.round(Math.max(44, Math.min(84, (sheetHeight - 290) / 5, 0.6 * wheelW)));
}
/** How many times a looping wheel repeats its values: at least 3, odd. */
export function loopCopies(count: number): number {
  let n = Math.max(3, Math.ceil(300 / count));
  if (n % 2 === 0) n++;
  return n;
}
export function rowLook(distance: number): { opacity: number; scale: number } {
  const d = Math.min(2, Math.round(Math.abs(distance)));
  return { opacity: FADE[d], scale: SCALE[d] };
}
/** The value under the band at a scroll offset. */
export function valueAt(offset: number, rowH: number, count: number): number {
  const i = Math.round(offset / rowH);
  return ((i % count) + count) % count;
}
/** One step up or down; wrapping only when the wheel loops. */
export function step(value: number, by: number, count: number, loop: boolean): number {
  const v = value + by;
  if (loop) return ((v % count) + count) % count;
  return Math.max(0, Math.min(count - 1, v));
}
