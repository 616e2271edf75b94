import { describe, expect, it } from 'vitest';
import { PRESS_FRESH_MS, pressAnchor, sheetPlacement } from './sheetPlacement';

describe('press anchor', () => {
  it.each([
    ['fresh', 500, { x: 84, y: 184, w: 32, h: 32 }],
    ['at the limit', PRESS_FRESH_MS, { x: 84, y: 184, w: 32, h: 32 }],
    ['stale (a keyboard shortcut 2 s after the last click)', 2000, null],
  ])('%s', (_n, age, want) => {
    expect(pressAnchor({ x: 100, y: 200, t: 10_000 }, 10_000 + (age as number))).toEqual(want);
  });
  it('no press gives no anchor', () => expect(pressAnchor(null, 0)).toBeNull());
});

describe('sheet placement', () => {
  const at = (x: number, y: number) => ({ x: x - 16, y: y - 16, w: 32, h: 32 });
  it('opens centred at the popup size without an anchor', () => {
    expect(sheetPlacement(null, 1280, 840)).toEqual({ kind: 'centre', width: 576, height: 720 });
  });
  it.each([
    // click, window, expected left/top/maxHeight
    ['start half: left edges meet', at(200, 100), 1280, 840, { left: 184, top: 118, width: 576, maxHeight: 690 }],
    ['end half near the right edge: right edges meet, clamped in', at(1270, 100), 1280, 840, { left: 672, top: 118, width: 576, maxHeight: 690 }],
    ['end half mid window: right edge meets the anchor', at(900, 100), 1280, 840, { left: 340, top: 118, width: 576, maxHeight: 690 }],
    ['low click moves up so half the window fits', at(300, 800), 1280, 840, { left: 284, top: 388, width: 576, maxHeight: 420 }],
    ['narrow window: width inside the edges', at(100, 100), 400, 840, { left: 32, top: 118, width: 336, maxHeight: 690 }],
  ])('%s', (_n, anchor, w, h, want) => {
    expect(sheetPlacement(anchor, w, h)).toEqual({ kind: 'drop', ...want });
  });
  it('a short window keeps at least 120 px of height', () => {
    const p = sheetPlacement(at(300, 190), 1280, 200);
    expect(p.kind).toBe('drop');
    if (p.kind === 'drop') expect(p).toMatchObject({ top: 68, maxHeight: 120 });
  });
});
