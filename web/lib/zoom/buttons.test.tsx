import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, render, screen } from '@testing-library/react';
import { ZoomPair } from './buttons';
import { getZoom, resetZoomForTests, setZoom } from './state';

describe('zoom buttons', () => {
  beforeEach(() => resetZoomForTests());
  afterEach(() => cleanup());

  it('are disabled at the limits and step the zoom', () => {
    render(<ZoomPair size={20} box={30} color="#000" />);
    const [out, inn] = screen.getAllByRole('button');
    expect(out.getAttribute('aria-disabled')).toBe('true');
    act(() => out.click());
    expect(getZoom()).toBe(1);
    act(() => inn.click());
    expect(getZoom()).toBe(1.25);
    act(() => setZoom(3));
    expect(screen.getAllByRole('button')[1].getAttribute('aria-disabled')).toBe('true');
  });
});

describe('zoom menu row', () => {
  afterEach(() => cleanup());
  it('opens to show the two zoom cells', async () => {
    const { ZoomMenuRow } = await import('./buttons');
    render(<ZoomMenuRow color="#000" />);
    expect(screen.getAllByRole('button')).toHaveLength(1);
    act(() => screen.getByRole('button').click());
    expect(screen.getAllByRole('button')).toHaveLength(3);
  });
});
