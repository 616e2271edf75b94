// Pocket calculator logic: one pure reducer over a small state record, driven
// by key names. Immediate execution (no precedence), like a hand-held device.

export type CalcOp = '+' | '-' | '*' | '/' | '^';
export type CalcFn = 'sin' | 'cos' | 'tan' | 'ln' | 'log' | 'x2' | 'x3' | 'sqrt' | 'cbrt' | 'inv' | 'fact';
export type CalcKey =
  | '0' | '1' | '2' | '3' | '4' | '5' | '6' | '7' | '8' | '9'
  | '.' | CalcOp | '=' | '%' | '±' | 'back' | 'C' | 'AC' | 'deg' | '(' | ')' | 'pi' | 'e' | CalcFn;

export interface CalcState {
  entry: string | null;
  acc: number | null;
  op: CalcOp | null;
  lastOp: CalcOp | null;
  lastOperand: number | null;
  done: { a: number; op: CalcOp; b: number } | null;
  error: boolean;
  fresh: boolean;
  note: string | null;
  stack: { acc: number | null; op: CalcOp | null }[];
  deg: boolean;
}

export const CALC_INITIAL: CalcState = Object.freeze({
  entry: null,
  acc: null,
  op: null,
  lastOp: null,
  lastOperand: null,
  done: null,
  error: false,
  fresh: false,
  note: null,
  stack: [],
  deg: true,
}) as CalcState;

export const OP_GLYPH: Readonly<Record<CalcOp, string>> = { '+': '+', '-': '−', '*': '×', '/': '÷', '^': '^' };

const MAX_DIGITS = 15;
const OPS = new Set<string>(['+', '-', '*', '/', '^']);
const FNS = new Set<string>(['sin', 'cos', 'tan', 'ln', 'log', 'x2', 'x3', 'sqrt', 'cbrt', 'inv', 'fact']);
const DIGITS = new Set<string>(['0', '1', '2', '3', '4', '5', '6', '7', '8', '9']);

export function round12(x: number): number {
  if (!Number.isFinite(x) || x === 0) return x;
  return Number(x.toPrecision(12));
}

function finite(x: number): number | null {
  const r = round12(x);
  return Number.isFinite(r) ? r : null;
}

export function binary(a: number, op: CalcOp, b: number): number | null {
  switch (op) {
    case '+': return finite(a + b);
    case '-': return finite(a - b);
    case '*': return finite(a * b);
    case '^': return finite(Math.pow(a, b));
    case '/': return b === 0 ? null : finite(a / b);
  }
}

export function unary(fn: CalcFn, x: number, deg: boolean): number | null {
  const rad = deg ? (x * Math.PI) / 180 : x;
  const trig = (v: number) => finite(Math.abs(v) < 1e-12 ? 0 : v);
  switch (fn) {
    case 'sin': return trig(Math.sin(rad));
    case 'cos': return trig(Math.cos(rad));
    case 'tan': {
      if (deg) {
        const m = ((x % 180) + 180) % 180;
        if (Math.abs(m - 90) <= 1e-9) return null;
      }
      return trig(Math.tan(rad));
    }
    case 'ln': return x > 0 ? finite(Math.log(x)) : null;
    case 'log': return x > 0 ? finite(Math.log10(x)) : null;
    case 'x2': return finite(x * x);
    case 'x3': return finite(x * x * x);
    case 'sqrt': return x < 0 ? null : finite(Math.sqrt(x));
    case 'cbrt': return finite(Math.cbrt(x));
    case 'inv': return x === 0 ? null : finite(1 / x);
    case 'fact': {
      if (!Number.isInteger(x) || x < 0 || x > 170) return null;
      let p = 1;
      for (let i = 2; i <= x; i++) p *= i;
      return finite(p);
    }
  }
}

function noteOf(fn: CalcFn, x: string): string {
  switch (fn) {
    case 'x2': return x + '²';
    case 'x3': return x + '³';
    case 'sqrt': return '√(' + x + ')';
    case 'cbrt': return '∛(' + x + ')';
    case 'inv': return '1/(' + x + ')';
    case 'fact': return x + '!';
    default: return fn + '(' + x + ')';
  }
}

function groupInt(digits: string): string {
  return digits.replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

export function formatNumber(x: number): string {
  if (!Number.isFinite(x)) return '';
  if (x === 0) return '0';
  const abs = Math.abs(x);
  if (abs >= 1e15 || abs < 1e-9) {
    const [mant, exp] = x.toExponential(9).split('e');
    const m = mant.includes('.') ? mant.replace(/0+$/, '').replace(/\.$/, '') : mant;
    return m + 'e' + exp.replace(/^\+/, '');
  }
  // Rounded to 12 fraction digits, then the shortest text of that value, so no
  // binary noise shows; very small values have no such noise in 12 digits.
  const r = Number(x.toFixed(12));
  if (r === 0) return '0';
  let s = String(r);
  if (s.includes('e')) s = r.toFixed(12).replace(/0+$/, '').replace(/\.$/, '');
  const neg = s.startsWith('-');
  const body = neg ? s.slice(1) : s;
  const [int, frac] = body.split('.');
  return (neg ? '-' : '') + groupInt(int) + (frac ? '.' + frac : '');
}

export function formatEntry(text: string): string {
  const neg = text.startsWith('-');
  const body = neg ? text.slice(1) : text;
  const dot = body.indexOf('.');
  const int = dot < 0 ? body : body.slice(0, dot);
  const rest = dot < 0 ? '' : body.slice(dot);
  return (neg ? '-' : '') + (int === '' ? '0' : groupInt(int)) + rest;
}

function digitCount(text: string): number {
  return (text.match(/\d/g) ?? []).length;
}

function numOf(text: string): number {
  const n = Number(text === '-' ? '0' : text);
  return Number.isFinite(n) ? n : 0;
}

function current(s: CalcState): number {
  if (s.entry !== null) return numOf(s.entry);
  if (s.acc !== null) return s.acc;
  return 0;
}

function resultShown(s: CalcState): boolean {
  return s.done !== null && s.entry === null && s.op === null;
}

function fail(s: CalcState): CalcState {
  return { ...s, error: true };
}

function cleared(s: CalcState): CalcState {
  return { ...CALC_INITIAL, stack: [], deg: s.deg };
}

/** The start rules of a digit or point: a shown result starts over, a computed entry is replaced. */
function startTyping(s: CalcState): CalcState {
  let n = s;
  if (resultShown(n)) n = { ...n, acc: null, done: null };
  if (n.fresh) n = { ...n, entry: null, fresh: false, note: null };
  return n;
}

function applyKey(s: CalcState, key: string): CalcState {
  if (key === 'deg') return { ...s, deg: !s.deg };

  if (FNS.has(key)) {
    const fn = key as CalcFn;
    const v = current(s);
    const r = unary(fn, v, s.deg);
    if (r === null) return fail(s);
    const inner = s.entry !== null && s.note ? s.note : formatNumber(v);
    return { ...s, entry: String(r), fresh: true, note: noteOf(fn, inner), done: null };
  }

  if (key === 'pi' || key === 'e') {
    let n = s;
    if (resultShown(n)) n = { ...n, acc: null, done: null };
    const v = round12(key === 'pi' ? Math.PI : Math.E);
    return { ...n, entry: String(v), fresh: true, note: key === 'pi' ? 'π' : 'e' };
  }

  if (key === '(') {
    let el: { acc: number | null; op: CalcOp | null };
    if (s.op !== null && s.acc !== null) {
      if (s.entry !== null) {
        const v = binary(s.acc, s.op, numOf(s.entry));
        if (v === null) return fail(s);
        el = { acc: v, op: '*' };
      } else el = { acc: s.acc, op: s.op };
    } else if (s.entry !== null) el = { acc: numOf(s.entry), op: '*' };
    else el = { acc: null, op: null };
    return { ...s, stack: [...s.stack, el], acc: null, op: null, entry: null, fresh: false, note: null, done: null };
  }

  if (key === ')') {
    if (s.stack.length === 0) return s;
    let value: number | null;
    if (s.op !== null) value = binary(s.acc ?? 0, s.op, s.entry !== null ? numOf(s.entry) : (s.acc ?? 0));
    else value = current(s);
    if (value === null) return fail(s);
    const top = s.stack[s.stack.length - 1];
    return {
      ...s,
      stack: s.stack.slice(0, -1),
      acc: top.acc,
      op: top.op,
      entry: String(value),
      fresh: true,
      done: null,
    };
  }

  if (DIGITS.has(key)) {
    const n = startTyping(s);
    const e = n.entry;
    if (e === null) return { ...n, entry: key, done: null };
    if (digitCount(e) >= MAX_DIGITS) return n;
    if (e === '0') return { ...n, entry: key };
    if (e === '-0') return { ...n, entry: '-' + key };
    return { ...n, entry: e + key };
  }

  if (key === '.') {
    const n = startTyping(s);
    const e = n.entry;
    if (e === null) return { ...n, entry: '0.', done: null };
    if (e.includes('.') || digitCount(e) >= MAX_DIGITS) return n;
    return { ...n, entry: (e === '' || e === '-' ? e + '0' : e) + '.' };
  }

  if (OPS.has(key)) {
    const op = key as CalcOp;
    if (s.entry !== null) {
      let acc: number | null;
      if (s.op !== null) {
        acc = binary(s.acc ?? 0, s.op, numOf(s.entry));
        if (acc === null) return fail(s);
      } else acc = numOf(s.entry);
      return { ...s, acc, op, entry: null, fresh: false, note: null, done: null };
    }
    return { ...s, acc: s.acc ?? 0, op, done: null };
  }

  if (key === '=') {
    if (s.stack.length > 0) {
      let n = s;
      while (n.stack.length > 0 && !n.error) n = applyKey(n, ')');
      return n.error ? n : applyKey(n, '=');
    }
    if (s.op !== null) {
      const a = s.acc ?? 0;
      const b = s.entry !== null ? numOf(s.entry) : a;
      const r = binary(a, s.op, b);
      if (r === null) return fail(s);
      return { ...s, acc: r, op: null, entry: null, fresh: false, note: null, lastOp: s.op, lastOperand: b, done: { a, op: s.op, b } };
    }
    if (s.lastOp !== null && s.lastOperand !== null) {
      const a = current(s);
      const r = binary(a, s.lastOp, s.lastOperand);
      if (r === null) return fail(s);
      return { ...s, acc: r, entry: null, fresh: false, note: null, done: { a, op: s.lastOp, b: s.lastOperand } };
    }
    if (s.entry !== null) return { ...s, acc: numOf(s.entry), entry: null, fresh: false, note: null };
    return s;
  }

  if (key === '%') {
    if (s.entry !== null) {
      const e = numOf(s.entry);
      const r = s.op === '+' || s.op === '-' ? finite((e * (s.acc ?? 0)) / 100) : finite(e / 100);
      if (r === null) return fail(s);
      return { ...s, entry: String(r), fresh: true, done: null };
    }
    if (s.op === null && s.acc !== null) {
      const r = finite(s.acc / 100);
      if (r === null) return fail(s);
      return { ...s, acc: r, done: null };
    }
    return s;
  }

  if (key === '±') {
    if (s.entry !== null) {
      const e = s.entry.startsWith('-') ? s.entry.slice(1) : '-' + s.entry;
      return { ...s, entry: e };
    }
    if (s.op !== null) return { ...s, entry: '-0', fresh: false };
    if (s.acc !== null) return { ...s, acc: -s.acc, done: null };
    return { ...s, entry: '-0', fresh: false };
  }

  if (key === 'back') {
    if (s.entry === null || s.fresh) return s;
    const e = s.entry.slice(0, -1);
    return { ...s, entry: e === '' || e === '-' || e === '-0' ? null : e };
  }

  if (key === 'C') return s.entry !== null ? { ...s, entry: null, fresh: false, note: null } : cleared(s);
  if (key === 'AC') return cleared(s);
  return s;
}

export function calcReducer(state: CalcState, key: CalcKey | string): CalcState {
  let s = state;
  if (s.error) {
    if (key === 'C' || key === 'AC') return cleared(s);
    if (key === 'deg') return { ...s, deg: !s.deg };
    if (DIGITS.has(key) || key === '.' || key === 'pi' || key === 'e' || key === '(') s = cleared(s);
    else return s;
  }
  const next = applyKey(s, key);
  if (next.entry !== s.entry && next.note !== null && next.note === s.note) return { ...next, note: null };
  return next;
}

export function displayValue(s: CalcState): string {
  if (s.error) return '';
  if (s.entry !== null) return s.fresh ? formatNumber(numOf(s.entry)) : formatEntry(s.entry);
  if (s.acc !== null) return formatNumber(s.acc);
  return '0';
}

export function rawValue(s: CalcState): string {
  if (s.error) return '';
  if (s.entry !== null) return String(numOf(s.entry) || 0);
  return String(s.acc ?? 0);
}

export function expression(s: CalcState): string {
  const parts: string[] = [];
  for (const el of s.stack) {
    if (el.acc !== null && el.op !== null) parts.push(formatNumber(el.acc), OP_GLYPH[el.op], '(');
    else parts.push('(');
  }
  const entryText = () => (s.note ? s.note : s.entry !== null ? displayValue(s) : '');
  if (s.op !== null) {
    parts.push(formatNumber(s.acc ?? 0), OP_GLYPH[s.op]);
    if (s.entry !== null) parts.push(entryText());
  } else if (s.done && s.entry === null) {
    parts.push(formatNumber(s.done.a), OP_GLYPH[s.done.op], formatNumber(s.done.b), '=');
  } else if (s.note || (s.stack.length > 0 && s.entry !== null)) {
    parts.push(entryText());
  }
  return parts.join(' ');
}

export function showsC(s: CalcState): boolean {
  return !s.error && s.entry !== null;
}

export function isCleared(s: CalcState): boolean {
  return s.entry === null && s.acc === null && s.op === null && s.stack.length === 0;
}

/** Maps a hardware key to a calculator key; modifier chords are left to the page. */
export function calcKeyOf(
  key: string,
  mods: { ctrl?: boolean; meta?: boolean; alt?: boolean } = {},
  scientific = false,
): CalcKey | null {
  if (mods.ctrl || mods.meta || mods.alt) return null;
  if (DIGITS.has(key)) return key as CalcKey;
  switch (key) {
    case '.': case ',': return '.';
    case '+': case '-': case '*': case '/': case '%': case '=': return key as CalcKey;
    case 'x': case 'X': return '*';
    case 'Enter': return '=';
    case 'Backspace': return 'back';
    case 'Delete': return 'C';
    case 'Escape': return 'AC';
    case '(': case ')': case '^': return scientific ? (key as CalcKey) : null;
    default: return null;
  }
}
