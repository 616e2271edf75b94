import { describe, expect, it } from 'vitest';
import { dropPlacement, popEdges, popMaxFrom, popSize, rbmmPad } from './popupGeometry';
import { PopZoomStore, POP_ZOOM_KEY, parseStoredZoom, popTitleSize, popZoomBase, zoomFor } from './popZoom';

describe('popup size', () => {
  it.each([
    [1280, 840, 576, 720],
    [1280, 600, 429, 536],
    [400, 900, 336, 420],
    [100, 100, 120, 120],
  ])('window %i x %i gives %i x %i', (w, h, pw, ph) => {
    expect(popSize(w, h)).toEqual({ width: pw, height: ph });
  });
  it('adds safe-area insets to the gaps', () => {
    const e = popEdges({ top: 10, left: 4 });
    expect(e).toMatchObject({ top: 42, bottom: 32, left: 36, right: 32, v: 42, h: 36 });
    expect(popSize(1280, 600, e).height).toBe(516);
  });
  it('limits drop-down height from its top', () => {
    expect(popMaxFrom(840, 100)).toBe(708);
    expect(popMaxFrom(840, 10)).toBe(776);
    expect(popMaxFrom(200, 180)).toBe(80);
    expect(rbmmPad(46, 20)).toBe(4);
    expect(rbmmPad(80, 20)).toBe(0);
  });
});

describe('drop-down placement', () => {
  it.each([
    ['centred under the anchor', { x: 500, y: 10, w: 40, h: 30 }, 484],
    ['shifted in from the right edge', { x: 1250, y: 10, w: 30, h: 30 }, 1280 - 32 - 72],
    ['shifted in from the left edge', { x: 0, y: 10, w: 30, h: 30 }, 32],
  ])('%s', (_n, anchor, left) => {
    const p = dropPlacement(anchor, 1280, 840);
    expect(p.left).toBe(left);
    expect(p.top).toBe(42);
    expect(p.maxHeight).toBe(840 - 32 - 42);
  });
});

describe('popup zoom', () => {
  it('offers steps by width and keeps a wider choice', () => {
    expect(zoomFor(2, 300)).toMatchObject({ k: 1.5, canIn: false, canOut: true, out: 1.3 });
    expect(zoomFor(2, 576)).toMatchObject({ k: 2, canIn: false });
    expect(zoomFor(1, 576)).toMatchObject({ k: 1, canOut: false, canIn: true, in: 1.15 });
    expect(zoomFor(1.15, 150)).toMatchObject({ k: 1, canOut: false, canIn: false });
  });
  it('starts one step larger on Windows and zooms out to 1', () => {
    expect(popZoomBase(true)).toBe(1.15);
    expect(popZoomBase(false)).toBe(1);
    expect(zoomFor(1.15, 576)).toMatchObject({ k: 1.15, out: 1 });
  });
  it.each([['1.2', null], ['2', 2], ['1.75', 1.75], ['', null], ['abc', null], [null, null]])(
    'stored %j reads as %j', (t, v) => { expect(parseStoredZoom(t)).toBe(v); });

  const mem = (v?: string) => {
    const m = new Map<string, string>(v === undefined ? [] : [[POP_ZOOM_KEY, v]]);
    return { getItem: (k: string) => m.get(k) ?? null, setItem: (k: string, s: string) => { m.set(k, s); }, m };
  };
  it('loads the stored step, ignores a bad one, and a prior choice wins', () => {
    const a = new PopZoomStore(1, mem('1.5')); a.load(); expect(a.get()).toBe(1.5);
    const b = new PopZoomStore(1.15, mem('1.2')); b.load(); expect(b.get()).toBe(1.15);
    const s = mem('2'); const c = new PopZoomStore(1, s); c.set(1.3); c.load();
    expect(c.get()).toBe(1.3); expect(s.m.get(POP_ZOOM_KEY)).toBe('1.3');
  });
  it('scales title type only on Windows, to half pixels', () => {
    expect(popTitleSize({ fontSize: 19, lineHeight: 23 }, true)).toEqual({ fontSize: 22, lineHeight: 26.5 });
    expect(popTitleSize({ fontSize: 19 }, false)).toBeUndefined();
  });
});
