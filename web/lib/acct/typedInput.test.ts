import { describe, expect, it } from 'vitest';
import { parseAmount, parseDay } from './kinds';

// Typed days are read day first, whatever the country.
describe('typed days', () => {
  it.each([
    ['2026-05-04', '2026-05-04'],
    ['04/05/2026', '2026-05-04'],
    ['05/04/2026', '2026-04-05'],
    ['4.5.26', '2026-05-04'],
    ['31/02/2026', null],
    ['2026-02-31', null],
    ['29/02/2028', '2028-02-29'],
    ['13/13/2026', null],
    ['soon', null],
  ] as const)('%s reads as %s', (text, day) => expect(parseDay(text)).toBe(day));
});

describe('typed amounts', () => {
  it.each([
    ['1,234.56', 'GBP', 1234.56],
    ['1.234,56', 'EUR', 1234.56],
    ['12,5', 'GBP', 12.5],
    ['1.234', 'JOD', 1.234],
    ['1.234', 'ILS', 1234],
    ['£ 99', 'GBP', 99],
    ['-20.00', 'GBP', -20],
    ['1 000 000,10', 'EUR', 1000000.1],
    ['', 'GBP', null],
  ] as const)('%s in %s is %s', (text, cur, n) => expect(parseAmount(text, cur)).toBe(n));
});
