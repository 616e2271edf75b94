import { describe, expect, it } from 'vitest';
import { docTextOf } from './docText';
import { autoName, detectKind, placeDoc, recognize, taxYearRange, type RecogCore } from './recognize';
import { PACKS } from './countryPacks';

const core = (over: Partial<RecogCore> = {}): RecogCore => ({ coreId: 'c1', year: '2025', mode: 'business', period: 'bi', currency: 'ILS', country: 'IL', ...over });
const facts = { fileId: 'f1', name: 'doc.pdf', hash: 'h1', addedAt: '2025-07-01T00:00:00Z' };
const run = (text: string, cores: RecogCore[] = [core()], extra = {}) => recognize(docTextOf([text.split('\n')], 'pdf'), facts, { cores, target: cores[0]?.coreId, ...extra });

describe('recognize', () => {
  it('takes a document without text as other, pending in toIdentify', () => {
    const r = recognize(docTextOf([[]], 'none'), facts, { cores: [core()], target: 'c1' });
    expect(r.doc).toMatchObject({ kind: 'other', sure: false });
    expect(r.doc.why).toContain('noText');
    expect(r.route).toMatchObject({ pending: true });
    expect(r.route.lists).toContain('toIdentify');
  });

  it('reads a tax invoice that is also a receipt as an invoice with both marks', () => {
    const k = detectKind([['חשבונית מס קבלה 55', 'קבלה', 'סה"כ 118.00']], [PACKS.IL]);
    expect(k).toMatchObject({ kind: 'invoice', key: 'invRcpt', taxInv: true, invRcpt: true });
  });

  it('makes every amount of a credit note negative', () => {
    const r = run('Marsh Supplies Ltd\nVAT Reg No: GB 123 4567 82\nCredit note\nCredit note no: CN-12\nDate: 03/03/2025\nSubtotal £50.00\nVAT £10.00\nTotal £60.00', [core({ currency: 'GBP', country: 'GB' })]);
    expect(r.doc).toMatchObject({ kind: 'credit', total: -60, vat: -10, net: -50 });
  });

  it('takes the bank hint for a statement read weakly as an invoice', () => {
    const text = 'Barclays\nSort code 20-00-00 Account number 43218765\n03/05/2025 TESCO 45.20 954.80\n08/05/2025 BGC 1,200.00 2,154.80';
    expect(run(text, [core({ currency: 'GBP', country: 'GB' })], { hint: 'bank' }).doc.kind).toBe('bank');
  });

  it('sends a document dated outside every tax year to general with noYearCore', () => {
    const r = run('אור בע"מ\nח.פ. 514713288\nחשבונית מס 12\nתאריך: 05/03/2023\nסה"כ לתשלום ₪ 118.00');
    expect(r.route.lists).toEqual(['general', 'toIdentify']);
    expect(r.doc.why).toContain('noYearCore');
  });

  it('picks, among two cores of the year, the one whose business number the document names', () => {
    const cores = [core({ coreId: 'a', bizNo: '039277116' }), core({ coreId: 'b', bizNo: '514713288' })];
    const r = run('ספק בע"מ\nלכבוד: לקוח\nח.פ. 514713288\nחשבונית מס 77\nתאריך: 05/03/2025\nסה"כ לתשלום ₪ 118.00', cores, { target: 'a' });
    expect(r.doc.coreId).toBe('b');
  });
});

describe('routing helpers', () => {
  it.each([
    [{ year: '2025' }, '2025-01-01', '2025-12-31'],
    [{ year: '2026', fiscalStart: [4, 1] as [number, number] }, '2026-04-01', '2027-03-31'],
  ])('tax year %j', (c, from, to) => expect(taxYearRange(c)).toEqual({ from, to }));

  it('places an expense invoice in its period list and supplier card, pending when unsure', () => {
    const r = placeDoc([core()], { fileId: 'x', kind: 'invoice', dir: 'exp', issuer: 'A', issuedAt: '2025-05-12' }, 'c1', '', true);
    expect(r).toMatchObject({ coreId: 'c1', lists: ['expAll', 'exp:5-6', 'supplier'], pending: false });
    expect(placeDoc([core({ period: 'quarter' })], { fileId: 'x', kind: 'invoice', dir: 'inc', issuedAt: '2025-05-12' }, 'c1', '', false).lists).toEqual(['incAll', 'inc:q2', 'toIdentify']);
  });

  it.each([
    ['scan.pdf', '2025-05-12', 'scan 12052025.pdf'],
    ['scan 12052025.pdf', '2025-05-12', 'scan 12052025.pdf'],
    ['noext', '2025-01-02', 'noext 02012025'],
  ])('autoName %s', (name, date, want) => expect(autoName(name, date)).toBe(want));
});
