// @vitest-environment node
// The document viewer page in a real browser engine: its frame, sandboxed to
// scripts, inside a parent page under the interface's own policy.
import { readFileSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { join, resolve } from 'node:path';
import { PDFDocument, StandardFonts, degrees } from 'pdf-lib';
import { chromium, type Browser, type Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { viewerHtml } from '../lib/files/viewer/viewerPage';

const web = resolve(__dirname, '..');
const CHROMIUM = '/usr/bin/chromium';
const APP_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval' 'unsafe-inline' blob:; worker-src 'self' blob:; child-src 'self' blob:; frame-src 'self' blob: data:";

const PARENT = `<!DOCTYPE html><html><head><meta http-equiv="Content-Security-Policy" content="${APP_POLICY}"></head><body>
<script>
window.out = [];
window.addEventListener('message', (e) => { const f = document.querySelector('iframe'); if (f && e.source === f.contentWindow && e.data && e.data.tlvOut) out.push(e.data.tlvOut); });
window.mount = (html) => new Promise((ok) => {
  const f = document.createElement('iframe');
  f.setAttribute('sandbox', 'allow-scripts');
  f.style.width = '600px'; f.style.height = '500px';
  f.srcdoc = html;
  document.body.appendChild(f);
  const t = setInterval(() => { if (out.some((m) => m.type === 'ready')) { clearInterval(t); ok(); } }, 20);
});
window.send = (m, buf) => document.querySelector('iframe').contentWindow.postMessage(m, '*', buf ? [buf] : []);
</script></body></html>`;

let server: Server;
let base = '';
let browser: Browser;
let html = '';

beforeAll(async () => {
  html = viewerHtml(web);
  server = createServer((_req, res) => {
    res.setHeader('content-type', 'text/html; charset=utf-8');
    res.end(PARENT);
  });
  await new Promise<void>((r) => server.listen(0, '127.0.0.1', r));
  const addr = server.address();
  base = 'http://127.0.0.1:' + (typeof addr === 'object' && addr ? addr.port : 0);
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: CHROMIUM, args, headless: true });
}, 120_000);

afterAll(async () => {
  await browser?.close();
  await new Promise<void>((r) => (server ? server.close(() => r()) : r()));
});

async function textPdf(pages: number, rotate = 0): Promise<Uint8Array> {
  const d = await PDFDocument.create();
  const font = await d.embedFont(StandardFonts.Helvetica);
  for (let i = 0; i < pages; i++) {
    const p = d.addPage([400, 300]);
    p.drawText('Page number ' + (i + 1), { x: 40, y: 200, size: 18, font });
    if (rotate) p.setRotation(degrees(rotate));
  }
  return d.save();
}

interface Out {
  type: string;
  [k: string]: unknown;
}

async function page(): Promise<Page> {
  const p = await browser.newPage();
  const requests: string[] = [];
  p.on('request', (r) => {
    if (!r.url().startsWith(base)) requests.push(r.url());
  });
  (p as unknown as { requests: string[] }).requests = requests;
  await p.goto(base + '/');
  await p.evaluate((h) => (window as unknown as { mount: (h: string) => Promise<void> }).mount(h), html);
  return p;
}

async function openBytes(p: Page, bytes: Uint8Array, kind = 'pdf'): Promise<void> {
  await p.evaluate(
    ([b, k]) => {
      const buf = new Uint8Array(b as number[]).buffer;
      (window as unknown as { send: (m: unknown, b: ArrayBuffer) => void }).send({ tlv: 'open', kind: k, buf }, buf);
    },
    [Array.from(bytes), kind] as const,
  );
}

async function until(p: Page, type: string, timeout = 20_000): Promise<Out[]> {
  await p.waitForFunction((t) => (window as unknown as { out: Out[] }).out.some((m) => m.type === t || m.type === 'error'), type, { timeout });
  return p.evaluate(() => (window as unknown as { out: Out[] }).out);
}

describe('document viewer page', () => {
  it('starts with its renderer and worker, and reads no network', async () => {
    const p = await page();
    const out = await until(p, 'ready');
    expect(out[0]).toEqual({ type: 'ready', libs: { pdf: true, worker: true } });
    await openBytes(p, await textPdf(3));
    const after = await until(p, 'loaded');
    expect(after.find((m) => m.type === 'loaded')).toEqual({ type: 'loaded', pages: 3 });
    expect((p as unknown as { requests: string[] }).requests.filter((u) => !u.startsWith('blob:') && !u.startsWith('data:'))).toEqual([]);
    await p.close();
  });

  it.each([
    [1000, 'loaded'],
    [1020, 'notPdf'],
  ])('the PDF mark at offset %i gives %s', async (offset, want) => {
    const p = await page();
    const doc = await textPdf(1);
    const bytes = new Uint8Array(offset + doc.length);
    bytes.fill(0x20, 0, offset);
    bytes.set(doc, offset);
    await openBytes(p, bytes);
    const out = await until(p, 'loaded');
    const last = out[out.length - 1];
    if (want === 'loaded') expect(last).toMatchObject({ type: 'loaded', pages: 1 });
    else expect(last).toMatchObject({ type: 'error', code: 'notPdf' });
    await p.close();
  });

  it('a password-protected PDF answers "password" and nothing else', async () => {
    const p = await page();
    await openBytes(p, new Uint8Array(readFileSync(join(web, 'lib', 'files', 'testdata', 'locked.pdf'))));
    await until(p, 'loaded');
    await p.waitForTimeout(300);
    const out = (await p.evaluate(() => (window as unknown as { out: Out[] }).out)).filter((m) => m.type !== 'ready');
    expect(out).toHaveLength(1);
    expect(out[0]).toMatchObject({ type: 'error', code: 'password' });
    await p.close();
  });

  it('a damaged PDF answers "broken" or "notPdf"', async () => {
    const p = await page();
    await openBytes(p, new TextEncoder().encode('%PDF-1.7\nnothing else here'));
    const out = await until(p, 'loaded');
    expect(['broken', 'notPdf']).toContain(out[out.length - 1].code);
    await p.close();
  });

  it('text of maxPages 10 from 8 on a nine-page document covers page index 8 only', async () => {
    const p = await page();
    await openBytes(p, await textPdf(9));
    await until(p, 'loaded');
    await p.evaluate(() => (window as unknown as { send: (m: unknown) => void }).send({ tlv: 'text', maxPages: 10, from: 8 }));
    const out = await until(p, 'textDone');
    const pages = out.filter((m) => m.type === 'textPage');
    expect(pages.map((m) => m.i)).toEqual([8]);
    expect(pages[0]).toMatchObject({ n: 9, W: 400, H: 300 });
    const items = pages[0].it as [string, number, number, number, number, number][];
    expect(items.map((x) => x[0]).join(' ')).toContain('Page number 9');
    const [, x, y, , h] = items[0];
    expect(x).toBeCloseTo(40, 0);
    expect(y + h).toBeCloseTo(100, 0);
    expect(out.find((m) => m.type === 'textDone')).toEqual({ type: 'textDone', pages: 1, n: 9 });
    await p.close();
  });

  it.each([
    [5000, 2400],
    [100, 200],
    [0, 1600],
  ])('thumbs with maxSide %i have a longer side of %i pixels', async (maxSide, side) => {
    const p = await page();
    await openBytes(p, await textPdf(2, 90));
    await until(p, 'loaded');
    await p.evaluate((m) => (window as unknown as { send: (m: unknown) => void }).send({ tlv: 'thumbs', maxSide: m, q: 0.85 }), maxSide);
    const out = await until(p, 'thumbsDone');
    const thumbs = out.filter((m) => m.type === 'thumb');
    expect(thumbs).toHaveLength(2);
    // The rotation is applied: the 400 x 300 page stands upright.
    expect(thumbs[0]).toMatchObject({ w: Math.floor((side * 300) / 400), h: side });
    expect(String(thumbs[0].b64).slice(0, 4)).toBe('/9j/');
    await p.close();
  });

  it('a message whose source is not the parent window is ignored', async () => {
    const p = await page();
    const bytes = await textPdf(1);
    await p.evaluate(
      (b) =>
        new Promise<void>((ok) => {
          // A sibling frame sends a valid "open" to the viewer.
          const other = document.createElement('iframe');
          other.srcdoc =
            "<script>addEventListener('message', (e) => { parent.frames[0].postMessage({ tlv: 'open', kind: 'pdf', buf: e.data }, '*', [e.data]); parent.postMessage('sent', '*'); });</" + 'script>';
          addEventListener('message', (e) => e.data === 'sent' && ok());
          other.onload = () => {
            const buf = new Uint8Array(b).buffer;
            (other.contentWindow as Window).postMessage(buf, '*', [buf]);
          };
          document.body.appendChild(other);
        }),
      Array.from(bytes),
    );
    await p.waitForTimeout(1000);
    const got = (await p.evaluate(() => (window as unknown as { out: Out[] }).out)).filter((m) => m.type !== 'ready');
    expect(got).toEqual([]);
    // The same message from the parent is taken.
    await openBytes(p, bytes);
    expect((await until(p, 'loaded')).filter((m) => m.type !== 'ready')).toEqual([{ type: 'loaded', pages: 1 }]);
    await p.close();
  });

  it('zoom scales by 1.25 and back by 0.8', async () => {
    const p = await page();
    await openBytes(p, await textPdf(3));
    await until(p, 'loaded');
    await p.evaluate(() => (window as unknown as { send: (m: unknown) => void }).send({ tlv: 'zoom', dir: 1 }));
    await p.evaluate(() => (window as unknown as { send: (m: unknown) => void }).send({ tlv: 'zoom', dir: 1 }));
    await p.evaluate(() => (window as unknown as { send: (m: unknown) => void }).send({ tlv: 'zoom', dir: -1 }));
    await p.waitForFunction(() => (window as unknown as { out: Out[] }).out.filter((m) => m.type === 'zoom').length === 3);
    const zooms = (await p.evaluate(() => (window as unknown as { out: Out[] }).out)).filter((m) => m.type === 'zoom').map((m) => m.scale as number);
    expect(zooms[0]).toBeCloseTo(1.25);
    expect(zooms[1]).toBeCloseTo(1.5625);
    expect(zooms[2]).toBeCloseTo(1.25);
    await p.close();
  });
});
