import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { useState } from 'react';
import { installTextsAndMigrations } from '../migrate/install';
import { AlertHost } from '../alerts/AlertLayer';
import { currentAlert, resetAlerts } from '../alerts/queue';
import { openItemMenu, resetItemMenu, itemShown } from '../alerts/itemMenu';
import { anyModalOpen, resetModals } from '../modals/registry';
import { nameCheck, NameDialog, type NameDialogProps } from './NameDialog';
import { OptionsSheet } from './OptionsSheet';
import { OptionRow } from './SheetRows';
import { anyUnsaved, askLeaveUnsaved, resetUnsaved, useSheetGuard } from './unsavedGuard';

const press = vi.hoisted(() => ({ value: null as null | { x: number; y: number; t: number } }));
vi.mock('../router/rootTouch', () => ({ getLastPress: () => press.value }));

beforeAll(() => installTextsAndMigrations());
beforeEach(() => { press.value = null; });
afterEach(() => {
  cleanup();
  act(() => { resetAlerts(); resetItemMenu(); });
  resetModals();
  resetUnsaved();
  vi.useRealTimers();
});

const key = (k: string, target: EventTarget = window) => act(() => {
  target.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true, cancelable: true }));
  target.dispatchEvent(new KeyboardEvent('keyup', { key: k, bubbles: true, cancelable: true }));
});

// A fading modal takes keys once its fade-in ends, which the test page never plays.
const shown = (el: Element) => {
  for (let e: Element | null = el; e; e = e.parentElement) fireEvent.animationEnd(e);
};

describe('options sheet placement', () => {
  it('opens under a fresh click and centred after a stale one', () => {
    Object.assign(window, { innerWidth: 1280, innerHeight: 840 });
    press.value = { x: 1200, y: 100, t: Date.now() };
    const a = render(<OptionsSheet visible title="Card" onClose={() => {}}><OptionRow label="Rename" onPress={() => {}} /></OptionsSheet>);
    const drop = screen.getByTestId('sheet-drop');
    expect(drop.style.left).toBe('640px');
    expect(drop.style.top).toBe('118px');
    expect(anyModalOpen()).toBe(true);
    a.unmount();
    press.value = { x: 1200, y: 100, t: Date.now() - 2000 };
    render(<OptionsSheet visible title="Card" onClose={() => {}} />);
    const c = screen.getByTestId('sheet-centre');
    expect([c.style.width, c.style.height]).toEqual(['576px', '720px']);
  });

  it('ends with the information row when the item menu asked just before, and it shows the info', () => {
    vi.useFakeTimers();
    const onClose = vi.fn();
    openItemMenu({ title: 'Groceries', body: 'Milk and bread' }, () => {});
    render(<OptionsSheet visible title="Groceries" onClose={onClose} />);
    fireEvent.click(screen.getByRole('button', { name: 'Information' }));
    expect(onClose).toHaveBeenCalled();
    expect(itemShown()).toBeNull();
    act(() => { vi.advanceTimersByTime(350); });
    expect(itemShown()).toMatchObject({ menu: false, info: { title: 'Groceries' } });
  });
});

function Editor({ onSave }: { onSave: () => void }) {
  const [v, setV] = useState('a');
  useSheetGuard(v !== 'a', onSave);
  return <button onClick={() => setV('b')}>edit</button>;
}

describe('closing a sheet with unsaved edits', () => {
  it.each([
    ['a clean sheet closes at once', false, null, 1, 0],
    ['Leave closes without saving', true, 'Leave', 1, 0],
    ['Save saves the editor and closes', true, 'Save', 1, 1],
    ['the cross of the question keeps the sheet', true, 'cross', 0, 0],
  ])('%s', (_n, edit, answer, closes, saves) => {
    const onClose = vi.fn();
    const onSave = vi.fn();
    render(<><OptionsSheet visible title="Colour" onClose={onClose}><Editor onSave={onSave} /></OptionsSheet><AlertHost /></>);
    if (edit) fireEvent.click(screen.getByText('edit'));
    fireEvent.click(screen.getAllByRole('button', { name: 'Close' })[0]);
    if (answer === 'cross') fireEvent.click(screen.getAllByRole('button', { name: 'Close' }).at(-1)!);
    else if (answer) fireEvent.click(screen.getByRole('button', { name: answer }));
    expect(currentAlert()).toBeNull();
    expect(onClose).toHaveBeenCalledTimes(closes);
    expect(onSave).toHaveBeenCalledTimes(saves);
  });

  it('a sheet guard that is dirty asks with its own save, and counts as unsaved', () => {
    const onSave = vi.fn();
    render(<><OptionsSheet visible title="Edit" onClose={() => {}} guard={{ dirty: true, onSave }} /><AlertHost /></>);
    expect(anyUnsaved()).toBe(true);
    fireEvent.click(screen.getAllByRole('button', { name: 'Close' })[0]);
    expect(screen.getByText('Leave without saving?')).toBeTruthy();
    key('Enter');
    expect(onSave).toHaveBeenCalledTimes(1);
  });

  it('two editors asking at once show one question', () => {
    askLeaveUnsaved((k) => k, () => {}, () => {});
    askLeaveUnsaved((k) => k, () => {}, () => {});
    render(<AlertHost />);
    expect(screen.getAllByText('x168b.leaveTitle')).toHaveLength(1);
    key('Escape');
    expect(currentAlert()).toBeNull();
  });
});

describe('name rules', () => {
  const rule = (n: string) => (n.split(' ').length > 2 ? 'too many words' : null);
  it.each([
    ['', {}, null, false],
    ['   ', {}, null, false],
    ['   ', { allowEmpty: true }, null, true],
    ['Shop', {}, null, true],
    ['one two three', { validate: rule }, 'too many words', false],
    ['  one two ', { validate: rule }, null, true],
    ['Shop', { extraValid: false }, null, false],
  ])('%j with %j', (text, opts, error, valid) => {
    expect(nameCheck(text, opts)).toEqual({ error, valid });
  });
});

function Dialog(p: Partial<NameDialogProps>) {
  return (
    <>
      <NameDialog visible title="New list" placeholder="List name" onConfirm={() => {}} onClose={() => {}} {...p} />
      <AlertHost />
    </>
  );
}
const input = () => screen.getByLabelText('List name') as HTMLInputElement;
const type = (v: string) => fireEvent.change(input(), { target: { value: v } });

describe('name dialog', () => {
  it('confirms the trimmed name on Enter and on the button, and not while invalid', () => {
    const onConfirm = vi.fn();
    const onClose = vi.fn();
    render(<Dialog onConfirm={onConfirm} onClose={onClose} confirmLabel="Add" />);
    fireEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect(onConfirm).not.toHaveBeenCalled();
    type('  Shopping  ');
    fireEvent.keyDown(input(), { key: 'Enter' });
    expect(onConfirm).toHaveBeenCalledWith('Shopping', 'list');
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('shows the error of the name rule and refuses it', () => {
    const onConfirm = vi.fn();
    render(<Dialog onConfirm={onConfirm} validate={(n) => (n.length > 5 ? 'Too long' : null)} />);
    type('Groceries');
    expect(screen.getByText('Too long')).toBeTruthy();
    fireEvent.keyDown(input(), { key: 'Enter' });
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it('a taken name goes through the duplicate question before it is confirmed', () => {
    const onConfirm = vi.fn();
    const taken = vi.fn((n: string) => n === 'Work');
    render(<Dialog onConfirm={onConfirm} taken={taken} />);
    type('Work');
    fireEvent.keyDown(input(), { key: 'Enter' });
    expect(taken).toHaveBeenCalledWith('Work');
    expect(onConfirm).toHaveBeenCalledWith('Work', 'list');
  });

  it('closing after typing asks; Escape returns to the dialog, Enter saves', () => {
    const onConfirm = vi.fn();
    const onClose = vi.fn();
    render(<Dialog onConfirm={onConfirm} onClose={onClose} />);
    shown(input());
    fireEvent.click(screen.getAllByRole('button', { name: 'Cancel' })[0]);
    expect(onClose).toHaveBeenCalledTimes(1);
    type('Trip');
    fireEvent.click(screen.getAllByRole('button', { name: 'Cancel' })[0]);
    expect(screen.getByText('Leave without saving?')).toBeTruthy();
    key('Escape', input());
    expect(currentAlert()).toBeNull();
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(input().value).toBe('Trip');
    fireEvent.click(screen.getAllByRole('button', { name: 'Cancel' })[0]);
    key('Enter');
    expect(onConfirm).toHaveBeenCalledWith('Trip', 'list');
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it('a changed icon makes the dialog dirty', () => {
    const onClose = vi.fn();
    const onConfirm = vi.fn();
    render(<Dialog onClose={onClose} onConfirm={onConfirm} withIcon initial="Home" iconLabel="Icon" />);
    fireEvent.click(screen.getByRole('radio', { name: 'Briefcase' }));
    fireEvent.click(screen.getAllByRole('button', { name: 'Cancel' })[0]);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Leave' }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('Escape closes a clean dialog', () => {
    const onClose = vi.fn();
    render(<Dialog onClose={onClose} />);
    shown(input());
    key('Escape', input());
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('starts from initial at every opening', () => {
    const r = render(<Dialog initial="Old" />);
    type('Changed');
    r.rerender(<Dialog visible={false} initial="Old" />);
    r.rerender(<Dialog initial="Old" />);
    expect(input().value).toBe('Old');
  });
});
