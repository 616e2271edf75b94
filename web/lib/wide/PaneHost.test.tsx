import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { useContext } from 'react';
import { MemoryRouter } from 'react-router';
import { PaneHost } from './PaneHost';
import { PaneContext, useMenuSelected, usePaneToggle, TabContext } from './menu';
import { nav, setNavRouter } from './nav';
import { registerPaneScreen } from './paneScreens';
import { getPaneStack, markTouch, resetWideForTests, syncWide } from './state';

function Named() {
  const e = useContext(PaneContext);
  return <p>{e ? e.route + ':' + (e.params.id ?? '') : 'none'}</p>;
}

beforeEach(() => {
  resetWideForTests();
  setNavRouter(null);
  syncWide(true);
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: 1200 });
  registerPaneScreen('category', Named);
  registerPaneScreen('trash', Named);
});
afterEach(cleanup);

const wait = (ms: number) => act(async () => void (await new Promise((r) => setTimeout(r, ms))));

describe('pane host', () => {
  it('shows the fallback for an empty stack or a route without a screen', () => {
    const r = render(<PaneHost tab="index" fallback={<b>empty</b>} />);
    expect(r.container.textContent).toBe('empty');
    act(() => nav.push('/diary'));
    expect(r.container.textContent).toBe('empty');
  });

  it('draws a new entry invisibly over the shown one and shows it within 250 ms', async () => {
    const r = render(<PaneHost tab="index" />);
    act(() => nav.push('/category/c1'));
    await wait(300);
    expect(r.container.textContent).toBe('category:c1');
    markTouch(true);
    act(() => nav.push('/trash'));
    // Both are drawn; the new one is transparent and not touchable until it is shown.
    const pending = r.container.querySelector('[data-pane-pending]') as HTMLElement;
    expect(pending).not.toBeNull();
    expect(pending.textContent).toBe('trash:');
    expect(r.container.textContent).toBe('category:c1trash:');
    await wait(100);
    expect(r.container.querySelector('[data-pane-pending]')).not.toBeNull();
    await wait(200);
    expect(r.container.querySelector('[data-pane-pending]')).toBeNull();
    expect(r.container.textContent).toBe('trash:');
    expect(getPaneStack('index')).toHaveLength(2);
  });
});

function Probe({ path }: { path: string }) {
  const selected = useMenuSelected(path);
  const toggle = usePaneToggle(path);
  return <i>{String(selected) + '/' + String(toggle.selected)}</i>;
}

describe('menu selection', () => {
  it('marks the item the menu shows, only inside a side menu', () => {
    nav.push('/category/c1');
    markTouch(true);
    nav.push('/trash');
    nav.push('/category/c2');
    const view = (path: string, inMenu: boolean) =>
      render(
        <MemoryRouter>
          <TabContext.Provider value={inMenu ? 'index' : null}>
            <Probe path={path} />
          </TabContext.Provider>
        </MemoryRouter>,
      ).container.textContent;
    // The last list above the first entry is the one shown.
    expect(view('/category/c2', true)).toBe('true/true');
    expect(view('/category/c1', true)).toBe('false/false');
    expect(view('/category/c2', false)).toBe('false/false');
  });
});
