// @vitest-environment node
// Figures for documents, each beside poppler's pdftotext on the same file. Run with
//   npx vitest bench --run bench/documents.bench.ts
// It prints the time to add 200 PDFs (checks, hash, store, card), to open a
// 300-page PDF in the viewer page until page 1 is drawn, and to read the text
// layer of 100 pages. The viewer figures come from headless Chromium
// (/usr/bin/chromium) with the same self-contained viewer page; the adding
// figures use fake-indexeddb in Node, so they show this code's own cost.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { IDBFactory } from 'fake-indexeddb';
import { PDFDocument, StandardFonts } from 'pdf-lib';
import { chromium } from 'playwright-core';
import { bench, describe } from 'vitest';
import { addFiles } from '../lib/files/add';
import { FileBytesStore, setFileBytes } from '../lib/files/bytes';
import { bindFilesAccount, resetFilesStore } from '../lib/files/store';
import { viewerHtml } from '../lib/files/viewer/viewerPage';

const dir = mkdtempSync(join(tmpdir(), 'tl-docs-'));

async function textPdf(pages: number, seed = 0): Promise<Uint8Array> {
  const d = await PDFDocument.create();
  const font = await d.embedFont(StandardFonts.Helvetica);
  for (let i = 0; i < pages; i++) {
    const p = d.addPage([595, 842]);
    for (let l = 0; l < 30; l++) p.drawText(`Document ${seed} page ${i + 1} line ${l + 1}: rent, invoice, receipt`, { x: 40, y: 800 - l * 24, size: 11, font });
  }
  return d.save();
}

function ms(t0: number): string {
  return (performance.now() - t0).toFixed(0) + ' ms';
}

function pdftotext(file: string, first?: number, last?: number): string {
  const t0 = performance.now();
  execFileSync('pdftotext', [...(first ? ['-f', String(first), '-l', String(last)] : []), file, '/dev/null']);
  return ms(t0);
}

async function addingFigures(): Promise<void> {
  setFileBytes(new FileBytesStore({ factory: new IDBFactory(), createUrl: () => 'blob:x', revokeUrl: () => undefined }));
  resetFilesStore({ getItem: () => null, setItem: () => undefined });
  await bindFilesAccount('bench');
  const docs = await Promise.all(Array.from({ length: 200 }, (_, i) => textPdf(2, i)));
  const files = docs.map((b, i) => ({ name: `doc${i}.pdf`, size: b.length, read: async () => b }));
  const t0 = performance.now();
  const r = await addFiles(files.slice(0, 50));
  const r2 = await addFiles(files.slice(50, 100));
  const r3 = await addFiles(files.slice(100, 150));
  const r4 = await addFiles(files.slice(150));
  const took = ms(t0);
  const added = r.added.length + r2.added.length + r3.added.length + r4.added.length;
  docs.forEach((b, i) => writeFileSync(join(dir, `d${i}.pdf`), b));
  const p0 = performance.now();
  for (let i = 0; i < 200; i++) execFileSync('pdftotext', [join(dir, `d${i}.pdf`), '/dev/null']);
  console.log(`adding 200 PDFs (${added} added): ${took}; pdftotext over the same 200 files: ${ms(p0)}`);
}

async function viewerFigures(): Promise<void> {
  const big = await textPdf(300);
  const hundred = await textPdf(100);
  writeFileSync(join(dir, 'big.pdf'), big);
  writeFileSync(join(dir, 'hundred.pdf'), hundred);
  const html = viewerHtml(resolve(__dirname, '..'));
  const args = ['--headless', '--disable-gpu', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args, headless: true });
  try {
    const page = await browser.newPage({ viewport: { width: 1000, height: 900 } });
    await page.setContent('<html><body style="margin:0"></body></html>');
    // Mounts the viewer frame, hands it the bytes once it is ready; resolves with the time the bytes went in.
    const mount = (bytes: Uint8Array, text: boolean) =>
      page.evaluate(
        ([h, b, withText]) =>
          new Promise<void>((started) => {
            document.body.textContent = '';
            const f = document.createElement('iframe');
            f.setAttribute('sandbox', 'allow-scripts');
            f.style.cssText = 'width:900px;height:800px;border:0';
            (window as unknown as { done: boolean }).done = false;
            addEventListener('message', (e) => {
              if (e.source !== f.contentWindow) return;
              const m = e.data?.tlvOut;
              if (m?.type === 'ready') {
                const buf = new Uint8Array(b as number[]).buffer;
                f.contentWindow!.postMessage({ tlv: 'open', kind: 'pdf', buf }, '*', [buf]);
                started();
              } else if (m?.type === 'loaded' && withText) f.contentWindow!.postMessage({ tlv: 'text', maxPages: 100, from: 0 }, '*');
              else if (m?.type === 'textDone') (window as unknown as { done: boolean }).done = true;
            });
            f.srcdoc = h as string;
            document.body.appendChild(f);
          }),
        [html, Array.from(bytes), text] as const,
      );
    const viewerFrame = () => page.frames().find((f) => f !== page.mainFrame())!;
    let t0 = performance.now();
    await mount(big, false);
    t0 = performance.now();
    await viewerFrame().waitForSelector('.pg canvas', { timeout: 120_000 });
    const open = performance.now() - t0;
    await mount(hundred, true);
    t0 = performance.now();
    await page.waitForFunction(() => (window as unknown as { done: boolean }).done, undefined, { timeout: 120_000 });
    const text = performance.now() - t0;
    console.log(`opening a 300-page PDF until page 1 is drawn: ${open.toFixed(0)} ms; pdftotext of page 1: ${pdftotext(join(dir, 'big.pdf'), 1, 1)}`);
    console.log(`text layer of 100 pages: ${text.toFixed(0)} ms; pdftotext of the same 100 pages: ${pdftotext(join(dir, 'hundred.pdf'))}`);
  } finally {
    await browser.close();
  }
}

describe('documents', () => {
  bench('adding, opening, reading', async () => {
    await addingFigures();
    await viewerFigures();
  }, { iterations: 1, warmupIterations: 0, time: 0 });
});
