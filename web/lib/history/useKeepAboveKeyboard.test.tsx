import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderHook } from '@testing-library/react';
import { useKeepAboveKeyboard } from './useKeepAboveKeyboard';
import { registerScroller } from './keepInView';

describe('keeping a focused input above the bottom', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    Object.defineProperty(window, 'innerHeight', { value: 600, configurable: true });
  });
  afterEach(() => vi.useRealTimers());

  it('scrolls after focus only while focused', () => {
    const by: number[] = [];
    const off = registerScroller({ scrollBy: (d) => by.push(d), viewTop: (cb) => cb(0), box: (cb) => cb({ x: 0, y: 0, w: 800, h: 600 }) });
    const el = { getBoundingClientRect: () => ({ x: 10, y: 580, width: 100, height: 40 }) };
    const { result } = renderHook(() => useKeepAboveKeyboard({ current: el }));
    result.current.onFocus();
    vi.advanceTimersByTime(50);
    expect(by).toEqual([36]);
    result.current.onBlur();
    vi.advanceTimersByTime(400);
    expect(by).toEqual([36]);
    off();
  });
});
