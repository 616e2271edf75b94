import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, render, screen } from '@testing-library/react';
import { ZoomArea, resetViewportForTests } from './area';
import { getZoom, resetZoomForTests, setZoom } from './state';

describe('zoom area', () => {
  beforeEach(() => {
    resetZoomForTests();
    resetViewportForTests();
    document.head.innerHTML = '<meta name="viewport" content="width=device-width, user-scalable=yes">';
  });
  afterEach(() => cleanup());

  it('fixes the viewport once and shows the reset button only while zoomed', () => {
    render(
      <ZoomArea>
        <ZoomArea>
          <span>content</span>
        </ZoomArea>
      </ZoomArea>,
    );
    expect(document.querySelector('meta[name="viewport"]')?.getAttribute('content')).toBe('width=device-width, maximum-scale=1, user-scalable=no');
    expect(document.documentElement.style.touchAction).toBe('pan-x pan-y');
    expect(screen.getAllByTestId('zoom-content')).toHaveLength(1);
    expect(screen.queryByRole('button')).toBeNull();
    act(() => setZoom(2));
    const reset = screen.getByRole('button');
    act(() => reset.click());
    expect(getZoom()).toBe(1);
    expect(screen.queryByRole('button')).toBeNull();
  });
});
