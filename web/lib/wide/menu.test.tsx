import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { MemoryRouter, Route, Routes } from 'react-router';
import { PaneContext, PaneRedirect, TabContext, useFromLink, useMenuNode, useParams, TreeCardsMark, useCardsInTree } from './menu';
import { nav, setNavRouter } from './nav';
import { getPaneStack, getWideState, markTouch, resetWideForTests, syncWide } from './state';

beforeEach(() => {
  resetWideForTests();
  setNavRouter(null);
  syncWide(true);
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: 1200 });
});
afterEach(cleanup);

function Node({ k, back }: { k: string; back?: string }) {
  const n = useMenuNode(k);
  return (
    <button onClick={() => n.toggle(back)}>
      {String(n.inMenu)}/{String(n.open)}
    </button>
  );
}

function ShowParams() {
  const p = useParams();
  const fromLink = useFromLink();
  return <i>{JSON.stringify(p) + (fromLink ? ' link' : '')}</i>;
}

describe('menu hooks', () => {
  it('a node toggles open and closed from the side menu', () => {
    const r = render(
      <MemoryRouter>
        <TabContext.Provider value="index">
          <Node k="group:g1" back="cabinet:k1" />
        </TabContext.Provider>
      </MemoryRouter>,
    );
    const b = r.getByRole('button');
    expect(b.textContent).toBe('true/false');
    fireEvent.click(b);
    expect(b.textContent).toBe('true/true');
    expect(getPaneStack('index').map((e) => e.route)).toEqual(['pickgroup']);
    fireEvent.click(b);
    expect(b.textContent).toBe('true/false');
    expect(getPaneStack('index').map((e) => e.route + ':' + e.params.id)).toEqual(['pickcabinet:k1']);
  });

  it('params come from the pane entry inside a pane, else from the address', () => {
    const inPane = render(
      <MemoryRouter initialEntries={['/category/c9?x=1']}>
        <PaneContext.Provider value={{ key: 'p1', route: 'category', params: { id: 'c1', fromLink: '1' } }}>
          <ShowParams />
        </PaneContext.Provider>
      </MemoryRouter>,
    );
    expect(inPane.container.textContent).toBe('{"id":"c1","fromLink":"1"} link');
    const page = render(
      <MemoryRouter initialEntries={['/category/c9?x=a%20b']}>
        <Routes>
          <Route path="/category/:id" element={<ShowParams />} />
        </Routes>
      </MemoryRouter>,
    );
    expect(page.container.textContent).toBe('{"x":"a b","id":"c9"}');
  });

  it('a redirect inside a pane replaces the entry', async () => {
    markTouch(true);
    nav.push('/trash');
    nav.push('/recent');
    render(
      <MemoryRouter>
        <PaneContext.Provider value={getPaneStack('index')[1]}>
          <PaneRedirect href="/settings" />
        </PaneContext.Provider>
      </MemoryRouter>,
    );
    await act(async () => {});
    expect(getPaneStack('index').map((e) => e.route)).toEqual(['trash', 'settings']);
  });

  it('counts the trees that show a list\'s cards', () => {
    function InPane() {
      return <b>{String(useCardsInTree('c1'))}</b>;
    }
    const tree = (n: number) => (
      <MemoryRouter>
        <TabContext.Provider value="index">
          {Array.from({ length: n }, (_, i) => (
            <TreeCardsMark key={i} listId="c1" />
          ))}
        </TabContext.Provider>
        <PaneContext.Provider value={{ key: 'p1', route: 'category', params: {} }}>
          <InPane />
        </PaneContext.Provider>
      </MemoryRouter>
    );
    const r = render(tree(2));
    expect(getWideState().cardsInTree.index.c1).toBe(2);
    expect(r.container.textContent).toBe('true');
    r.rerender(tree(0));
    expect(getWideState().cardsInTree.index).toEqual({});
    expect(r.container.textContent).toBe('false');
  });
});
