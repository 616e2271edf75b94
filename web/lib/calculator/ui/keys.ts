// The pads' layout: each key's name for the reducer, what it shows and its accessible name.
import type { CalcKey } from '../index';

export interface PadKey {
  key: CalcKey;
  glyph: string;
  /** Text key of the accessible name; digits are named by themselves. */
  label?: string;
  kind?: 'op' | 'fn' | 'eq' | 'clear';
}

const op = (key: CalcKey, glyph: string, label: string): PadKey => ({ key, glyph, label, kind: 'op' });
const fn = (key: CalcKey, glyph: string, label: string): PadKey => ({ key, glyph, label, kind: 'fn' });
const d = (n: string): PadKey => ({ key: n as CalcKey, glyph: n });

export const BASIC_ROWS: PadKey[][] = [
  [{ key: 'C', glyph: 'C', label: 'x128calc.keys.clear', kind: 'clear' }, fn('±', '±', 'x128calc.keys.sign'), fn('%', '%', 'x128calc.keys.percent'), op('/', '÷', 'x128calc.keys.divide')],
  [d('7'), d('8'), d('9'), op('*', '×', 'x128calc.keys.times')],
  [d('4'), d('5'), d('6'), op('-', '−', 'x128calc.keys.minus')],
  [d('1'), d('2'), d('3'), op('+', '+', 'x128calc.keys.plus')],
  [fn('back', '⌫', 'x128calc.keys.back'), d('0'), fn('.', '.', 'x128calc.keys.point'), { key: '=', glyph: '=', label: 'x128calc.keys.equals', kind: 'eq' }],
];

export const SCIENTIFIC_ROWS: PadKey[][] = [
  [fn('(', '(', 'x128calc.keys.open'), fn(')', ')', 'x128calc.keys.closeParen'), fn('pi', 'π', 'x128calc.keys.pi'), fn('e', 'e', 'x128calc.keys.e')],
  [fn('x2', 'x²', 'x128calc.keys.x2'), fn('x3', 'x³', 'x128calc.keys.x3'), fn('^', 'xʸ', 'x128calc.keys.pow'), fn('fact', 'x!', 'x128calc.keys.fact')],
  [fn('sqrt', '√', 'x128calc.keys.sqrt'), fn('cbrt', '∛', 'x128calc.keys.cbrt'), fn('inv', '1/x', 'x128calc.keys.inv'), fn('ln', 'ln', 'x128calc.keys.ln')],
  [fn('sin', 'sin', 'x128calc.keys.sin'), fn('cos', 'cos', 'x128calc.keys.cos'), fn('tan', 'tan', 'x128calc.keys.tan'), fn('log', 'log', 'x128calc.keys.log')],
];

export const PAD_MAX = 440;
export const MIN_W = 121;
export const MIN_H = 201;

/** The result's font size: 30 to 72 by the pad width, smaller for long values, at least 15. */
export function resultFontSize(padWidth: number, text: string): number {
  const base = Math.max(30, Math.min(72, padWidth * 0.16));
  const fit = (padWidth * 1.7) / Math.max(1, text.length);
  return Math.round(Math.max(15, Math.min(base, fit)));
}
