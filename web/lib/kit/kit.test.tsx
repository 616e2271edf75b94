import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { useState } from 'react';
import { installTextsAndMigrations } from '../migrate/install';
import { DropCell, DropMenu, useDropAnchor } from './DropMenu';
import { HoverTipHost } from './HoverTipHost';
import { HoverTips } from './hoverTip';
import { PopHeader } from './TitleBar';

beforeAll(() => installTextsAndMigrations());
afterEach(() => { cleanup(); vi.useRealTimers(); });

describe('hover tip host', () => {
  it('draws the shown tip and nothing otherwise', () => {
    vi.useFakeTimers();
    const tips = new HoverTips();
    render(<HoverTipHost tips={tips} />);
    expect(screen.queryByText('Rename')).toBeNull();
    act(() => { tips.enter('Rename', 400, 300); vi.advanceTimersByTime(1200); });
    expect(screen.getByText('Rename')).toBeTruthy();
    act(() => { tips.leave(); });
    expect(screen.queryByText('Rename')).toBeNull();
  });
});

function Menus({ onPick }: { onPick: (s: string) => void }) {
  const a = useDropAnchor();
  const [inner, setInner] = useState(false);
  return (
    <>
      <button onClick={a.open}>open-a</button>
      <DropMenu anchor={a.anchor} onClose={a.close}>
        <DropCell label="more" onPress={() => setInner(true)} />
        <DropMenu anchor={inner ? { x: 100, y: 100, w: 10, h: 10 } : null} onClose={() => setInner(false)}>
          <DropCell label="pick" onPress={() => { onPick('pick'); setInner(false); }} />
          <DropCell label="off" disabled onPress={() => onPick('off')} />
        </DropMenu>
      </DropMenu>
    </>
  );
}

describe('drop-down chain on screen', () => {
  it('choosing in a nested drop-down closes both; a disabled cell takes no press', async () => {
    const picks: string[] = [];
    render(<Menus onPick={(s) => picks.push(s)} />);
    fireEvent.click(screen.getByText('open-a'));
    fireEvent.click(screen.getByLabelText('more'));
    fireEvent.click(screen.getByLabelText('off'));
    expect(picks).toEqual([]);
    fireEvent.click(screen.getByLabelText('pick'));
    await act(async () => { await new Promise((r) => setTimeout(r, 5)); });
    expect(picks).toEqual(['pick']);
    expect(screen.queryByLabelText('more')).toBeNull();
  });
});

describe('popup title bar', () => {
  it('shows the title and closes from its close button', () => {
    const onClose = vi.fn();
    render(<PopHeader title="Settings" onClose={onClose} closeLabel="Close it" />);
    expect(screen.getByText('Settings')).toBeTruthy();
    fireEvent.click(screen.getByLabelText('Close it'));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});

describe('popup zoom button', () => {
  it('zooms in from the magnifier drop-down and remembers the step', async () => {
    const { popZoomStore, POP_ZOOM_KEY } = await import('./popZoom');
    const { PopZoomButton } = await import('./TitleBar');
    const start = popZoomStore.get();
    render(<PopZoomButton width={576} />);
    fireEvent.click(screen.getByLabelText('Zoom'));
    fireEvent.click(screen.getByLabelText('Zoom in'));
    expect(popZoomStore.get()).toBeGreaterThan(start);
    expect(localStorage.getItem(POP_ZOOM_KEY)).toBe(String(popZoomStore.get()));
  });
});
