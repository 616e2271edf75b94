import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, render, screen } from '@testing-library/react';
import { useScrollTop } from './useScrollTop';
import { markNavRestore, resetHistoryForTests, setHistoryRouter } from './history';
import { clearOffsetsForTests, savedOffset } from './scroll';

let api: ReturnType<typeof useScrollTop> | null = null;
const scrolls: number[] = [];
function Screen() {
  const s = useScrollTop();
  api = s;
  s.ref.current = { scrollTo: ({ y }) => scrolls.push(y) };
  return <>{s.button}</>;
}

describe('screen scroll support', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    resetHistoryForTests();
    clearOffsetsForTests();
    scrolls.length = 0;
    setHistoryRouter({ path: () => '/list/4', query: () => ({}), go: () => {} });
    Object.defineProperty(window, 'innerHeight', { value: 600, configurable: true });
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it('saves offsets, shows the button past 510 px of 600, and restores the offset on return by back', () => {
    const first = render(<Screen />);
    act(() => api!.onScroll({ nativeEvent: { contentOffset: { y: 510 } } }));
    expect(screen.queryByRole('button')).toBeNull();
    act(() => api!.onScroll({ nativeEvent: { contentOffset: { y: 700 } } }));
    expect(screen.getByRole('button')).toBeTruthy();
    expect(savedOffset('n|/list/4')).toBe(700);
    first.unmount();

    markNavRestore();
    scrolls.length = 0;
    render(<Screen />);
    act(() => vi.advanceTimersByTime(300));
    expect(scrolls).toEqual([700, 700, 700]);
    expect(screen.getByRole('button')).toBeTruthy();
    cleanup();

    vi.advanceTimersByTime(2000);
    scrolls.length = 0;
    render(<Screen />);
    expect(scrolls).toEqual([0]);
    expect(savedOffset('n|/list/4')).toBeUndefined();
  });
});

describe('scroll support inside a pane', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    resetHistoryForTests();
    clearOffsetsForTests();
    setHistoryRouter({ path: () => '/', query: () => ({}), go: () => {} });
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it('saves the offset under the pane stack, not under the address', async () => {
    const { PaneContext } = await import('../wide/menu');
    const { nav } = await import('../wide/nav');
    const { resetWideForTests, syncWide } = await import('../wide/state');
    resetWideForTests();
    syncWide(true);
    Object.defineProperty(window, 'innerWidth', { configurable: true, value: 1200 });
    act(() => nav.push('/category/c1'));
    const { getPaneStack } = await import('../wide/state');
    const entry = getPaneStack('index')[0];
    render(<PaneContext.Provider value={entry}><Screen /></PaneContext.Provider>);
    act(() => api!.onScroll({ nativeEvent: { contentOffset: { y: 120 } } }));
    expect(savedOffset('p|w|index|category:c1')).toBe(120);
    expect(savedOffset('n|/')).toBeUndefined();
  });
});
