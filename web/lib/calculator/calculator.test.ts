import { describe, expect, it } from 'vitest';
import {
  CALC_INITIAL, calcKeyOf, calcReducer, displayValue, expression, formatEntry, formatNumber, isCleared, rawValue,
  round12, showsC, type CalcState,
} from './index';

function press(keys: string, from: CalcState = CALC_INITIAL): CalcState {
  return keys.split(' ').filter(Boolean).reduce((s, k) => calcReducer(s, k), from);
}

describe('calculator key sequences', () => {
  it.each([
    ['0.1 + 0.2 adds to 12 digits', '0 . 1 + 0 . 2 =', '0.3'],
    ['no precedence: operations run as typed', '2 + 3 * 4 =', '20'],
    ['a number before a parenthesis multiplies', '2 ( 3 ) =', '6'],
    ['parentheses group', '2 * ( 3 + 4 ) =', '14'],
    ['an operator before the parenthesis is kept', '1 0 - ( 2 + 3 ) =', '5'],
    ['an open parenthesis shows the typed entry', '2 * ( 3 + ( 1 + 1', '1'],
    ['equals closes every open parenthesis and computes', '2 * ( 3 + ( 1 + 1 =', '10'],
    ['equals with no operand repeats the accumulator', '9 + =', '18'],
    ['repeated equals adds the last operand again', '9 + = =', '27'],
    ['repeated equals with a typed operand', '2 * 3 = = =', '54'],
    ['percent after plus is a share of the accumulator', '2 0 0 + 1 0 %', '20'],
    ['percent then equals', '2 0 0 + 1 0 % =', '220'],
    ['percent after times divides by 100', '5 0 * 1 0 %', '0.1'],
    ['percent of a result', '5 0 = %', '0.5'],
    ['power', '2 ^ 1 0 =', '1,024'],
    ['large results grouped', '1 2 3 4 5 6 7 * 1 0 0 0 =', '1,234,567,000'],
    ['very large results are exponential', '9 9 9 9 9 9 9 9 * 9 9 9 9 9 9 9 9 =', '9.9999998e15'],
    ['very small results are exponential', '1 / 3 0 0 0 0 0 0 0 0 0 0 =', '3.333333333e-11'],
    ['one over a thousand stays plain', '1 / 1 0 0 0 =', '0.001'],
    ['factorial of 170', '1 7 0 fact', '7.257415615e306'],
    ['sine of 180 degrees is zero', '1 8 0 sin', '0'],
    ['cosine of 60 degrees', '6 0 cos', '0.5'],
    ['radians after toggling', 'deg pi cos', '-1'],
    ['square root', '8 1 sqrt', '9'],
    ['cube root of a negative', '2 7 ± cbrt', '-3'],
    ['minus zero typed becomes a digit', '± 5', '-5'],
    ['sixteen nines keep fifteen', '9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9', '999,999,999,999,999'],
    ['a second point is ignored', '1 . 5 . 2', '1.52'],
    ['a point first gives 0.', '.', '0.'],
    ['backspace removes the last typed character', '1 2 3 back', '12'],
    ['backspace to nothing clears the entry', '7 back', '0'],
    ['operator replaces the pending one', '6 + * 2 =', '12'],
    ['a digit after a result starts over', '2 + 2 = 7', '7'],
    ['C clears only the entry', '5 + 3 C 4 =', '9'],
    ['ln of e', 'e ln', '1'],
  ])('%s', (_name, keys, shown) => {
    const s = press(keys);
    expect(s.error).toBe(false);
    expect(displayValue(s)).toBe(shown);
  });

  it.each([
    ['division by zero', '1 / 0 ='],
    ['division by zero inside parentheses', '( 4 / 0 )'],
    ['factorial past 170', '1 7 1 fact'],
    ['factorial of a fraction', '2 . 5 fact'],
    ['tangent of 90 degrees', '9 0 tan'],
    ['tangent of -270 degrees', '2 7 0 ± tan'],
    ['root of a negative', '4 ± sqrt'],
    ['log of zero', '0 log'],
    ['one over zero', '0 inv'],
    ['overflow to infinity', '1 0 ^ 4 0 0 ='],
  ])('%s is an error', (_name, keys) => {
    const s = press(keys);
    expect(s.error).toBe(true);
    expect(displayValue(s)).toBe('');
    expect(rawValue(s)).toBe('');
  });

  it('after an error a digit starts a new calculation and other keys are ignored', () => {
    const err = press('1 / 0 =');
    expect(press('+ = ±', err).error).toBe(true);
    const s = press('7 + 1 =', err);
    expect(s.error).toBe(false);
    expect(displayValue(s)).toBe('8');
  });

  it('the angle unit toggles in error and survives clearing', () => {
    const s = press('1 / 0 = deg AC');
    expect(s.error).toBe(false);
    expect(s.deg).toBe(false);
    expect(isCleared(s)).toBe(true);
  });
});

describe('calculator display lines', () => {
  it.each([
    ['3 +', '3 +'],
    ['3 + 4', '3 + 4'],
    ['3 + 4 =', '3 + 4 ='],
    ['1 0 / 4 =', '10 ÷ 4 ='],
    ['9 x2 sqrt', '√(9²)'],
    ['2 * 9 sqrt', '2 × √(9)'],
    ['2 * (', '2 × ('],
    ['2 * ( 5', '2 × ( 5'],
    ['pi', 'π'],
    ['', ''],
  ])('%s shows %s', (keys, line) => {
    expect(expression(press(keys))).toBe(line);
  });

  it('a typed digit drops the note of a computed entry', () => {
    const s = press('9 sqrt 4');
    expect(s.note).toBeNull();
    expect(displayValue(s)).toBe('4');
  });

  it('the clear key reads C only with an entry', () => {
    expect(showsC(press('5'))).toBe(true);
    expect(showsC(press('5 +'))).toBe(false);
    expect(showsC(press('1 / 0 ='))).toBe(false);
  });

  it('the copied value is a plain number', () => {
    expect(rawValue(press('1 2 3 4 . 5'))).toBe('1234.5');
    expect(rawValue(press('2 + 3 ='))).toBe('5');
    expect(rawValue(CALC_INITIAL)).toBe('0');
  });
});

describe('number formatting', () => {
  it.each([
    [0, '0'],
    [-0, '0'],
    [1e15, '1e15'],
    [1.5e15, '1.5e15'],
    [1e-10, '1e-10'],
    [999999999999999, '999,999,999,999,999'],
    [-1234.5, '-1,234.5'],
    [0.000000001, '0.000000001'],
    [1.5e-7, '0.00000015'],
    [123456789012.345, '123,456,789,012.345'],
    [Infinity, ''],
    [NaN, ''],
  ])('formatNumber(%s) = %s', (x, text) => {
    expect(formatNumber(x)).toBe(text);
  });

  it.each([
    ['1234567', '1,234,567'],
    ['.5', '0.5'],
    ['-1234.50', '-1,234.50'],
    ['12.', '12.'],
  ])('formatEntry(%s) = %s', (text, shown) => {
    expect(formatEntry(text)).toBe(shown);
  });

  it('round12 keeps twelve significant digits and leaves zero and non-finite values', () => {
    expect(round12(0.1 + 0.2)).toBe(0.3);
    expect(round12(1 / 3)).toBe(0.333333333333);
    expect(round12(0)).toBe(0);
    expect(round12(Infinity)).toBe(Infinity);
  });
});

describe('hardware keys', () => {
  it.each([
    ['5', {}, false, '5'],
    [',', {}, false, '.'],
    ['x', {}, false, '*'],
    ['Enter', {}, false, '='],
    ['Delete', {}, false, 'C'],
    ['Escape', {}, false, 'AC'],
    ['(', {}, false, null],
    ['^', {}, true, '^'],
    ['c', { ctrl: true }, false, null],
    ['5', { alt: true }, false, null],
  ] as const)('%s maps to %s', (key, mods, sci, out) => {
    expect(calcKeyOf(key, mods, sci)).toBe(out);
  });
});
