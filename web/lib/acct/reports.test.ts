import { describe, expect, it } from 'vitest';
import { emptyView, type LedgerDoc, type LedgerTx, type LedgerView } from './ledger';
import { buildReport, defaultRep, refIndex, repOptions, reportingPeriods, taxYearMonths, weeksOf, type ReportOptions } from './reports';

const GB = { year: '2026/27', start: 4, period: 'quarter' as const, mode: 'business' as const };
const IL = { year: '2026', start: 1, period: 'bi' as const, mode: 'business' as const };

function view(docs: Partial<LedgerDoc>[], tx: Partial<LedgerTx>[] = []): LedgerView {
  const v = emptyView();
  docs.forEach((d, i) => {
    const fileId = d.fileId ?? 'f' + i;
    v.docs[fileId] = { fileId, coreId: 'c', kind: 'invoice', dir: 'exp', confirmedAt: '2026-06-01', updatedAt: '', by: '', ...d } as LedgerDoc;
  });
  tx.forEach((t, i) => {
    const id = t.id ?? 'b#' + i;
    v.tx[id] = { id, coreId: 'c', src: 'bank', updatedAt: '', by: '', ...t } as LedgerTx;
  });
  return v;
}
const opts = (o: Partial<ReportOptions> = {}): ReportOptions => ({ coreCurrency: 'GBP', mode: 'business', ...o });
const q1 = repOptions(GB, 'quarter')[0];

describe('report periods', () => {
  it('runs a UK tax year from April to March, labelled across two years', () => {
    expect(taxYearMonths(GB)).toEqual(['2026-04', '2026-05', '2026-06', '2026-07', '2026-08', '2026-09', '2026-10', '2026-11', '2026-12', '2027-01', '2027-02', '2027-03']);
    expect(q1).toMatchObject({ from: '2026-04-01', to: '2026-06-30' });
    expect(reportingPeriods(IL).map((p) => p.key)).toEqual(['1-2', '3-4', '5-6', '7-8', '9-10', '11-12']);
    expect(reportingPeriods(IL)[0]).toMatchObject({ from: '2026-01-01', to: '2026-02-28' });
  });

  it.each([
    ['month', 12],
    ['two', 11],
    ['quarter', 4],
    ['half', 2],
    ['year', 1],
  ] as const)('offers %s windows: %i', (kind, n) => {
    expect(repOptions(IL, kind)).toHaveLength(n);
  });

  it('picks the window of today, held inside the tax year', () => {
    expect(refIndex(GB, new Date(2026, 1, 10))).toBe(0);
    expect(refIndex(GB, new Date(2027, 7, 10))).toBe(11);
    expect(defaultRep(GB, 'two', new Date(2026, 4, 10)).months).toEqual(['2026-04', '2026-05']);
    expect(defaultRep(GB, 'quarter', new Date(2026, 7, 1)).idx).toBe(1);
  });

  it('cuts the last week at the end of the range and keeps at most 60', () => {
    const w = weeksOf({ from: '2026-04-01', to: '2026-04-30' });
    expect(w).toHaveLength(5);
    expect(w[4]).toEqual({ from: '2026-04-29', to: '2026-04-30' });
    expect(weeksOf({ from: '2026-01-01', to: '2028-01-01' })).toHaveLength(60);
  });
});

describe('what a report counts', () => {
  it('adds up expenses and income, newest first, and the VAT due per reporting period', () => {
    const r = buildReport(
      view([
        { fileId: 'a', issuedAt: '2026-04-03', net: 100, vat: 20, total: 120, classId: 'biz.exp.software' },
        { fileId: 'b', issuedAt: '2026-05-20', net: 50, vat: 10, total: 60, classId: 'biz.exp.software' },
        { fileId: 'c', issuedAt: '2026-06-11', dir: 'inc', net: 1000, vat: 200, total: 1200 },
        { fileId: 'x', issuedAt: '2026-07-01', net: 10, vat: 2, total: 12 },
      ]),
      'c', q1, opts(), GB,
    );
    expect(r.exp.rows.map((x) => x.fileId)).toEqual(['b', 'a']);
    expect([r.exp.net, r.exp.vat, r.exp.total]).toEqual([150, 30, 180]);
    expect([r.inc.net, r.inc.vat, r.inc.total]).toEqual([1000, 200, 1200]);
    expect(r.vat).toEqual([{ key: 'q1', from: '2026-04-01', to: '2026-06-30', out: 200, inp: 30, due: 170 }]);
    expect(r.byClass.exp).toEqual([{ classId: 'biz.exp.software', total: 180, n: 2, pct: 100 }]);
    expect(r.monthly.map((m) => m.exp)).toEqual([120, 60, 0]);
  });

  it.each<[string, Partial<LedgerDoc>, keyof ReturnType<typeof buildReport>['flags']]>([
    ['a receipt in a business core', { kind: 'receipt', issuedAt: '2026-04-05', total: 10 }, 'skippedKinds'],
    ['a USD invoice without local total or rate', { currency: 'USD', issuedAt: '2026-04-05', total: 10 }, 'fxMissing'],
    ['a document without a date', { total: 10 }, 'undated'],
    ['an open duplicate', { dupOf: 'z', confirmedAt: undefined, issuedAt: '2026-04-05', total: 10 }, 'dupOpen'],
    ['an invoice without any amount', { issuedAt: '2026-04-05' }, 'amountMissing'],
  ])('leaves out %s and counts it', (_, d, flag) => {
    const r = buildReport(view([d]), 'c', q1, opts(), GB);
    expect(r.exp.rows).toHaveLength(0);
    expect(r.flags[flag]).toBe(1);
  });

  it('takes a credit note off the expenses and reports a fine with no VAT', () => {
    const r = buildReport(
      view([
        { fileId: 'a', issuedAt: '2026-04-03', net: 500, vat: 100, total: 600 },
        { fileId: 'b', kind: 'credit', issuedAt: '2026-04-04', net: 100, vat: 0, total: 100 },
        { fileId: 'c', issuedAt: '2026-04-05', net: 60, vat: 10, total: 70, classId: 'biz.exp.fines' },
      ]),
      'c', q1, opts(), GB,
    );
    expect(r.exp.total).toBe(570);
    expect(r.exp.rows.find((x) => x.fileId === 'b')).toMatchObject({ total: -100, credit: true });
    expect(r.exp.rows.find((x) => x.fileId === 'c')).toMatchObject({ vat: 0, net: 70, nonDeductible: true });
    expect(r.exp.nonDeductible).toBe(70);
  });

  it('converts a foreign document by its local total and keeps the original amount', () => {
    const r = buildReport(view([{ fileId: 'a', issuedAt: '2026-04-03', currency: 'USD', net: 100, vat: 20, total: 120, totalLocal: 96 }]), 'c', q1, opts(), GB);
    expect(r.exp.rows[0]).toMatchObject({ total: 96, vat: 16, net: 80, orig: { total: 120, currency: 'USD' } });
  });

  it('marks documents still waiting for a check and has no VAT section for a household', () => {
    const v = view([{ fileId: 'a', issuedAt: '2026-04-03', total: 30, confirmedAt: undefined, sure: false }]);
    const r = buildReport(v, 'c', q1, opts({ mode: 'home' }), { ...GB, mode: 'home' });
    expect(r.flags.pending).toBe(1);
    expect(r.exp.rows[0].pending).toBe(true);
    expect(r.vat).toBeNull();
  });

  it('keeps the latest balance of each account per month, and none without balances', () => {
    const v = view([], [
      { id: 's1#1', fileId: 's1', acctRef: 'A', at: '2026-04-02', balance: 900, amount: -100 },
      { id: 's1#2', fileId: 's1', acctRef: 'A', at: '2026-04-20', balance: 800, amount: -100 },
      { id: 's2#1', fileId: 's2', acctRef: 'B', at: '2026-05-05', balance: 50, amount: 50 },
    ]);
    const r = buildReport(v, 'c', q1, opts(), GB);
    expect(r.balance).toEqual([{ ym: '2026-04', value: 800 }, { ym: '2026-05', value: 850 }, { ym: '2026-06', value: null }]);
    expect(buildReport(view([]), 'c', q1, opts(), GB).balance).toBeNull();
  });
});
