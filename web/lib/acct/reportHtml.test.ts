import { describe, expect, it } from 'vitest';
import { cleanTitle, esc, pieSvg, reportHtml, type ReportLookups } from './reportHtml';
import { buildReport, repOptions } from './reports';
import { emptyView, type LedgerDoc } from './ledger';

const L: ReportLookups = {
  supplier: (r) => r.issuer ?? '',
  cls: (id) => id,
  period: (k) => 'P' + k,
  money: (n) => n.toFixed(2),
  day: (d) => d,
  month: (m) => m,
};
const t = (k: string, p?: Record<string, string | number>) => k + (p ? JSON.stringify(p) : '');
const acct = { year: '2026/27', start: 4, period: 'quarter' as const, mode: 'business' as const };

function report(docs: Partial<LedgerDoc>[], mode: 'business' | 'home' = 'business') {
  const v = emptyView();
  docs.forEach((d, i) => (v.docs['f' + i] = { fileId: 'f' + i, coreId: 'c', kind: 'invoice', dir: 'exp', confirmedAt: 'x', updatedAt: '', by: '', ...d } as LedgerDoc));
  return buildReport(v, 'c', repOptions(acct, 'quarter')[0], { coreCurrency: 'GBP', mode }, { ...acct, mode });
}
const opts = { lang: 'en', rtl: false, currency: 'GBP', title: 'T', subtitle: ['a', '', 'b'], generated: 'g' };

describe('the stand-alone report page', () => {
  it('escapes every text the documents bring, in content and attributes', () => {
    const html = reportHtml(report([{ issuer: '<script>alert("x")</script> & Co', issuedAt: '2026-04-02', total: 12, vat: 2 }]), t, L, { ...opts, title: '"><img>' });
    expect(html).not.toContain('<script>alert');
    expect(html).toContain('&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; Co');
    expect(html).not.toContain('"><img>');
    expect(esc(`a"b<c>&`)).toBe('a&quot;b&lt;c&gt;&amp;');
  });

  it('joins the subtitle with middle dots and sets language and direction', () => {
    const html = reportHtml(report([]), t, L, { ...opts, lang: 'he', rtl: true });
    expect(html).toContain('<html lang="he" dir="rtl">');
    expect(html).toContain('a · b');
    expect(html).toContain('x17reports.cpaNone');
  });

  it('has a VAT table for a business and none for a household', () => {
    expect(reportHtml(report([]), t, L, opts)).toContain('x17reports.vatTitle');
    expect(reportHtml(report([], 'home'), t, L, opts)).not.toContain('x17reports.vatTitle');
  });

  it.each([
    [0, 0, ''],
    [10, 0, '<circle'],
    [0, 10, '#c62828'],
  ])('draws the pie for income %i and expenses %i', (inc, exp, has) => {
    const svg = pieSvg(inc, exp);
    if (!has) expect(svg).toBe('');
    else expect(svg).toContain(has);
    if (svg) expect(svg).not.toContain('<path');
  });

  it('cuts a slice of income over expenses when both are there', () => {
    expect(pieSvg(30, 10)).toContain('<path');
  });

  it('makes file titles without refused characters and at most 80 long', () => {
    expect(cleanTitle('a/b\\c:d*e?f"g<h>i|j')).toBe('a-b-c-d-e-f-g-h-i-j');
    expect(cleanTitle('x'.repeat(100))).toHaveLength(80);
  });
});
