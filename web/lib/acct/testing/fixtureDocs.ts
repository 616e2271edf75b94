// Test helpers: the sample documents under tests/fixtures/documents and their text layers read with
// the PDF library in Node, as the viewer page reads them in the program.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { TextItem } from '../docText';

export const FIXTURE_DIR = join(__dirname, '../../../../tests/fixtures/documents');

export interface FixtureDoc {
  id: string;
  country: 'IL' | 'GB' | 'US';
  lang: string;
  pdf: string;
  scan: string;
  pages: number;
  fields: Record<string, unknown>;
}

export const fixtureDocs = (): FixtureDoc[] => JSON.parse(readFileSync(join(FIXTURE_DIR, 'expected.json'), 'utf8')).documents;
export const fixtureBytes = (name: string) => new Uint8Array(readFileSync(join(FIXTURE_DIR, name)));

if (!(Promise as unknown as { withResolvers?: unknown }).withResolvers) {
  (Promise as unknown as { withResolvers: () => unknown }).withResolvers = function () {
    let resolve!: (v: unknown) => void;
    let reject!: (e: unknown) => void;
    const promise = new Promise((a, b) => {
      resolve = a;
      reject = b;
    });
    return { promise, resolve, reject };
  };
}

/** Text items of each page, in the viewer's form: [text, x, top, width, height, rtl]. */
export async function pdfTextItems(bytes: Uint8Array): Promise<TextItem[][]> {
  const pdfjs = await import('pdfjs-dist/legacy/build/pdf.mjs');
  const task = pdfjs.getDocument({ data: bytes.slice(), isEvalSupported: false, useSystemFonts: false, disableFontFace: true, verbosity: 0 } as Parameters<typeof pdfjs.getDocument>[0]);
  const doc = await task.promise;
  const out: TextItem[][] = [];
  for (let i = 1; i <= doc.numPages; i++) {
    const page = await doc.getPage(i);
    const vp = page.getViewport({ scale: 1 });
    const tc = await page.getTextContent();
    const items: TextItem[] = [];
    for (const it of tc.items as { str?: string; dir?: string; transform: number[]; width: number }[]) {
      if (typeof it.str !== 'string') continue;
      const h = Math.hypot(it.transform[2], it.transform[3]);
      const r = (v: number) => Math.round(v * 10) / 10;
      items.push([it.str, r(it.transform[4]), r(vp.height - it.transform[5] - h), r(it.width), r(h), it.dir === 'rtl' ? 1 : 0]);
    }
    out.push(items);
  }
  await task.destroy();
  return out;
}
