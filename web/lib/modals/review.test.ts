import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MORE_MS, REVIEW_KEY, noteTaskDone, readReview, reviewDue, setReviewService } from './review';

beforeEach(() => localStorage.clear());
afterEach(() => {
  setReviewService(null);
  vi.useRealTimers();
});

describe('review counter', () => {
  it.each([
    ['nine done, never asked', { done: 9 }, 0, false],
    ['ten done, never asked', { done: 10 }, 0, true],
    ['40 more but too soon', { done: 50, askedAt: 0, askedAtCount: 10 }, MORE_MS - 1, false],
    ['120 days but 39 more', { done: 49, askedAt: 0, askedAtCount: 10 }, MORE_MS, false],
    ['40 more and 120 days', { done: 50, askedAt: 0, askedAtCount: 10 }, MORE_MS, true],
  ])('%s', (_n, rec, now, due) => {
    expect(reviewDue(rec, now)).toBe(due);
  });

  it('only counts on this host', () => {
    for (let i = 0; i < 12; i++) noteTaskDone(1000);
    expect(JSON.parse(localStorage.getItem(REVIEW_KEY)!)).toEqual({ done: 12 });
  });

  it('asks on the tenth task, 900 ms later, and then waits for 40 more and 120 days', () => {
    vi.useFakeTimers();
    const request = vi.fn(() => Promise.reject(new Error('no')));
    setReviewService({ available: () => true, request });
    for (let i = 0; i < 9; i++) noteTaskDone(1000);
    vi.advanceTimersByTime(2000);
    expect(request).not.toHaveBeenCalled();
    noteTaskDone(5000);
    expect(readReview()).toEqual({ done: 10, askedAt: 5000, askedAtCount: 10 });
    vi.advanceTimersByTime(899);
    expect(request).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(request).toHaveBeenCalledTimes(1);
    for (let i = 0; i < 40; i++) noteTaskDone(5000 + MORE_MS - 1);
    vi.advanceTimersByTime(1000);
    expect(request).toHaveBeenCalledTimes(1);
    noteTaskDone(5000 + MORE_MS);
    vi.advanceTimersByTime(1000);
    expect(request).toHaveBeenCalledTimes(2);
    expect(readReview()).toMatchObject({ done: 51, askedAtCount: 51 });
  });

  it('starts over from a damaged record without failing', () => {
    localStorage.setItem(REVIEW_KEY, '{not json');
    noteTaskDone();
    expect(readReview()).toEqual({ done: 1 });
  });
});
