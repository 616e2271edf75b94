import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { HoverTips, hoverTip, tipPlacement } from './hoverTip';

describe('hover tips', () => {
  beforeEach(() => { vi.useFakeTimers(); });
  afterEach(() => { vi.useRealTimers(); });

  it('shows after resting 1.2 s and hides 4 s later', () => {
    const t = new HoverTips();
    t.enter('Save', 100, 200);
    vi.advanceTimersByTime(1100); expect(t.shown).toBeNull();
    vi.advanceTimersByTime(100); expect(t.shown).toEqual({ text: 'Save', x: 100, y: 200 });
    vi.advanceTimersByTime(3999); expect(t.shown).not.toBeNull();
    vi.advanceTimersByTime(1); expect(t.shown).toBeNull();
  });
  it('moving one pixel restarts the wait; the same spot does not', () => {
    const t = new HoverTips();
    t.enter('Save', 100, 200);
    vi.advanceTimersByTime(1000); t.move('Save', 100, 200);
    vi.advanceTimersByTime(200); expect(t.shown).not.toBeNull();
    t.move('Save', 101, 200); expect(t.shown).toBeNull();
    vi.advanceTimersByTime(1199); expect(t.shown).toBeNull();
    vi.advanceTimersByTime(1); expect(t.shown?.x).toBe(101);
  });
  it('a press hides and blocks the tip until the pointer enters again', () => {
    const t = new HoverTips();
    t.enter('Save', 1, 1); t.press(); t.move('Save', 2, 2);
    vi.advanceTimersByTime(5000); expect(t.shown).toBeNull();
    t.release(); t.enter('Save', 3, 3);
    vi.advanceTimersByTime(1200); expect(t.shown?.x).toBe(3);
    t.leave(); expect(t.shown).toBeNull();
  });
  it('handles one event once across nested handlers and gives none for empty text', () => {
    const t = new HoverTips();
    const outer = hoverTip('Outer', t); const inner = hoverTip('Inner', t);
    const ev = { nativeEvent: { clientX: 5, clientY: 6 } };
    inner.onPointerMove!(ev); outer.onPointerMove!(ev);
    vi.advanceTimersByTime(1200); expect(t.shown?.text).toBe('Inner');
    expect(hoverTip('', t)).toEqual({});
  });
});

describe('tip placement', () => {
  it.each([
    [500, 300, 380, 322],
    [5, 300, 8, 322],
    [1275, 300, 1280 - 248, 322],
    [500, 780, 380, 736],
    [500, 779, 380, 801],
  ])('pointer at %i,%i puts the tip at %i,%i', (x, y, left, top) => {
    expect(tipPlacement(x, y, 1280, 840)).toMatchObject({ left, top });
  });
});
