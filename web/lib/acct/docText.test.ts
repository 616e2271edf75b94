import { describe, expect, it } from 'vitest';
import { hasTextLayer, linesFromItems, normalizeText, type TextItem } from './docText';

describe('normalizeText', () => {
  it.each([
    ['\u200fסה״כ\u200e: \u20aa 1\u00a0180.00', 'סה"כ: \u20aa 1 180.00'],
    ['Total \u2013 \u201cdue\u201d  \u2212 5', 'Total - "due" - 5'],
    ['\u0661\u0662\u066b\u0665\u0660 د.إ', '12.50 د.إ'],
    ['1 234 567,89 €', '1.234.567,89 €'],
    ['a\u0007b\ue000c\tx', 'abc x'],
    ['ח.פ) בע"מ(', 'ח.פ (בע"מ)'],
  ])('%j', (raw, want) => expect(normalizeText(raw)).toBe(want));
});

const it8 = (t: string, x: number, y: number, w: number, h = 10): TextItem => [t, x, y, w, h, 0];

describe('linesFromItems', () => {
  it('groups by height, keeps column gaps as two blanks and drops blank items', () => {
    const lines = linesFromItems([
      it8('Total', 50, 100, 25), it8(' ', 75, 100, 3), it8('due', 80, 100.5, 16), it8('£1,200.00', 400, 101, 45),
      it8('Invoice', 50, 80, 33), it8('No: 7', 86, 80, 25),
    ]);
    expect(lines).toEqual(['Invoice No: 7', 'Total due  £1,200.00']);
  });

  it('orders right-to-left lines by their right edges and merges split numbers', () => {
    // Drawn left to right: "1,180.00" ... "סה"כ לתשלום"; and ".50" right of "12" as some layouts split them.
    const lines = linesFromItems([
      ['לתשלום', 480, 100, 40, 10, 1], ['סה"כ', 525, 100, 20, 10, 1], ['1,180.00', 100, 100, 40, 10, 0],
      ['מחיר', 500, 120, 30, 10, 1], ['.50', 120, 120, 12, 10, 0], ['12', 132, 120, 10, 10, 0],
      ['תאריך', 500, 140, 30, 10, 1], ['12/05/2025:', 430, 140, 55, 10, 0],
    ]);
    expect(lines).toEqual(['סה"כ לתשלום  1,180.00', 'מחיר  12.50', 'תאריך : 12/05/2025']);
  });

  it('reverses the date column of statement rows read left to right on Hebrew pages', () => {
    const lines = linesFromItems([
      it8('דף חשבון', 400, 50, 60), it8('בנק לאומי', 400, 30, 60),
      it8('14,790.00', 50, 100, 40), it8('משכורת', 300, 100, 40), it8('9,790.00', 200, 100, 40), it8('02/05/2025', 480, 100, 50),
    ]);
    // The row's Hebrew letters make it right to left already: date first.
    expect(lines[2]).toBe('02/05/2025  משכורת  9,790.00  14,790.00');
  });

  it('counts a text layer from 40 non-blank characters', () => {
    const page = (n: number) => ({ lines: ['x'.repeat(n - 10) + ' ', '0123456789'] });
    expect(hasTextLayer({ pages: [page(39)] })).toBe(false);
    expect(hasTextLayer({ pages: [page(40)] })).toBe(true);
  });
});
