import { cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { addShellHook } from './hosts';
import { RootTouch, TapCapture, addTapWatcher, getLastPress } from './rootTouch';

afterEach(cleanup);

describe('root touch', () => {
  it('records every press without claiming it, and installs the zoom keys once', () => {
    const zoom = vi.fn();
    const off = addShellHook('zoomKeys', zoom);
    const pressed = vi.fn();
    const r = render(
      <RootTouch>
        <button onPointerDown={pressed}>inner</button>
      </RootTouch>,
    );
    render(<RootTouch />);
    expect(zoom).toHaveBeenCalledTimes(1);
    const before = Date.now();
    fireEvent.pointerDown(r.getByText('inner'), { clientX: 40, clientY: 70 });
    expect(pressed).toHaveBeenCalledTimes(1);
    const p = getLastPress()!;
    expect({ x: p.x, y: p.y }).toEqual({ x: 40, y: 70 });
    expect(p.t).toBeGreaterThanOrEqual(before);
    off();
  });

  it('tells the tap watchers of every tap', () => {
    const seen = vi.fn();
    const off = addTapWatcher(seen);
    const r = render(
      <TapCapture>
        <button onPointerDown={(e) => e.stopPropagation()}>stops</button>
      </TapCapture>,
    );
    fireEvent.pointerDown(r.getByText('stops'));
    expect(seen).toHaveBeenCalledTimes(1);
    off();
    fireEvent.pointerDown(r.getByText('stops'));
    expect(seen).toHaveBeenCalledTimes(1);
  });
});
