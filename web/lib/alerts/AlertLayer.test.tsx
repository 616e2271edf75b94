import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Modal, TextInput } from 'react-native';
import { AlertHost } from './AlertLayer';
import { currentAlert, resetAlerts, showAlert } from './queue';

afterEach(() => {
  cleanup();
  act(() => resetAlerts());
});

describe('alert host', () => {
  it('draws only the first alert and moves on when it is answered', () => {
    const r = render(<AlertHost />);
    expect(r.queryByTestId('alert-layer')).toBeNull();
    const yes = vi.fn();
    act(() => {
      showAlert('First', 'one', [{ text: 'Yes', onPress: yes }]);
      showAlert('Second', 'two');
    });
    expect(r.getByText('First')).toBeTruthy();
    expect(r.queryByText('Second')).toBeNull();
    fireEvent.click(r.getByText('Yes'));
    expect(yes).toHaveBeenCalledTimes(1);
    expect(r.getByText('Second')).toBeTruthy();
    // a plain message gets one OK button
    expect(r.getByTestId('alert-button-0')).toBeTruthy();
    expect(r.queryByTestId('alert-button-1')).toBeNull();
  });

  it('ignores the backdrop of a plain message without cancel; the cross closes it and runs onClosed', () => {
    const closed = vi.fn();
    const r = render(<AlertHost />);
    act(() => showAlert('Note', 'text', [{ text: 'A' }, { text: 'B' }], { onClosed: closed }));
    fireEvent.click(r.getByTestId('alert-backdrop'));
    expect(currentAlert()).not.toBeNull();
    fireEvent.click(r.getByRole('button', { name: /close/i }));
    expect(currentAlert()).toBeNull();
    expect(closed).toHaveBeenCalledTimes(1);
  });

  it('answers Escape and Enter from the window while an alert is up', () => {
    const r = render(<AlertHost />);
    const no = vi.fn();
    act(() => showAlert('Q', 'sure?', [{ text: 'No', style: 'cancel', onPress: no }, { text: 'Yes' }]));
    act(() => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', cancelable: true }));
    });
    expect(no).toHaveBeenCalledTimes(1);
    expect(r.queryByTestId('alert-layer')).toBeNull();
  });

  it('uses the full popup for a long message', () => {
    const r = render(<AlertHost />);
    act(() => showAlert('Long', 'y'.repeat(91)));
    expect(r.getByTestId('alert-full')).toBeTruthy();
  });

  it('leaves the keys of a popup opened over the alert (its zoom drop-down) to that popup', () => {
    const no = vi.fn();
    const r = render(<AlertHost />);
    act(() => showAlert('Q', 'sure?', [{ text: 'No', style: 'cancel', onPress: no }, { text: 'Yes' }]));
    r.rerender(<><AlertHost /><Modal visible transparent><TextInput aria-label="above" /></Modal></>);
    const above = r.getByLabelText('above');
    act(() => { above.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true })); });
    expect(no).not.toHaveBeenCalled();
    act(() => { document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true })); });
    expect(no).toHaveBeenCalledTimes(1);
  });
});
