import { describe, expect, it } from 'vitest';
import { addDays, daysBetween, datesIn, maskDates, moneyIn, monthYearIn, parseMoney, round2, shortDateAt } from './money';

describe('amounts in text', () => {
  it.each([
    ['Total 1.234,56 €', 1234.56, 'EUR', true],
    ['Amount due £1,234.56', 1234.56, 'GBP', true],
    ['Summe 1 234,56 EUR', 1234.56, 'EUR', true],
    ['Betrag 1\u00a0234,56', 1234.56, null, true],
    ["CHF 12'345.50", 12345.5, 'CHF', true],
    ['Refund (45.00)', -45, null, true],
    ['120.00- debit', -120, null, true],
    ['-5.5 adjustment', -5.5, null, true],
    ['סה"כ ₪ 99', 99, 'ILS', false],
    ['ש"ח 1,000.00', 1000, 'ILS', true],
    ['US$12.30', 12.3, 'USD', true],
    ['HK$ 80', 80, 'HKD', false],
    ['12,5 NIS', 12.5, 'ILS', true],
    ['1.234 units', 1234, null, false],
  ])('%s', (text, value, cur, dec) => {
    const [m] = moneyIn(text);
    expect(m).toMatchObject({ value, cur, dec });
  });

  it('keeps positions and ignores numbers glued to words or dash-separated dates', () => {
    const text = 'INV-A12 total 15.00 on 2024-01-05';
    const hits = moneyIn(text);
    expect(hits.find((h) => h.dec)).toMatchObject({ value: 15, at: text.indexOf('15.00') });
    expect(hits.some((h) => h.value < 0)).toBe(false);
  });

  it('gives a currency sign between two numbers to the one after it', () => {
    expect(moneyIn('2025 ₪ 1,280.50').map((m) => [m.value, m.cur])).toEqual([
      [2025, null],
      [1280.5, 'ILS'],
    ]);
    expect(moneyIn('12.00 £ total')[0].cur).toBe('GBP');
  });

  it('refuses more than twelve digits and reads none from empty text', () => {
    expect(moneyIn('1234567890123.00')).toEqual([]);
    expect(parseMoney('')).toBeNull();
    expect(parseMoney('no amount here')).toBeNull();
  });

  it('rounds to cents as printed', () => {
    expect(round2(1.005)).toBe(1.01);
    expect(round2(-2.675)).toBe(-2.68);
    expect(round2(0.1 + 0.2)).toBe(0.3);
  });
});

describe('dates in text', () => {
  it.each([
    ['05/03/2024', 'DMY', '2024-03-05'],
    ['05/03/2024', 'MDY', '2024-05-03'],
    ['31.12.24', 'DMY', '2024-12-31'],
    ['2024-03-05', 'MDY', '2024-03-05'],
    ['March 5, 2024', 'DMY', '2024-03-05'],
    ['5th Sept 2023', 'DMY', '2023-09-05'],
    ['5 במרץ 2024', 'DMY', '2024-03-05'],
    ['תאריך: 12 ינואר 2025', 'DMY', '2025-01-12'],
    ['לחיוב ב-10/04/2025', 'DMY', '2025-04-10'],
  ] as const)('%s read %s', (text, order, iso) => {
    expect(datesIn(text, order).map((d) => d.iso)).toEqual([iso]);
  });

  it.each(['31/02/2024', '13/13/2024', '00/01/2024'])('refuses the impossible date %s', (text) => {
    expect(datesIn(text, 'DMY')).toEqual([]);
  });

  it('finds dates in right-to-left lines at their positions', () => {
    const line = 'חשבונית מס 1234 תאריך 14/02/2025 לתשלום עד 16.03.2025';
    const hits = datesIn(line, 'DMY');
    expect(hits.map((h) => h.iso)).toEqual(['2025-02-14', '2025-03-16']);
    expect(line.slice(hits[0].at, hits[0].end)).toBe('14/02/2025');
    expect(maskDates(line)).not.toMatch(/2025/);
    expect(maskDates(line)).toHaveLength(line.length);
  });

  it('reads a short date with the year of the statement, across New Year', () => {
    expect(shortDateAt('03/02 CARD PAYMENT 12.00', '2025-02-28')?.iso).toBe('2025-02-03');
    expect(shortDateAt('28/12 COFFEE 3.20', '2025-01-10')?.iso).toBe('2024-12-28');
    expect(shortDateAt('12/28 COFFEE 3.20', '2025-01-10', 'MDY')?.iso).toBe('2024-12-28');
    expect(shortDateAt('COFFEE 03/02', '2025-02-28')).toBeNull();
  });

  it('reads months and counts days', () => {
    expect(monthYearIn('Pay period: March 2025')).toBe('2025-03');
    expect(monthYearIn('תלוש לחודש 04/2025')).toBe('2025-04');
    expect(addDays('2024-02-28', 1)).toBe('2024-02-29');
    expect(addDays('2024-03-01', -1)).toBe('2024-02-29');
    expect(daysBetween('2024-12-25', '2025-01-05')).toBe(11);
  });
});
