import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { useRef, useState } from 'react';
import { installTextsAndMigrations } from '../migrate/install';
import { TimeBox, timeCommit, timeTyped, WeekdayPicker } from './TimeBox';
import { registerFoldHead, resetWriteFold, setWriting, togglePeek, useTapOutside, WriteBox, writeFold, WRITING_END_MS } from './WriteBox';

beforeAll(() => installTextsAndMigrations());
afterEach(() => { cleanup(); resetWriteFold(); vi.useRealTimers(); });

describe('time box', () => {
  it.each([
    ['930', '09:30'],
    ['2460', '12:00'],
    ['7', '07:00'],
    ['', '12:00'],
    ['0000', '00:00'],
    ['2359', '23:59'],
    ['1975', '12:00'],
    ['24', '12:00'],
  ])('digits %j commit to %s (old 12:00)', (digits, want) => {
    expect(timeCommit(digits, '12:00')).toBe(want);
  });
  it.each([
    ['9', '9'],
    ['93', '93'],
    ['930', '9:30'],
    ['09:305', '09:30'],
    ['1a2b', '12'],
  ])('typing %j shows %j', (typed, shown) => {
    expect(timeTyped(typed).shown).toBe(shown);
  });
  it('commits on leaving, and at once on the fourth digit; a bad time restores the old one', () => {
    const onChange = vi.fn();
    render(<TimeBox value="12:00" onChange={onChange} label="Start" />);
    const box = screen.getByLabelText('Start') as HTMLInputElement;
    fireEvent.change(box, { target: { value: '930' } });
    expect(box.value).toBe('9:30');
    fireEvent.blur(box);
    expect(onChange).toHaveBeenLastCalledWith('09:30');
    fireEvent.change(box, { target: { value: '2460' } });
    expect(box.value).toBe('12:00');
    expect(onChange).toHaveBeenCalledTimes(1);
  });
});

describe('weekday picker', () => {
  it('toggles days by their full names in the given order', () => {
    const onToggle = vi.fn();
    render(<WeekdayPicker order={[1, 2, 3, 4, 5, 6, 0]} selected={[1]} onToggle={onToggle} fullName={(d) => 'day ' + d} />);
    const boxes = screen.getAllByRole('checkbox');
    expect(boxes.map((b) => b.getAttribute('aria-label'))).toEqual(['day 1', 'day 2', 'day 3', 'day 4', 'day 5', 'day 6', 'day 0']);
    expect(boxes[0].getAttribute('aria-checked')).toBe('true');
    fireEvent.click(screen.getByRole('checkbox', { name: 'day 0' }));
    expect(onToggle).toHaveBeenCalledWith(0);
  });
});

describe('writing state', () => {
  it('ends 200 ms after the last box lets go, unless writing starts again', () => {
    vi.useFakeTimers();
    setWriting(true);
    togglePeek();
    expect(writeFold()).toMatchObject({ writing: true, peek: true });
    setWriting(false);
    vi.advanceTimersByTime(WRITING_END_MS - 1);
    setWriting(true);
    vi.advanceTimersByTime(WRITING_END_MS);
    expect(writeFold()).toMatchObject({ writing: true, peek: false });
    setWriting(false);
    vi.advanceTimersByTime(WRITING_END_MS);
    expect(writeFold().writing).toBe(false);
    const off = registerFoldHead();
    registerFoldHead();
    off(); off();
    expect(writeFold().heads).toBe(1);
  });
});

function Sender({ onSend }: { onSend: (v: string) => void }) {
  const [v, setV] = useState('');
  return <WriteBox aria-label="Note" value={v} onChangeText={setV} onShiftEnter={() => { onSend(v); setV(''); }} />;
}

describe('write box', () => {
  it('Shift+Enter sends and the emptied box keeps the caret', () => {
    const onSend = vi.fn();
    render(<Sender onSend={onSend} />);
    const box = () => screen.getByLabelText('Note') as HTMLTextAreaElement;
    act(() => box().focus());
    fireEvent.change(box(), { target: { value: 'Buy milk' } });
    fireEvent.keyDown(box(), { key: 'Enter', shiftKey: false });
    expect(onSend).not.toHaveBeenCalled();
    fireEvent.keyDown(box(), { key: 'Enter', shiftKey: true });
    expect(onSend).toHaveBeenCalledWith('Buy milk');
    expect(box().value).toBe('');
    expect(document.activeElement).toBe(box());
  });
});

function Outside({ onOutside }: { onOutside: () => void }) {
  const ref = useRef<HTMLDivElement | null>(null);
  useTapOutside(true, ref, onOutside);
  return (
    <>
      <div ref={ref}><span>inside</span></div>
      <span>outside</span>
      <div role="dialog"><span>in a dialog</span></div>
    </>
  );
}

describe('tap outside', () => {
  it.each([['inside', 0], ['outside', 1], ['in a dialog', 0]])('a press %s', (where, calls) => {
    const fn = vi.fn();
    render(<Outside onOutside={fn} />);
    fireEvent.pointerDown(screen.getByText(where as string));
    expect(fn).toHaveBeenCalledTimes(calls as number);
  });
});
