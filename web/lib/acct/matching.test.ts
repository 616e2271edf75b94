import { describe, expect, it } from 'vitest';
import { PACKS } from './countryPacks';
import { learnEvent } from './learning';
import {
  cardPayments,
  confirmMatch,
  expectedTx,
  fxFromMatch,
  neighbourCores,
  ownTransfers,
  proposeMatches,
  rejectMatch,
  undoMatch,
  unmatchedTx,
  type MatchDoc,
  type MatchLedger,
  type MatchTx,
  type MatchView,
} from './matching';

const doc = (o: Partial<MatchDoc> & { fileId: string }): MatchDoc => ({ coreId: 'c1', kind: 'invoice', dir: 'exp', currency: 'GBP', ...o });
const tx = (o: Partial<MatchTx> & { id: string }): MatchTx => ({ coreId: 'c1', src: 'bank', currency: 'GBP', fileId: 'st1', acctRef: 'A1', ...o });
const viewOf = (docs: MatchDoc[], txs: MatchTx[], learn: { id: string }[] = []): MatchView => ({
  docs: Object.fromEntries(docs.map((d) => [d.fileId, d])),
  tx: Object.fromEntries(txs.map((t) => [t.id, t])),
  learn: Object.fromEntries(learn.map((l) => [l.id, l])),
});

// A ledger in memory with the ledger's merge-over semantics.
function memLedger(view: MatchView): MatchLedger & { view: MatchView } {
  return {
    view,
    get: () => view,
    putDoc: (p) => void (view.docs[p.fileId] = { ...view.docs[p.fileId], ...p }),
    putTx: (p) => void (view.tx[p.id] = { ...view.tx[p.id], ...p }),
    putLearn: (p) => void (view.learn![p.id] = { ...view.learn![p.id], ...p }),
    batch: (fn) => fn(),
  };
}

const opts = { coreCurrency: 'GBP' };

describe('expected payment of a document', () => {
  it.each([
    [doc({ fileId: 'a', total: 120 }), { amount: -120, foreign: false }],
    [doc({ fileId: 'a', total: 120, dir: 'inc' }), { amount: 120, foreign: false }],
    [doc({ fileId: 'a', total: 120, kind: 'credit' }), { amount: 120, foreign: false }],
    [doc({ fileId: 'a', total: 3000, kind: 'payslip', dir: 'inc', payslip: { net: 2310.5 } }), { amount: 2310.5, foreign: false }],
    [doc({ fileId: 'a', total: 100, currency: 'USD', totalLocal: 79.12 }), { amount: -79.12, foreign: true }],
    [doc({ fileId: 'a', total: 100, currency: 'USD' }), null],
    [doc({ fileId: 'a' }), null],
  ])('%#', (d, want) => expect(expectedTx(d, 'GBP')).toEqual(want));
});

describe('proposals', () => {
  it('proposes a bank line four days after an invoice with the supplier name', () => {
    const v = viewOf([doc({ fileId: 'inv', total: 1000, issuedAt: '2025-03-01', issuer: 'Acme Widgets Ltd' })], [tx({ id: 't1', at: '2025-03-05', amount: -1000, text: 'ACME WIDGETS' })]);
    const [p] = proposeMatches(v, 'c1', opts);
    expect(p).toEqual({ docId: 'inv', txIds: ['t1'], score: 50 + 23 + 25, reason: ['amount', 'name'] });
  });

  it.each([
    ['10 days before the invoice', { at: '2025-02-19', amount: -1000 }, false],
    ['7 days before', { at: '2025-02-22', amount: -1000 }, true],
    ['60 days after', { at: '2025-04-30', amount: -1000, text: 'ACME WIDGETS' }, true],
    ['61 days after', { at: '2025-05-01', amount: -1000, text: 'ACME WIDGETS' }, false],
    ['money in for an expense', { at: '2025-03-02', amount: 1000 }, false],
    ['a cent off', { at: '2025-03-02', amount: -1000.01 }, true],
    ['two cents off', { at: '2025-03-02', amount: -1000.02 }, false],
    ['a line in euros', { at: '2025-03-02', amount: -1000, currency: 'EUR' }, false],
  ])('%s: proposed %s', (_name, line, want) => {
    const v = viewOf([doc({ fileId: 'inv', total: 1000, issuedAt: '2025-03-01', issuer: 'Acme Widgets Ltd' })], [tx({ id: 't1', text: 'PAYMENT', ...line })]);
    expect(proposeMatches(v, 'c1', opts).length > 0).toBe(want);
  });

  it('matches a foreign invoice by the original amount of a card line, then near the local amount', () => {
    const d = doc({ fileId: 'inv', total: 100, currency: 'USD', totalLocal: 80, issuedAt: '2025-03-01', issuer: 'Cloud Host Inc' });
    const v1 = viewOf([d], [tx({ id: 't1', src: 'card', at: '2025-03-02', amount: -81.3, origAmount: -100, origCurrency: 'USD' })]);
    expect(proposeMatches(v1, 'c1', opts)[0]).toMatchObject({ reason: ['origAmount'], score: 80 });
    const v2 = viewOf([d], [tx({ id: 't1', at: '2025-03-02', amount: -82.5, text: 'CLOUD HOST INC' })]);
    expect(proposeMatches(v2, 'c1', opts)[0]).toMatchObject({ reason: ['fxAmount', 'name'] });
    const v3 = viewOf([d], [tx({ id: 't1', at: '2025-03-02', amount: -90 })]);
    expect(proposeMatches(v3, 'c1', opts)).toEqual([]);
    const v4 = viewOf([doc({ ...d, totalLocal: undefined })], [tx({ id: 't1', at: '2025-03-02', amount: -100, currency: 'USD' })]);
    expect(proposeMatches(v4, 'c1', opts)[0]).toMatchObject({ reason: ['amount'] });
  });

  it('takes the best pair greedily so no document or line is used twice', () => {
    const v = viewOf(
      [doc({ fileId: 'a', total: 50, issuedAt: '2025-03-01', issuer: 'Corner Cafe' }), doc({ fileId: 'b', total: 50, issuedAt: '2025-03-01', issuer: 'Book Shop' })],
      [tx({ id: 't1', at: '2025-03-01', amount: -50, text: 'CORNER CAFE' }), tx({ id: 't2', at: '2025-03-03', amount: -50, text: 'BOOK SHOP' })],
    );
    const ps = proposeMatches(v, 'c1', opts);
    expect(ps.map((p) => [p.docId, p.txIds[0]]).sort()).toEqual([
      ['a', 't1'],
      ['b', 't2'],
    ]);
  });

  it('gives receipts ten points less and never proposes payslips outside their window', () => {
    const v = viewOf([doc({ fileId: 'r', kind: 'receipt', total: 20, issuedAt: '2025-03-01' })], [tx({ id: 't1', at: '2025-03-01', amount: -20 })]);
    expect(proposeMatches(v, 'c1', opts)[0].score).toBe(65);
    const slip = doc({ fileId: 'p', kind: 'payslip', dir: 'inc', total: 3000, payslip: { net: 2400, month: '2025-03' } });
    expect(proposeMatches(viewOf([slip], [tx({ id: 't1', at: '2025-04-10', amount: 2400 })]), 'c1', opts)).toHaveLength(1);
    expect(proposeMatches(viewOf([slip], [tx({ id: 't1', at: '2025-04-18', amount: 2400 })]), 'c1', opts)).toHaveLength(0);
  });

  it('adds the learned alias of the supplier', () => {
    const learn = [learnEvent({ id: 'alias:old', at: '2025-01-01', alias: 'DD ACMWID 4471', supplierId: 's1', f: [] })];
    const v = viewOf([doc({ fileId: 'inv', total: 30, issuedAt: '2025-03-01', supplierId: 's1' })], [tx({ id: 't1', at: '2025-03-20', amount: -30, text: 'DD ACMWID 4471' })], learn);
    expect(proposeMatches(v, 'c1', opts)[0]).toMatchObject({ reason: ['amount', 'learnedAlias'], score: 96 });
  });

  it('groups open instalments into one purchase and follows a matched one', () => {
    const inst = (id: string, n: number, docId?: string) => tx({ id, src: 'card', acctRef: 'card1', at: `2025-0${n + 2}-10`, dealAt: '2025-03-02', amount: -100, text: `LAPTOP STORE payment ${n} of 12`, inst: { n, of: 12 }, docId });
    const invoice = doc({ fileId: 'inv', total: 1200, issuedAt: '2025-03-01', issuer: 'Laptop Store' });
    const grouped = proposeMatches(viewOf([invoice], [inst('i1', 1), inst('i2', 2), inst('i3', 3)]), 'c1', opts);
    expect(grouped).toHaveLength(1);
    expect(grouped[0].txIds.sort()).toEqual(['i1', 'i2', 'i3']);
    expect(grouped[0].reason[0]).toBe('amount');

    const followed = proposeMatches(viewOf([{ ...invoice, matchTx: ['i1'] }], [inst('i1', 1, 'inv'), inst('i2', 2), inst('i3', 3)]), 'c1', opts);
    expect(followed).toEqual([
      { docId: 'inv', txIds: ['i2'], score: 100, reason: ['installment'] },
      { docId: 'inv', txIds: ['i3'], score: 100, reason: ['installment'] },
    ]);
  });

  it('keeps to the core and its linked cores, and keeps only pairs touching the asked core', () => {
    const v = viewOf(
      [doc({ fileId: 'inv', coreId: 'c0', total: 40, issuedAt: '2024-12-30' }), doc({ fileId: 'far', coreId: 'c9', total: 40, issuedAt: '2024-12-30' })],
      [tx({ id: 't1', coreId: 'c1', at: '2025-01-03', amount: -40 })],
    );
    expect(proposeMatches(v, 'c1', opts)).toEqual([]);
    expect(proposeMatches(v, 'c1', { ...opts, linked: ['c0'] })).toMatchObject([{ docId: 'inv', txIds: ['t1'] }]);
  });
});

describe('confirming, rejecting and undoing', () => {
  it('never proposes a rejected pair again', () => {
    const v = viewOf([doc({ fileId: 'inv', total: 10, issuedAt: '2025-03-01' })], [tx({ id: 't1', at: '2025-03-01', amount: -10 })]);
    const l = memLedger(v);
    const [p] = proposeMatches(v, 'c1', opts);
    rejectMatch(l, p);
    expect(v.docs.inv.rejTx).toEqual(['t1']);
    expect(v.tx.t1.rejDocs).toEqual(['inv']);
    expect(proposeMatches(v, 'c1', opts)).toEqual([]);
  });

  it('links lines, copies supplier and class, learns the alias and takes lines from another document', () => {
    const v = viewOf(
      [
        doc({ fileId: 'inv', total: 10, issuedAt: '2025-03-01', supplierId: 's1', classId: 'biz.exp.office', issuer: 'Acme' }),
        doc({ fileId: 'old', total: 10, issuedAt: '2025-03-01', matchTx: ['t1', 't2'] }),
      ],
      [tx({ id: 't1', at: '2025-03-01', amount: -10, text: 'ACME 44', docId: 'old' }), tx({ id: 't2', at: '2025-03-01', amount: -3, docId: 'old' }), tx({ id: 't3', coreId: 'c2', at: '2025-03-01', amount: -1 })],
    );
    const l = memLedger(v);
    confirmMatch(l, { docId: 'inv', txIds: ['t1', 't3'], score: 80, reason: ['amount'] }, 'GBP', '2025-03-10T09:00:00Z', [
      { id: 's1', name: 'Acme', coreId: 'c1' },
      { id: 's7', name: 'acme', coreId: 'c2' },
    ]);
    expect(v.docs.inv.matchTx).toEqual(['t1', 't3']);
    expect(v.docs.old.matchTx).toEqual(['t2']);
    expect(v.tx.t1).toMatchObject({ docId: 'inv', matchedAt: '2025-03-10T09:00:00Z', supplierId: 's1', classId: 'biz.exp.office' });
    expect(v.tx.t3.supplierId).toBe('s7');
    expect(v.tx.t3.classId).toBeUndefined();
    expect(v.learn!['alias:t1']).toMatchObject({ alias: 'ACME 44', supplierId: 's1' });

    undoMatch(l, 'inv');
    expect(v.docs.inv).toMatchObject({ matchTx: [], sure: false });
    expect(v.tx.t1.docId).toBeUndefined();
    expect(v.tx.t3.matchedAt).toBeUndefined();
    expect(v.tx.t2.docId).toBe('old');
  });

  it('takes the rate of a foreign document from the lines it was paid with, and restores it on undo', () => {
    const v = viewOf([doc({ fileId: 'inv', total: 200, currency: 'USD', issuedAt: '2025-03-01', fxDoc: { rate: 0.8, at: '2025-03-01', src: 'cb' }, totalLocal: 160 })], [tx({ id: 't1', at: '2025-03-04', amount: -158.4 })]);
    const l = memLedger(v);
    confirmMatch(l, { docId: 'inv', txIds: ['t1'], score: 70, reason: ['fxAmount'] }, 'GBP', '2025-03-05T00:00:00Z');
    expect(v.docs.inv.totalLocal).toBe(158.4);
    expect(v.docs.inv.fx).toEqual({ rate: 0.792, at: '2025-03-04', src: 'bank' });
    undoMatch(l, 'inv');
    expect(v.docs.inv.totalLocal).toBe(160);
    expect(v.docs.inv.fx).toMatchObject({ rate: 0.8, src: 'cb' });
  });

  it('counts the original deal amount of an incomplete instalment plan', () => {
    const line = (n: number): MatchTx => tx({ id: 'i' + n, src: 'card', acctRef: 'k', dealAt: '2025-01-02', at: `2025-0${n}-10`, amount: -40, inst: { n, of: 3 }, origAmount: -120.3 });
    const d = doc({ fileId: 'd', total: 150, currency: 'USD' });
    expect(fxFromMatch(d, [line(1), line(2)], 'GBP')).toMatchObject({ totalLocal: 120.3, fx: { src: 'card', at: '2025-01-10' } });
    expect(fxFromMatch(d, [line(1), line(2), line(3)], 'GBP')?.totalLocal).toBe(120);
  });
});

describe('lines that need no document', () => {
  it('finds own transfers by words, by own account numbers and by opposite pairs', () => {
    const v = viewOf(
      [],
      [
        tx({ id: 'w', at: '2025-03-01', amount: -200, text: 'Transfer to savings' }),
        tx({ id: 'n', at: '2025-03-01', amount: -75, text: 'TFR TO ACC 4471-2290' }),
        tx({ id: 'out', acctRef: 'A1', at: '2025-03-03', amount: -500, text: 'Online' }),
        tx({ id: 'in', acctRef: 'B2', fileId: 'st2', at: '2025-03-05', amount: 500, text: 'Online' }),
        tx({ id: 'late', acctRef: 'B2', fileId: 'st2', at: '2025-03-13', amount: 77, text: 'x' }),
        tx({ id: 'same', acctRef: 'A1', at: '2025-03-09', amount: -77, text: 'x' }),
        tx({ id: 'shop', at: '2025-03-02', amount: -12, text: 'Tesco 0044' }),
      ],
    );
    expect(ownTransfers(v, 'c1', { banks: [{ account: '44712290' }] }, [PACKS.GB]).sort()).toEqual(['in', 'n', 'out', 'w']);
  });

  it('finds card payments with their statement', () => {
    const v = viewOf(
      [doc({ fileId: 'cs', kind: 'card', total: 431.2, chargeAt: '2025-03-15', card: { issuer: 'amex', last4: '1007' } })],
      [
        tx({ id: 'a', at: '2025-03-17', amount: -431.2, text: 'AMERICAN EXPRESS' }),
        tx({ id: 'b', at: '2025-03-18', amount: -52, text: 'BARCLAYCARD 5521' }),
        tx({ id: 'c', at: '2025-03-18', amount: -52, text: 'Coffee' }),
        tx({ id: 'd', at: '2025-03-18', amount: 431.2, text: 'AMEX refund' }),
      ],
    );
    expect(cardPayments(v, 'c1', [PACKS.GB])).toEqual([
      { txId: 'a', issuer: 'amex', last4: '1007', docId: 'cs' },
      { txId: 'b', issuer: 'barclaycard', last4: '5521', docId: null },
    ]);
    v.tx.a.cardPay = { issuer: 'amex', docId: 'cs' };
    v.tx.b.own = true;
    expect(unmatchedTx(v, 'c1').map((t) => t.id)).toEqual(['c', 'd']);
  });
});

describe('neighbouring tax years', () => {
  it('links the cores of the same book line a year before and after', () => {
    const acct = (year: string, o: Record<string, unknown> = {}) => ({ year, mode: 'business', period: 'month', start: 4, currency: 'GBP', country: 'GB', createdAt: '', ...o });
    const state = {
      cores: [
        { id: 'y24', builtinKey: 'acct', acct: acct('2024/25') },
        { id: 'y25', builtinKey: 'acct', acct: acct('2025/26') },
        { id: 'y26', builtinKey: 'acct', acct: acct('2026/27') },
        { id: 'y27', builtinKey: 'acct', acct: acct('2027/28') },
        { id: 'home', builtinKey: 'acct', acct: acct('2024/25', { mode: 'home' }) },
        { id: 'shop', builtinKey: 'acct', acct: acct('2026/27', { nameAdd: 'Shop' }) },
        { id: 'old', builtinKey: 'acct', acct: acct('2024/25'), archivedAt: '2026-01-01' },
      ],
    };
    expect(neighbourCores(state as never, 'y25').sort()).toEqual(['y24', 'y26']);
    expect(neighbourCores(state as never, 'nope')).toEqual([]);
  });
});
