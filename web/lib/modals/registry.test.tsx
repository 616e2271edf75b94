import { act, cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { anyModalOpen, othersOpenExcept, resetModals, setOtherModalOpen, subscribeAnyOpen, subscribeModals, useOthersOpenExcept, useRegisterModal } from './registry';

afterEach(() => {
  cleanup();
  resetModals();
});

describe('open-modal registry', () => {
  it('tells "any open" listeners only on a flip, and all listeners on every change', () => {
    const flips = vi.fn();
    const all = vi.fn();
    const off1 = subscribeAnyOpen(flips);
    const off2 = subscribeModals(all);
    setOtherModalOpen(true);
    setOtherModalOpen(true, 'sheet');
    setOtherModalOpen(true, 'sheet');
    setOtherModalOpen(false);
    expect(anyModalOpen()).toBe(true);
    setOtherModalOpen(false, 'sheet');
    expect(anyModalOpen()).toBe(false);
    expect(flips).toHaveBeenCalledTimes(2);
    expect(all).toHaveBeenCalledTimes(4);
    off1();
    off2();
  });

  it('knows whether a modal other than a given one is open', () => {
    setOtherModalOpen(true, 'placeCards');
    expect(othersOpenExcept('placeCards')).toBe(false);
    setOtherModalOpen(true, 'tip');
    expect(othersOpenExcept('placeCards')).toBe(true);
  });

  it('registers a popup under its own name while it is open', () => {
    let seen = false;
    function Popup({ open }: { open: boolean }) {
      useRegisterModal(open);
      return null;
    }
    function Watcher() {
      seen = useOthersOpenExcept('placeCards');
      return null;
    }
    const r = render(
      <>
        <Popup open={false} />
        <Watcher />
      </>,
    );
    expect(seen).toBe(false);
    r.rerender(
      <>
        <Popup open />
        <Popup open />
        <Watcher />
      </>,
    );
    expect(seen).toBe(true);
    act(() => {
      r.rerender(
        <>
          <Popup open={false} />
          <Popup open />
          <Watcher />
        </>,
      );
    });
    expect(anyModalOpen()).toBe(true);
    r.unmount();
    expect(anyModalOpen()).toBe(false);
  });
});
