import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { installTextsAndMigrations } from '../migrate/install';
import { AlertHost } from '../alerts/AlertLayer';
import { resetAlerts } from '../alerts/queue';
import { resetModals } from '../modals/registry';
import { cardColumnSizes, countFont } from './CardColumns';
import { ColorChoice } from './ColorPicker';
import { OptionsSheet } from './OptionsSheet';
import { resetUnsaved } from './unsavedGuard';

beforeAll(() => installTextsAndMigrations());
afterEach(() => { cleanup(); act(() => resetAlerts()); resetModals(); resetUnsaved(); });

describe('card columns', () => {
  it.each([
    [1, 1, 15],
    [12, 1, 15],
    [123, 1, 15],
    [1234, 1, 11],
    [1234, 1.05, 11],
    [12345, 1, 9],
    [7, 1.05, 15.75],
  ])('count %s at k %s is drawn at %s px', (count, k, px) => {
    expect(countFont(count, k)).toBe(px);
  });
  it.each([
    [true, true, { more: 26, arrow: 24 }],
    [true, false, { more: 33, arrow: 33 }],
    [false, false, { more: 23, arrow: 23 }],
    [false, true, { more: 23, arrow: 23 }],
  ])('wide %s, in the menu %s', (wide, inMenu, want) => {
    expect(cardColumnSizes(wide, inMenu)).toMatchObject(want);
  });
});

describe('colour choice in a sheet', () => {
  it('closing with an unsaved colour asks first; save saves it and closes', () => {
    const onSave = vi.fn();
    const onClose = vi.fn();
    render(<><OptionsSheet visible title="Colour" onClose={onClose}><ColorChoice value="blue" onSave={onSave} /></OptionsSheet><AlertHost /></>);
    const save = screen.getByRole('button', { name: 'Save' });
    expect(save.getAttribute('aria-disabled')).toBe('true');
    fireEvent.click(screen.getByRole('radio', { name: 'Green' }));
    fireEvent.click(screen.getAllByRole('button', { name: 'Close' })[0]);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getAllByRole('button', { name: 'Save' }).at(-1)!);
    expect(onSave).toHaveBeenCalledWith('green');
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
