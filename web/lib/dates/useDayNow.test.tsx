import { act, fireEvent, render, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { inZones } from '../testing/zones';
import { todaySunset } from './boundary';
import { TodayLabel } from './TodayLabel';
import { pressTodayLabel, todayLabelPresses, todayLabelText } from './todayLabel';
import { useDayNow } from './useDayNow';

const local = (y: number, m: number, d: number, h: number, mi = 0, s = 0) => new Date(y, m - 1, d, h, mi, s);

inZones(['Asia/Jerusalem'], () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('refreshes the date just after midnight', () => {
    vi.setSystemTime(local(2026, 6, 21, 23, 30));
    const { result } = renderHook(() => useDayNow(false));
    expect(result.current.getDate()).toBe(21);
    act(() => vi.advanceTimersByTime(29 * 60_000));
    expect(result.current.getDate()).toBe(21);
    act(() => vi.advanceTimersByTime(61_000));
    expect(result.current.getDate()).toBe(22);
  });

  it('refreshes just after sunset in sunset mode only', () => {
    vi.setSystemTime(local(2026, 6, 21, 19, 0));
    const sunset = todaySunset(new Date())!;
    const wait = sunset.getTime() + 1_000 - Date.now();
    const sunsetMode = renderHook(() => useDayNow(true)).result;
    const midnightMode = renderHook(() => useDayNow(false)).result;
    act(() => vi.advanceTimersByTime(wait - 1));
    expect(sunsetMode.current.getHours()).toBe(19);
    expect(sunsetMode.current.getMinutes()).toBe(0);
    act(() => vi.advanceTimersByTime(1));
    expect(sunsetMode.current.getTime()).toBe(sunset.getTime() + 1_000);
    expect(midnightMode.current.getMinutes()).toBe(0);
  });

  it('refreshes at once when the page becomes active again', () => {
    vi.setSystemTime(local(2026, 6, 21, 10));
    const { result } = renderHook(() => useDayNow(false));
    vi.setSystemTime(local(2026, 6, 23, 9));
    act(() => {
      document.dispatchEvent(new Event('visibilitychange'));
    });
    expect(result.current.getDate()).toBe(23);
  });

  it('alternates every label on the page between the month and the Hebrew date', () => {
    vi.setSystemTime(local(2025, 9, 22, 20));
    const view = render(
      <>
        <TodayLabel lang="en" calendar="hebrew" />
        <TodayLabel lang="en" calendar="hebrew" />
        <TodayLabel lang="he" />
      </>,
    );
    const start = todayLabelPresses() % 2;
    if (start) act(() => pressTodayLabel());
    expect(view.container.textContent).toBe('SeptemberSeptemberספטמבר');
    act(() => {
      fireEvent.click(view.getAllByRole('button')[0]);
    });
    // After sunset the label already shows 1 Tishrei.
    expect(view.container.textContent).toBe('א׳ בתשריא׳ בתשריספטמבר');
  });
});

describe('today label text', () => {
  it('falls back to the month name when the calendar gives nothing', () => {
    const now = local(2026, 3, 5, 12);
    expect(todayLabelText(now, 'en', null, 1)).toBe('March');
    expect(todayLabelText(now, 'en', 'mayan', 1)).toBe('March');
    expect(todayLabelText(now, 'zh', null, 0)).toBe('3月');
  });
});
