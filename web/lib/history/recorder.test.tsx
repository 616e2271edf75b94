import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, render } from '@testing-library/react';
import { createMemoryRouter, RouterProvider, Outlet } from 'react-router';
import { NavHistoryRecorder } from './recorder';
import { goBackScreen, historyLists, resetHistoryForTests } from './history';
import { resetWideForTests } from '../wide';

function Root() {
  return (
    <>
      <NavHistoryRecorder />
      <Outlet />
    </>
  );
}

describe('history recorder in the router', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    resetWideForTests();
    resetHistoryForTests();
  });
  afterEach(() => vi.useRealTimers());

  it('records settled screens and goes back through the router', async () => {
    const router = createMemoryRouter([{ path: '/', element: <Root />, children: [{ index: true, element: null }, { path: '*', element: null }] }], {
      initialEntries: ['/'],
    });
    render(<RouterProvider router={router} />);
    await act(async () => vi.advanceTimersByTime(300));
    await act(async () => {
      await router.navigate('/list/3?id=3');
    });
    await act(async () => vi.advanceTimersByTime(300));
    expect(historyLists().back.map((e) => e.key)).toEqual(['n|/', 'n|/list/3']);
    await act(async () => goBackScreen());
    expect(router.state.location.pathname).toBe('/');
    await act(async () => vi.advanceTimersByTime(300));
    expect(historyLists().forward.map((e) => e.key)).toEqual(['n|/list/3']);
  });
});

describe('installing with the root layout', () => {
  it('adds the recorder, the zoom keys and clearing at sign-out', async () => {
    const { installZoomAndHistory } = await import('./install');
    const { getRecorders, runShellHooks } = await import('../router/hosts');
    const { getZoom, resetZoomForTests } = await import('../zoom/state');
    installZoomAndHistory();
    installZoomAndHistory();
    expect(getRecorders().filter((c) => c === NavHistoryRecorder)).toHaveLength(1);
    resetZoomForTests();
    runShellHooks('zoomKeys');
    window.dispatchEvent(new KeyboardEvent('keydown', { key: '+', ctrlKey: true }));
    expect(getZoom()).toBe(1.25);
    const h = await import('./history');
    h.setHistoryRouter({ path: () => '/a', query: () => ({}), go: () => {} });
    vi.useFakeTimers();
    h.noteScreenChange();
    vi.advanceTimersByTime(300);
    vi.useRealTimers();
    expect(historyLists().back.length).toBeGreaterThan(0);
    runShellHooks('signedOut');
    expect(historyLists()).toEqual({ back: [], forward: [] });
  });
});
