import { describe, expect, it } from 'vitest';
import { PACKS } from './countryPacks';
import { bizNumbers, invoiceFields, matchSupplier, parseBankStatement, parsePayslip } from './parsers';

const L = (s: string) => s.split('\n');

describe('invoice fields', () => {
  it('reads a UK VAT invoice', () => {
    const lines = L(`Bright Lights Studio Ltd
12 High Street, Leeds LS1 4AB
VAT Reg No: GB 980 7806 84
Tax Invoice
Invoice No: INV-2025/0042
Invoice Date: 14/03/2025
Due Date: 13/04/2025
Bill to: Marsh & Co  Unit 3
Lamp hire   2   40.00   80.00
Subtotal £100.00
VAT 20% £20.00
Total due £120.00`);
    const f = invoiceFields(lines, { pack: PACKS.GB });
    expect(f).toMatchObject({ issuer: 'Bright Lights Studio Ltd', issuerNo: '980780684', customer: 'Marsh & Co', docNo: 'INV-2025/0042', issuedAt: '2025-03-14', currency: 'GBP', net: 100, vat: 20, total: 120, vatRate: 20, consistent: true });
  });

  it('reads a US invoice in month-day order with sales tax', () => {
    const lines = L(`Widgets LLC
EIN 12-3456789
Invoice # 7781
Date: 03/04/2025
Subtotal 100.00
Sales tax (8.25%) 8.25
Total $108.25`);
    const f = invoiceFields(lines, { pack: PACKS.US });
    expect(f).toMatchObject({ issuer: 'Widgets LLC', issuerNo: '123456789', docNo: '7781', issuedAt: '2025-03-04', currency: 'USD', total: 108.25, net: 100, vat: 8.25, consistent: true });
  });

  it('reads a Hebrew invoice in shekels and fills VAT at the rate of its day', () => {
    const base = (date: string, total: string) =>
      L(`אור ושות' בע"מ
ח.פ. 514713288
חשבונית מס 1001
תאריך: ${date}
סה"כ לתשלום ₪ ${total}`);
    const a = invoiceFields(base('31/12/2024', '117.00'), { pack: PACKS.IL });
    expect(a).toMatchObject({ issuerNo: '514713288', docNo: '1001', issuedAt: '2024-12-31', currency: 'ILS', total: 117, vat: 17, net: 100, vatRate: 17, consistent: true });
    const b = invoiceFields(base('01/01/2025', '118.00'), { pack: PACKS.IL });
    expect(b).toMatchObject({ total: 118, vat: 18, net: 100, vatRate: 18 });
    expect(a.issuer).toContain('אור ושות');
  });

  it('names a known supplier and keeps the customer number apart', () => {
    const lines = L(`Octopus Energy
Bill to: Dana Levi
VAT Reg No 434031494
Total £60.00`);
    const f = invoiceFields(lines, { pack: PACKS.GB });
    expect(f.known?.name).toBe('Octopus Energy');
    expect(f.issuer).toBe('Octopus Energy');
    expect(f.customerNo).toBe('434031494');
    expect(f.issuerNo).toBeNull();
  });

  it('marks business numbers that fail their check', () => {
    const nums = bizNumbers(['VAT Reg No: GB 123 4567 89', 'ח.פ. 514713288', 'ע.מ. 123456789'], [PACKS.GB, PACKS.IL]);
    expect(nums.map((n) => [n.kind, n.no, n.valid])).toEqual([
      ['vat', '123456789', false],
      ['company', '514713288', true],
      ['dealer', '123456789', false],
    ]);
  });

  it('finds the triple of net, VAT and total among the amounts', () => {
    const lines = L(`Print Works Ltd
Net 250.00  VAT 50.00  Gross 300.00
Amount due 300.00`);
    expect(invoiceFields(lines, { pack: PACKS.GB })).toMatchObject({ net: 250, vat: 50, total: 300, consistent: true });
  });
});

describe('bank statements', () => {
  it('proves every sign by the running balance, even newest first', () => {
    const lines = L(`Barclays Bank UK PLC
Sort code 20-00-00  Account number 43218765
Statement period 01/03/2025 to 31/03/2025
Opening balance 1,000.00
05/03/2025 TESCO STORES 3301 45.20 954.80
10/03/2025 SALARY ACME LTD 2,000.00 2,954.80
12/03/2025 Card payment AMEX 1,200.50 1,754.30
Closing balance 1,754.30`);
    const s = parseBankStatement([lines], PACKS.GB);
    expect(s).toMatchObject({ bank: { name: 'Barclays' }, branch: '20-00-00', account: '43218765', from: '2025-03-01', to: '2025-03-31', open: 1000, close: 1754.3, currency: 'GBP', signBy: 'balance' });
    expect(s.rows.map((r) => [r.at, r.amount, r.balance])).toEqual([
      ['2025-03-05', -45.2, 954.8],
      ['2025-03-10', 2000, 2954.8],
      ['2025-03-12', -1200.5, 1754.3],
    ]);
    expect(s.rows[0]).toMatchObject({ text: 'TESCO STORES', ref: '3301', sure: true });
    const reversed = parseBankStatement([[...lines.slice(0, 4), lines[6], lines[5], lines[4]]], PACKS.GB);
    expect(reversed.signBy).toBe('balance');
    expect(reversed.rows.map((r) => r.amount)).toEqual([-1200.5, 2000, -45.2]);
  });

  it('falls back to credit words without balances, and reads Israeli account numbers', () => {
    const s = parseBankStatement(
      [
        L(`בנק הפועלים
חשבון 12-345-678901
01/04/2025 משכורת 8,000.00
02/04/2025 ארנונה 450.00`),
      ],
      PACKS.IL,
    );
    expect(s).toMatchObject({ bank: { name: 'Hapoalim', code: '12' }, branch: '345', account: '678901', signBy: 'keywords' });
    expect(s.rows.map((r) => r.amount)).toEqual([8000, -450]);
  });
});

describe('payslips and suppliers', () => {
  it('reads a payslip', () => {
    const p = parsePayslip(
      [
        L(`Employer: Acme Widgets Ltd
Pay period: March 2025
Gross pay 3,000.00   Year to date 9,000.00
Income tax 400.00
National Insurance 190.00
Pension 150.00
Net pay 2,260.00`),
      ],
      PACKS.GB,
    );
    expect(p).toEqual({ gross: 3000, net: 2260, incomeTax: 400, ni: 190, health: null, pension: 150, study: null, month: '2025-03', employer: 'Acme Widgets Ltd' });
  });

  it('matches a supplier card by number, by phone with name, and refuses a tie', () => {
    const cards = [
      { id: 's1', name: 'Acme Widgets', bizNo: '514713288', phone: '03-555-1234' },
      { id: 's2', name: 'Corner Cafe', phone: '+972 3 555 9999', address: '5 Herzl St, Haifa' },
      { id: 's3', name: 'Book Shop' },
      { id: 's4', name: 'Book Shop Two' },
    ];
    expect(matchSupplier(cards, { issuer: 'Whatever', issuerNo: '514713288', lines: [] })).toMatchObject({ id: 's1', sure: true, byNo: true });
    expect(matchSupplier(cards, { issuer: 'Corner Cafe', lines: ['Tel 03-555-9999'] })).toMatchObject({ id: 's2', sure: true, byNo: false });
    expect(matchSupplier(cards, { issuer: 'Corner Cafe', lines: [] })).toMatchObject({ id: 's2', sure: false });
    expect(matchSupplier(cards, { issuer: 'Nobody', lines: ['x'] })).toBeNull();
  });
});
