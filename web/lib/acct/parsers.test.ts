import { describe, expect, it } from 'vitest';
import { PACKS } from './countryPacks';
import { accountInName, bankTypeOf, bizNumbers, invoiceFields, last4InName, matchSupplier, parseBankStatement, parseCardStatement, parsePayslip, statementCurrency, transferFields, vatFromDigits } from './parsers';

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

describe('card statements', () => {
  it('reads charges, refunds, foreign amounts and instalments', () => {
    const s = parseCardStatement(
      [
        L(`American Express
Card ending 1007
Statement date 15/03/2025
Amount due £431.20
02/03/2025 CORNER CAFE 12.40
04/03/2025 CLOUD HOST INC $100.00 £81.30
06/03/2025 LAPTOP STORE instalment 2 of 12 1,200.00 100.00
09/03/2025 BOOK SHOP refund 50.00
Pending transactions
14/03/2025 GARAGE 9.99`),
      ],
      PACKS.GB,
    );
    expect(s).toMatchObject({ issuer: { key: 'amex' }, last4: '1007', chargeAt: '2025-03-15', total: 431.2, currency: 'GBP' });
    expect(s.rows).toEqual([
      { at: '2025-03-02', text: 'CORNER CAFE', amount: 12.4 },
      { at: '2025-03-04', text: 'CLOUD HOST INC', amount: 81.3, orig: { amount: 100, cur: 'USD' } },
      { at: '2025-03-06', text: 'LAPTOP STORE instalment 2 of 12', amount: 100, deal: 1200, inst: { n: 2, of: 12 } },
      { at: '2025-03-09', text: 'BOOK SHOP refund', amount: -50 },
    ]);
  });

  it('sums the lines when no total is printed, and finds masked card numbers', () => {
    const s = parseCardStatement([L(`Visa Platinum **** 4242\n01/02/2025 TAXI 20.00\n03/02/2025 BOOKS 5.50`)], PACKS.GB);
    expect(s).toMatchObject({ issuer: { key: 'visa' }, last4: '4242', total: 25.5, totalBy: 'sum' });
  });
});

describe('names, currencies and transfers', () => {
  it.each([
    ['Statement 12-345-678901 March.pdf', '678901', null],
    ['card_ending_4242_2025-03.pdf', null, '4242'],
    ['visa ****1007.pdf', null, '1007'],
  ])('%s', (name, account, four) => {
    if (account) expect(accountInName(name)).toBe(account);
    if (four) expect(last4InName(name)).toBe(four);
  });

  it('reads the account currency and the account type', () => {
    expect(statementCurrency(['Account currency: USD', 'x'], PACKS.GB)).toBe('USD');
    expect(statementCurrency(['מטבע החשבון: שקל חדש'], PACKS.IL)).toBe('ILS');
    expect(statementCurrency(['Exchange rate currency EUR'], PACKS.GB)).toBeNull();
    expect(bankTypeOf(['Instant Saver account'])).toBe('savings');
    expect(bankTypeOf(['Current account'])).toBe('checking');
  });

  it('reads a transfer confirmation laid out in columns, right to left too', () => {
    const t = transferFields(['Payment sent', 'From:  Dana Levi  Account 43218765', 'To:  Marsh Supplies', 'Amount:  £250.00', 'Reference:  INV 2025 0042', 'Date:  14/03/2025'], PACKS.GB);
    expect(t).toEqual({ from: 'Dana Levi', to: 'Marsh Supplies', fromNo: '43218765', ref: 'INV 2025 0042', at: '2025-03-14', amount: 250, currency: 'GBP' });
    const he = transferFields(['\u200fאישור העברה', 'שם המוטב:  אור ושות', 'סכום:  \u200f₪ 1,170.00\u200e', 'תאריך ביצוע:  02/01/2025'], PACKS.IL);
    expect(he).toMatchObject({ to: 'אור ושות', amount: 1170, currency: 'ILS', at: '2025-01-02' });
  });
});

describe('VAT read out of order', () => {
  it('takes the VAT part of the total whose digits were printed swapped', () => {
    expect(vatFromDigits(118, [18, 17], [81])).toBe(18);
    expect(vatFromDigits(120, [20], [2])).toBeNull();
    expect(vatFromDigits(120, [20], ['02.00'])).toBe(20);
    const f = invoiceFields(L(`Print Works Ltd\nVAT 20% 02.00\nTotal £120.00`), { pack: PACKS.GB });
    expect(f).toMatchObject({ total: 120, vat: 20, net: 100, consistent: true });
  });

  it('does not read a date on a total line as an amount', () => {
    const f = invoiceFields(L(`Corner Cafe\nNet 10.00 on 31.12.24\nVAT 2.00\nTotal 31.12.24 12.00`), { pack: PACKS.GB });
    expect(f).toMatchObject({ net: 10, vat: 2, total: 12 });
  });

  it('keeps the currency of the total when two currencies are printed', () => {
    const f = invoiceFields(L(`Cloud Host Inc\nPrice €5.00 per seat\nTotal USD 92.00`), { pack: PACKS.GB });
    expect(f).toMatchObject({ total: 92, currency: 'USD' });
  });
});

describe('statements of other countries', () => {
  it('reads a US statement in month-day order with printed signs', () => {
    const s = parseBankStatement(
      [
        L(`JPMorgan Chase Bank, N.A.
Account number: 000123456789
03/02/2025 DIRECT DEP ACME PAYROLL 2,500.00
03/05/2025 COMCAST CABLE -89.99
03/07/2025 CHECK 1043 -1,200.00`),
      ],
      PACKS.US,
    );
    expect(s).toMatchObject({ bank: { name: 'Chase' }, account: '000123456789', currency: 'USD', from: '2025-03-02', to: '2025-03-07', signBy: 'mixed' });
    expect(s.rows.map((r) => [r.at, r.amount])).toEqual([
      ['2025-03-02', 2500],
      ['2025-03-05', -89.99],
      ['2025-03-07', -1200],
    ]);
    expect(s.rows[2].ref).toBe('1043');
  });

  it('reads the charge of an Israeli card statement and its refunds', () => {
    const s = parseCardStatement(
      [
        L(`ישראכרט
כרטיס המסתיים ב-5521
עסקאות לחיוב ב-10/04/2025 ₪ 1,280.50
01/03/2025 שופרסל דיל 250.50
05/03/2025 מוסך הצפון תשלום 2 מתוך 6 3,000.00 500.00
09/03/2025 זיכוי רמי לוי 20.00`),
      ],
      PACKS.IL,
    );
    expect(s).toMatchObject({ issuer: { key: 'isracard' }, last4: '5521', total: 1280.5, currency: 'ILS' });
    expect(s.rows.map((r) => [r.amount, r.inst ?? null])).toEqual([
      [250.5, null],
      [500, { n: 2, of: 6 }],
      [-20, null],
    ]);
  });
});

describe('account details on statement heads', () => {
  it.each([
    [['Account number: 43218765'], PACKS.GB, null, '43218765'],
    [['Sort code 40-11-62', 'Account no. ****1234'], PACKS.GB, '40-11-62', '1234'],
    [['Account ending in 9921'], PACKS.US, null, '9921'],
    [['Your Premier acct •••• 4410'], PACKS.US, null, '4410'],
    [['חשבון מס\' 123-456789'], PACKS.IL, '123', '456789'],
    [['מספר חשבון: סניף 12-34567'], PACKS.IL, '12', '34567'],
    [['Account summary for the period 0123'], PACKS.GB, null, null],
  ] as const)('%j', (lines, pack, branch, account) => {
    const s = parseBankStatement([[...lines]], pack);
    expect([s.branch, s.account]).toEqual([branch, account]);
  });
});
