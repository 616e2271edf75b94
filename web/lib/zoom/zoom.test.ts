import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { getZoom, pressZoomOut, setZoom, subscribeZoom, zoomIn, zoomOut, resetZoomForTests, claimPinch, pinchClaimed } from './state';
import { installZoomKeys, uninstallZoomKeysForTests } from './keys';
import { dragPan, lockedViewport, wheelPan, zoomBox } from './layout';
import { getZoomCorner, setZoomCorner, ZOOM_CORNER_KEY } from './corner';

function key(k: string, mods: Partial<KeyboardEventInit> = {}): KeyboardEvent {
  const e = new KeyboardEvent('keydown', { key: k, cancelable: true, bubbles: true, ...mods });
  window.dispatchEvent(e);
  return e;
}

describe('zoom value', () => {
  beforeEach(() => resetZoomForTests());

  it.each([
    [1.1, 'in', 1.25],
    [1, 'in', 1.25],
    [2.9, 'in', 3],
    [3, 'in', 3],
    [1, 'out', 1],
    [1.6, 'out', 1.25],
    [2, 'out', 1.75],
  ] as const)('from %s zoom %s gives %s', (from, dir, want) => {
    setZoom(from);
    if (dir === 'in') zoomIn();
    else zoomOut();
    expect(getZoom()).toBe(want);
  });

  it('clamps, rounds to hundredths and notifies only on change', () => {
    let calls = 0;
    subscribeZoom(() => calls++);
    setZoom(9);
    expect(getZoom()).toBe(3);
    setZoom(3);
    expect(calls).toBe(1);
    setZoom(1.234);
    expect(getZoom()).toBe(1.23);
    setZoom(0.2);
    expect(getZoom()).toBe(1);
    setZoom(Number.NaN);
    expect(getZoom()).toBe(1);
  });

  it('a second zoom-out press within 400 ms resets to 1', () => {
    setZoom(2.5);
    pressZoomOut(1000);
    expect(getZoom()).toBe(2.25);
    pressZoomOut(1300);
    expect(getZoom()).toBe(1);
    setZoom(2.5);
    pressZoomOut(5000);
    pressZoomOut(5400);
    expect(getZoom()).toBe(2);
  });

  it('a pinch release works once', () => {
    const a = claimPinch();
    const b = claimPinch();
    a();
    a();
    expect(pinchClaimed()).toBe(true);
    b();
    expect(pinchClaimed()).toBe(false);
  });
});

describe('zoom keys', () => {
  beforeEach(() => {
    resetZoomForTests();
    installZoomKeys();
    installZoomKeys();
  });
  afterEach(() => uninstallZoomKeysForTests());

  it('ctrl plus three times gives 1.75, ctrl zero resets, alt is left alone', () => {
    for (let i = 0; i < 3; i++) expect(key('+', { ctrlKey: true }).defaultPrevented).toBe(true);
    expect(getZoom()).toBe(1.75);
    key('0', { ctrlKey: true });
    expect(getZoom()).toBe(1);
    const alt = key('+', { ctrlKey: true, altKey: true });
    expect(getZoom()).toBe(1);
    expect(alt.defaultPrevented).toBe(false);
  });

  it.each([
    ['=', { metaKey: true }, 1.75, true],
    ['-', { ctrlKey: true }, 1.25, true],
    ['_', { ctrlKey: true }, 1.25, true],
    [')', { ctrlKey: true }, 1, true],
    ['+', {}, 1.5, false],
    ['a', { ctrlKey: true }, 1.5, false],
  ] as const)('key %s with %o from 1.5 gives %s (handled %s)', (k, mods, want, handled) => {
    setZoom(1.5);
    expect(key(k, mods).defaultPrevented).toBe(handled);
    expect(getZoom()).toBe(want);
  });
});

describe('zoomed layout', () => {
  it('a 400 px area at zoom 2 lays out 360 px wide and overflows by 320', () => {
    const b = zoomBox(400, 600, 2, 1);
    expect(b).toEqual({ width: 360, height: 300, overflow: 320, shift: 320 });
  });
  it.each([
    [1000, 3, 360, 80],
    [300, 2, 300, 300],
    [1000, 1, 1000, 0],
  ])('width %s at zoom %s is laid out %s wide with overflow %s', (w, z, width, overflow) => {
    const b = zoomBox(w, 600, z, 0);
    expect(b.width).toBeCloseTo(width);
    expect(b.overflow).toBeCloseTo(overflow);
  });
  it('pans by drag only for clear sideways moves and by wheel', () => {
    expect(dragPan(0.5, -8, 0, 320)).toBeNull();
    expect(dragPan(0.5, -32, 30, 320)).toBeNull();
    expect(dragPan(0.5, -32, 10, 320)).toBeCloseTo(0.6);
    expect(dragPan(0.5, -3200, 0, 320)).toBe(1);
    expect(dragPan(0.5, -32, 0, 0)).toBeNull();
    expect(wheelPan(0, 32, 0, false, 320)).toBeCloseTo(0.1);
    expect(wheelPan(0, 0, 32, false, 320)).toBeNull();
    expect(wheelPan(0, 0, 32, true, 320)).toBeCloseTo(0.1);
  });
  it('locks page scaling but keeps the other viewport entries', () => {
    expect(lockedViewport('width=device-width, initial-scale=1, maximum-scale=5, user-scalable=yes')).toBe(
      'width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no',
    );
  });
});

describe('zoom corner preference', () => {
  it('is on unless "0" is stored', () => {
    localStorage.removeItem(ZOOM_CORNER_KEY);
    expect(getZoomCorner()).toBe(true);
    setZoomCorner(false);
    expect(localStorage.getItem(ZOOM_CORNER_KEY)).toBe('0');
    expect(getZoomCorner()).toBe(false);
    setZoomCorner(true);
    expect(getZoomCorner()).toBe(true);
  });
});
