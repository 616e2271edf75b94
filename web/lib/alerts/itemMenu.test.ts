import { afterEach, describe, expect, it, vi } from 'vitest';
import { closeItemShown, itemMenu, itemShown, openItemMenu, resetItemMenu, showItemInfo, takeSheetInfo } from './itemMenu';

afterEach(resetItemMenu);
const info = { title: 'Milk', body: 'In Groceries' };

describe('item menu', () => {
  it('shows the menu, or hands over to the caller’s own sheet which takes the info once within 1.5 s', () => {
    openItemMenu(info, undefined, 1000);
    expect(itemShown()).toEqual({ info, menu: true });
    closeItemShown();
    expect(itemShown()).toBeNull();

    const more = vi.fn();
    openItemMenu(info, more, 5000);
    expect(more).toHaveBeenCalledTimes(1);
    expect(itemShown()).toBeNull();
    expect(takeSheetInfo(6500)).toEqual(info);
    expect(takeSheetInfo(6500)).toBeNull();

    openItemMenu(info, more, 10_000);
    expect(takeSheetInfo(11_501)).toBeNull();
  });

  it('shows the information popup form', () => {
    showItemInfo(info);
    expect(itemShown()).toEqual({ info, menu: false });
  });

  const ctx = (target: unknown, handled = false) => ({ target, defaultPrevented: handled, preventDefault: vi.fn(), stopPropagation: vi.fn() });
  it.each([
    ['a plain element', { tagName: 'DIV' }, false, true],
    ['an input', { tagName: 'INPUT' }, false, false],
    ['text inside an editable area', { tagName: 'SPAN', parentElement: { tagName: 'DIV', isContentEditable: true } }, false, false],
    ['an event already handled', { tagName: 'DIV' }, true, false],
  ])('right-click on %s', (_n, target, handled, opens) => {
    const e = ctx(target, handled);
    itemMenu({ info }).onContextMenu!(e);
    expect(itemShown() !== null).toBe(opens);
    expect(e.preventDefault).toHaveBeenCalledTimes(opens ? 1 : 0);
  });

  it('runs the given long press instead of the menu, and gives no right-click when off', () => {
    const long = vi.fn();
    itemMenu({ info, longPress: long }).onLongPress();
    expect(long).toHaveBeenCalled();
    expect(itemShown()).toBeNull();
    const h = itemMenu({ info, off: true });
    expect(h.onContextMenu).toBeUndefined();
    h.onLongPress();
    expect(itemShown()?.menu).toBe(true);
  });
});
