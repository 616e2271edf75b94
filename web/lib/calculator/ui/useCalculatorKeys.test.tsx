import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { useReducer } from 'react';
import { CALC_INITIAL, calcReducer, displayValue } from '../index';
import { useCalculatorKeys } from './useCalculatorKeys';

afterEach(() => cleanup());

function Probe({ scientific = false }: { scientific?: boolean }) {
  const [s, dispatch] = useReducer(calcReducer, CALC_INITIAL);
  useCalculatorKeys(dispatch, scientific);
  return (
    <>
      <output aria-label="value">{displayValue(s)}</output>
      <input aria-label="elsewhere" />
    </>
  );
}

const press = (key: string, extra: Record<string, unknown> = {}) => fireEvent.keyDown(window, { key, ...extra });
const value = () => screen.getByLabelText('value').textContent;

describe('calculator keyboard', () => {
  it('hardware keys drive it, except with modifiers or while typing in a field', () => {
    render(<Probe />);
    for (const k of ['1', '2', ',', '5', 'x', '4', 'Enter']) press(k);
    expect(value()).toBe('50');
    press('7', { ctrlKey: true });
    press('7', { altKey: true });
    fireEvent.keyDown(screen.getByLabelText('elsewhere'), { key: '7' });
    expect(value()).toBe('50');
    press('Escape');
    expect(value()).toBe('0');
    for (const k of ['9', '8', 'Backspace']) press(k);
    expect(value()).toBe('9');
    press('Delete');
    expect(value()).toBe('0');
  });

  it.each([
    [false, '23'],
    [true, '6'],
  ])('parentheses count only in the scientific panel (scientific %s): 2 ( 3 ) = gives %s', (scientific, want) => {
    render(<Probe scientific={scientific} />);
    for (const k of ['2', '(', '3', ')', '=']) press(k);
    expect(value()).toBe(want);
  });
});
