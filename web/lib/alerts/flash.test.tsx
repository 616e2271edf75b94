import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FlashPopHost } from './FlashPopHost';
import { currentFlash, endFlash, flashPop } from './flash';
import { CheckFlash, CHECK_FALL_MS, CHECK_HOLD_MS, CHECK_RISE_MS } from './CheckFlash';
import { blockAlert, cannotDo } from './cannotDo';
import { bodyFades } from './IntroSheet';
import { alertQueue, resetAlerts } from './queue';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  const f = currentFlash();
  if (f) endFlash(f.id);
  resetAlerts();
  vi.useRealTimers();
});

describe('flash popup', () => {
  it('closes a 1000 ms flash after a second even when a longer one was shown before it', () => {
    const r = render(<FlashPopHost />);
    act(() => flashPop('Old', 'first', 5000));
    act(() => vi.advanceTimersByTime(500));
    act(() => flashPop('New', 'second', 1000));
    expect(r.getByText('New')).toBeTruthy();
    expect(r.queryByText('Old')).toBeNull();
    act(() => vi.advanceTimersByTime(999));
    expect(r.getByText('New')).toBeTruthy();
    act(() => vi.advanceTimersByTime(1));
    expect(r.queryByTestId('intro-sheet')).toBeNull();
  });

  it('never lets an older flash end a newer one, and a close by the user ends it', () => {
    flashPop('A', 'a', 100);
    const old = currentFlash()!.id;
    flashPop('B', 'b');
    endFlash(old);
    expect(currentFlash()?.title).toBe('B');
    expect(currentFlash()?.ms).toBe(2500);
    const r = render(<FlashPopHost />);
    fireEvent.click(r.getByTestId('intro-backdrop'));
    expect(currentFlash()).toBeNull();
  });
});

describe('check flash', () => {
  it('sits centred on the press point and ends after rise, hold and fall', () => {
    const end = vi.fn();
    const r = render(<CheckFlash x={100} y={50} onEnd={end} />);
    const box = r.getByTestId('check-flash') as HTMLElement;
    expect(box.style.left).toBe('87px');
    expect(box.style.top).toBe('37px');
    act(() => vi.advanceTimersByTime(CHECK_RISE_MS + CHECK_HOLD_MS + CHECK_FALL_MS - 1));
    expect(end).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(end).toHaveBeenCalledTimes(1);
  });
});

describe('refusals', () => {
  const t = (k: string, p?: Record<string, unknown>) => k + (p ? JSON.stringify(p) : '');
  it.each([
    ['a rule', 'noMove', 'rules.noMove{"n":1}'],
    ['the single-card rule', 'cardInGroup', 'x102a.cardInGroup{"n":1}'],
  ])('blockAlert with %s', (_n, rule, text) => {
    blockAlert(t, rule, { n: 1 });
    expect(alertQueue()[0]).toMatchObject({ title: 'rules.cannotTitle', message: text, buttons: [{ text: 'menu.ok' }] });
  });

  it('waits the delay before raising', () => {
    cannotDo(t, 'later', 300);
    expect(alertQueue()).toHaveLength(0);
    vi.advanceTimersByTime(300);
    expect(alertQueue()[0].message).toBe('later');
  });
});

describe('information popup fade', () => {
  it.each([
    ['content fits', 300, 300, 0, false],
    ['two px taller still fits', 302, 300, 0, false],
    ['overflowing at the top', 600, 300, 0, true],
    ['scrolled to within 4 px of the end', 600, 300, 297, false],
    ['scrolled short of the end', 600, 300, 295, true],
  ])('%s', (_n, content, view, offset, fades) => {
    expect(bodyFades(content, view, offset)).toBe(fades);
  });
});
