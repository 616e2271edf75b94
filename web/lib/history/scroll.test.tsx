import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, render } from '@testing-library/react';
import { clearOffsetsForTests, offsetOnFocus, saveOffset, savedOffset, showsTopButton } from './scroll';
import { markNavRestore, resetHistoryForTests } from './history';
import { keepStep, pickScroller, registerScroller, registeredScrollers, type Scroller } from './keepInView';
import { useProgressive } from './progressive';

describe('remembered scroll offsets', () => {
  beforeEach(() => {
    resetHistoryForTests();
    clearOffsetsForTests();
  });

  it('a restore brings the offset back; opening anew starts at the top and forgets it', () => {
    saveOffset('n|/list/1', 420);
    markNavRestore(1000);
    expect(offsetOnFocus('n|/list/1', true, 1200)).toBe(420);
    expect(offsetOnFocus('n|/list/1', true, 9000)).toBe(0);
    expect(savedOffset('n|/list/1')).toBeUndefined();
  });

  it('a screen that does not remember leaves saved offsets alone', () => {
    saveOffset('n|/x', 50);
    expect(offsetOnFocus('n|/x', false)).toBe(0);
    expect(savedOffset('n|/x')).toBe(50);
  });

  it.each([
    [510, 600, false],
    [511, 600, true],
    [0, 600, false],
  ])('offset %s in a %s px window shows the button: %s', (y, h, want) => {
    expect(showsTopButton(y, h)).toBe(want);
  });
});

describe('keeping a focused input in view', () => {
  const box = (y: number, h: number) => ({ x: 0, y, w: 200, h });
  const plain = { canShrink: false, hasTooSmall: false };

  it.each([
    ['below the visible bottom', box(580, 40), 0, 600, plain, { kind: 'scroll', by: 36 }],
    ['above the top margin', box(50, 40), 60, 600, plain, { kind: 'scroll', by: -26 }],
    ['already in view', box(100, 40), 0, 600, plain, { kind: 'none' }],
    ['off by one pixel', box(545, 40), 0, 600, plain, { kind: 'none' }],
    ['too tall, with a setter', box(0, 600), 0, 600, { canShrink: true, hasTooSmall: false }, { kind: 'shrink', height: 568 }],
    ['too tall at the floor', box(0, 45), 0, 60, { canShrink: true, hasTooSmall: true }, { kind: 'tooSmall' }],
    ['too tall, no setter', box(300, 600), 0, 600, plain, { kind: 'scroll', by: 284 }],
  ] as const)('%s', (_n, input, top, bottom, opts, want) => {
    expect(keepStep(input, top, bottom, opts)).toEqual(want);
  });

  it('picks the newest scroller holding the point, and removes only the last registration', () => {
    const boxes = [{ x: 0, y: 0, w: 100, h: 100 }, { x: 200, y: 0, w: 100, h: 100 }, { x: 0, y: 0, w: 50, h: 50 }];
    expect(pickScroller(220, 10, boxes)).toBe(1);
    expect(pickScroller(10, 10, boxes)).toBe(2);
    expect(pickScroller(900, 900, boxes)).toBe(2);
    const s: Scroller = { scrollBy: () => {}, viewTop: () => {}, box: () => {} };
    const off1 = registerScroller(s);
    const off2 = registerScroller(s);
    off2();
    expect(registeredScrollers()).toEqual([s]);
    off1();
    off1();
    expect(registeredScrollers()).toEqual([]);
  });
});

describe('progressive lists', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('draws 8 at once, then 6 more per frame, never past the total', () => {
    const seen: number[] = [];
    function List({ total }: { total: number }) {
      seen.push(useProgressive(total));
      return null;
    }
    render(<List total={17} />);
    expect(seen[seen.length - 1]).toBe(8);
    act(() => vi.advanceTimersByTime(20));
    expect(seen[seen.length - 1]).toBe(14);
    act(() => vi.advanceTimersByTime(200));
    expect(seen[seen.length - 1]).toBe(17);
    expect(Math.max(...seen)).toBe(17);
  });
});
