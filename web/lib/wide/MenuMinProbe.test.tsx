import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MenuMinProbe, probeNeed } from './MenuMinProbe';
import { TabContext } from './menu';
import { getMenuMin, resetWideForTests, setShownMenu } from './state';

beforeEach(() => {
  resetWideForTests();
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: 1200 });
});
afterEach(cleanup);

describe('menu minimum', () => {
  it.each([
    [410, 300, 80, 0, 198],
    [410, 300, 80.2, 4, 203],
  ])('need for menu %s, line %s, word %s, extra %s', (menu, line, word, extra, want) => {
    expect(probeNeed(menu, line, word, extra)).toBe(want);
  });

  it('is the largest need of the probes in a side menu, and drops a probe that goes', () => {
    setShownMenu(300);
    // Laid out: each probe's line is 280 px wide, its first word 60 px.
    const rect = vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
      return { width: this.hasAttribute('dir') ? 60 : 280 } as DOMRect;
    });
    const tree = (n: number, extra: number) => (
      <TabContext.Provider value="index">
        {n > 0 && <MenuMinProbe text="Alpha beta" extra={extra} />}
        {n > 1 && <MenuMinProbe text="Gamma" />}
        <MenuMinProbe text="   " extra={500} />
      </TabContext.Provider>
    );
    const r = render(tree(2, 20));
    expect(getMenuMin()).toBe(108);
    act(() => r.rerender(tree(1, 20)));
    expect(getMenuMin()).toBe(108);
    act(() => r.rerender(tree(0, 20)));
    expect(getMenuMin()).toBe(0);
    // Outside a side menu nothing is measured.
    render(<MenuMinProbe text="Alone" extra={40} />);
    expect(getMenuMin()).toBe(0);
    rect.mockRestore();
  });

  it('asks nothing while its line is not laid out, so the menu cannot grow on itself', () => {
    setShownMenu(300);
    render(
      <TabContext.Provider value="index">
        <MenuMinProbe text="Alpha" extra={20} />
      </TabContext.Provider>,
    );
    expect(getMenuMin()).toBe(0);
  });
});
