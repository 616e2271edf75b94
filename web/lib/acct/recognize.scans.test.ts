// The scanned sample documents read by Debian's tesseract (the same trained data the OCR page
// carries), its words turned into lines as the OCR engine's are, then recognised.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { docTextOf, linesFromItems } from './docText';
import { itemsFromTess, type TessPage } from './ocr/engine';
import { recognize, type RecogCore } from './recognize';
import { FIXTURE_DIR, fixtureDocs } from './testing/fixtureDocs';

const tmp = mkdtempSync(join(tmpdir(), 'tl-scans-'));
afterAll(() => rmSync(tmp, { recursive: true, force: true }));

/** The page's result shape ([x0, y0, x1, y1, words]) from tesseract's TSV, at the OCR page's 2,000-pixel side. */
function ocrPage(scan: string, langs: string): TessPage {
  const small = join(tmp, scan);
  execFileSync('convert', [join(FIXTURE_DIR, scan), '-filter', 'Lanczos', '-resize', '2000x2000', small]);
  const tsv = execFileSync('tesseract', [small, '-', '-l', langs, '--oem', '1', 'tsv'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const lines = new Map<string, [number, number, number, number, [string, number, number, number, number, number][]]>();
  for (const row of tsv.split('\n').slice(1)) {
    const c = row.split('\t');
    if (c.length < 12) continue;
    const [level, , block, par, line, , left, top, width, height, conf, text] = c;
    const key = `${block}.${par}.${line}`;
    const box = [+left, +top, +left + +width, +top + +height] as const;
    if (level === '4') lines.set(key, [...box, []]);
    if (level === '5' && text.trim()) lines.get(key)?.[4].push([text, ...box, Math.round(+conf)]);
  }
  return { W: 0, H: 0, lines: [...lines.values()].filter((l) => l[4].length) };
}

const CUR = { IL: 'ILS', GB: 'GBP', US: 'USD' } as const;
const WANT: Record<string, string[]> = {
  invoice: ['docNo', 'issuedAt', 'currency', 'total'],
  receipt: ['docNo', 'issuedAt', 'currency', 'total'],
  payslip: ['currency', 'total'],
  card: ['currency', 'total'],
  bank: ['currency'],
};

// Short Hebrew words the fast Hebrew model reads as Latin ("נטו", "חיוב"): the label of the amount
// is lost, so the net pay is missing, and the card total comes from the lines, one of them misread.
const LOST: Record<string, { fields: string[]; why: string }> = {
  'il-payslip': { fields: ['total'], why: 'amountsMissing' },
  'il-card': { fields: ['total'], why: 'totalMismatch' },
};

describe('recognition of the scanned sample documents', () => {
  it.each(fixtureDocs().map((d) => [d.id, d] as const))('%s', (_id, d) => {
    const langs = d.lang === 'heb' ? 'heb+eng' : 'eng';
    const items = itemsFromTess(ocrPage(d.scan, langs), 20, d.lang === 'heb');
    const core: RecogCore = { coreId: 'c', year: '2025', mode: 'business', period: 'month', currency: CUR[d.country], country: d.country };
    const r = recognize(docTextOf([linesFromItems(items)], 'ocr', 'tesseract'), { fileId: 'f', name: d.scan.replace('.png', '.pdf') }, { cores: [core], target: 'c' });
    const f = d.fields as Record<string, unknown>;
    expect(r.doc.kind).toBe(f.kind);
    const lost = LOST[d.id];
    for (const k of WANT[String(f.kind)]) if (f[k] !== undefined && !lost?.fields.includes(k)) expect([k, r.doc[k]]).toEqual([k, f[k]]);
    // Where the engine misreads a field the document is sent to review with the reason, never taken as sure.
    if (lost) {
      expect(r.doc.sure).toBe(false);
      expect(r.doc.why).toContain(lost.why);
    }
    if (f.kind === 'bank') expect(r.txs.map((t) => [t.at, t.amount])).toEqual(f.rows);
    if (f.kind === 'card') expect(r.doc.card?.last4).toBe(f.last4);
  }, 120_000);
});
