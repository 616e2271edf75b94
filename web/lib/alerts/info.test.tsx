import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { installTextsAndMigrations } from '../migrate/install';
import { DropMenu } from '../kit/DropMenu';
import { InfoButton } from './InfoButton';
import { IntroSheet, introHeight } from './IntroSheet';
import { ItemInfoHost } from './ItemInfoHost';
import { openItemMenu, resetItemMenu } from './itemMenu';

beforeAll(() => installTextsAndMigrations());
afterEach(() => { cleanup(); act(() => resetItemMenu()); vi.useRealTimers(); });

describe('information button', () => {
  it('opens the information popup, hiding the drop-down it sits in, and closes the chain after it', () => {
    vi.useFakeTimers();
    const closeDrop = vi.fn();
    render(
      <DropMenu anchor={{ x: 100, y: 40, w: 30, h: 30 }} onClose={closeDrop}>
        <InfoButton title="Stars" body="Mark what matters." />
      </DropMenu>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'More information' }));
    expect(screen.getByText('Mark what matters.')).toBeTruthy();
    fireEvent.click(screen.getAllByRole('button', { name: 'Close' }).at(-1)!);
    expect(screen.queryByText('Mark what matters.')).toBeNull();
    act(() => { vi.advanceTimersByTime(1); });
    expect(closeDrop).toHaveBeenCalled();
  });
});

describe('information popup', () => {
  it('ends with the never row when asked for, and it answers', () => {
    const never = vi.fn();
    render(<IntroSheet visible title="Tip" body="Drag cards to sort them." onClose={() => {}} onNever={never} />);
    fireEvent.click(screen.getByRole('button', { name: "Don't show this again" }));
    expect(never).toHaveBeenCalledTimes(1);
  });
  it.each([
    [720, 840, false, 720],
    [720, 840, true, 776],
    [536, 500, true, 536],
  ])('popup %i in a window %i grown=%s is %i high', (pop, win, grown, h) => {
    expect(introHeight(pop, win, grown)).toBe(h);
  });
});

describe('item menu host', () => {
  it('draws the menu as an options sheet holding the information row, which opens the information', () => {
    vi.useFakeTimers();
    render(<ItemInfoHost />);
    act(() => openItemMenu({ title: 'Trip', body: 'Packing for the trip.' }));
    expect(screen.getByRole('dialog', { name: 'Trip' })).toBeTruthy();
    expect(screen.queryByText('Packing for the trip.')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Information' }));
    act(() => { vi.advanceTimersByTime(350); });
    expect(screen.getByText('Packing for the trip.')).toBeTruthy();
  });
});
