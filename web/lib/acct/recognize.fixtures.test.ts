import { describe, expect, it } from 'vitest';
import { docTextOf, linesFromItems } from './docText';
import { recognize, type RecogContext, type RecogCore } from './recognize';
import { fixtureBytes, fixtureDocs, pdfTextItems, type FixtureDoc } from './testing/fixtureDocs';

const CUR = { IL: 'ILS', GB: 'GBP', US: 'USD' } as const;
const coreFor = (country: FixtureDoc['country']): RecogCore => ({
  coreId: 'core-' + country, year: '2025', mode: 'combined', period: 'bi', currency: CUR[country], country, bizName: 'Levi Studio', familyName: 'Levi',
});

async function read(d: FixtureDoc) {
  const items = await pdfTextItems(fixtureBytes(d.pdf));
  const input = docTextOf(items.map(linesFromItems), 'pdf', undefined, items.length);
  const ctx: RecogContext = { cores: [coreFor(d.country)], target: 'core-' + d.country, country: d.country };
  return recognize(input, { fileId: 'f_' + d.id, name: d.pdf, hash: 'h_' + d.id, addedAt: '2025-07-01T10:00:00.000Z', pages: items.length }, ctx);
}

// What each kind must yield, compared with what the document itself says.
const FIELDS: Record<string, string[]> = {
  invoice: ['issuerNo', 'docNo', 'issuedAt', 'currency', 'net', 'vat', 'total'],
  receipt: ['issuedAt', 'currency', 'total'],
  payslip: ['issuedAt', 'currency', 'total'],
  bank: ['currency'],
  card: ['currency', 'total'],
};

describe('recognition of the sample documents from their text layers', () => {
  it.each(fixtureDocs().map((d) => [d.id, d] as const))('%s', async (_id, d) => {
    const r = await read(d);
    const f = d.fields as Record<string, unknown>;
    expect(r.doc.kind).toBe(f.kind);
    expect(r.country).toBe(d.country);
    for (const k of FIELDS[String(f.kind)]) {
      const want = f[k];
      if (want !== undefined) expect([k, r.doc[k]]).toEqual([k, want]);
    }
    if (f.kind === 'invoice') expect(!!r.doc.taxInv).toBe(!!f.taxInv);
    if (f.kind === 'invoice' || f.kind === 'receipt') {
      expect(r.doc.dir).toBe('exp');
      if (f.issuer) expect(String(r.doc.issuer).toLowerCase()).toContain(String(f.issuer).toLowerCase().slice(0, 8));
    }
    if (f.kind === 'payslip') expect(r.doc.issuer).toBe(f.employer);
    if (f.kind === 'bank') {
      expect(r.doc.bank).toMatchObject({ name: f.bank, account: f.account, ...(f.branch ? { branch: f.branch } : {}) });
      expect(r.doc.balance).toEqual({ open: f.open, close: f.close });
      expect(r.txs.map((t) => [t.at, t.amount])).toEqual(f.rows);
    }
    if (f.kind === 'card') {
      expect(r.doc.card).toEqual({ issuer: f.issuer, last4: f.last4 });
      expect(r.txs.map((t) => [t.dealAt, -(t.amount ?? 0)])).toEqual(f.rows);
    }
    // Money documents are placed in the expense lists of their period; statements in their lists.
    const place = { invoice: 'expAll', receipt: 'expAll', payslip: 'payslips', bank: 'bank', card: 'cards' }[String(f.kind)];
    expect(r.route.lists).toContain(place);
    expect(r.doc.coreId).toBe('core-' + d.country);
  }, 30_000);
});
