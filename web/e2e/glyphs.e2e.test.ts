// @vitest-environment node
// Item glyphs and icons drawn by a real browser engine, from the e2e build of the page.
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { extname, join, resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { gotoSignedIn } from './signedIn';
import { buildE2ePage, E2E_DIST } from './e2eBuild';
import { chromium, type Browser } from 'playwright-core';

const web = resolve(__dirname, '..');
const dist = E2E_DIST;
const artifacts = resolve(web, '..', process.env.TALLORA_BUILD_DIR ?? 'build', 'artifacts');
const TYPES: Record<string, string> = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css' };

let server: Server;
let base = '';
let browser: Browser;

beforeAll(async () => {
  buildE2ePage();
  server = createServer((req, res) => {
    const path = decodeURIComponent((req.url ?? '/').split('?')[0]);
    let file = join(dist, path);
    if (!file.startsWith(dist) || !existsSync(file) || path.endsWith('/')) file = join(dist, 'index.html');
    res.setHeader('content-type', TYPES[extname(file)] ?? 'application/octet-stream');
    res.end(readFileSync(file));
  });
  await new Promise<void>((r) => server.listen(0, '127.0.0.1', r));
  const addr = server.address();
  base = 'http://127.0.0.1:' + (typeof addr === 'object' && addr ? addr.port : 0);
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args, headless: true });
}, 120_000);

afterAll(async () => {
  await browser?.close();
  await new Promise<void>((r) => (server ? server.close(() => r()) : r()));
});

describe('glyphs in a browser', () => {
  it.each(['en-US', 'he-IL'])('draw as pictures, never as names (%s); screenshot', async (lang) => {
    const ctx = await browser.newContext({ viewport: { width: 1000, height: 900 }, locale: lang });
    const page = await ctx.newPage();
    await gotoSignedIn(page, base + '/e2eglyphs');
    await page.getByRole('heading', { name: 'Glyphs' }).waitFor();
    const report = await page.evaluate(() => {
      const svgs = [...document.querySelectorAll('svg')];
      const empty = svgs.filter((s) => s.getBoundingClientRect().width === 0 || s.childElementCount === 0).length;
      const iconNamed = [...document.querySelectorAll('[data-icon]')].map((e) => e.getAttribute('data-icon'));
      return { svgs: svgs.length, empty, iconNamed: iconNamed.length, text: document.body.innerText };
    });
    expect(report.empty).toBe(0);
    expect(report.svgs).toBeGreaterThan(150);
    // The icon grid carries no text: each name is only an accessible name.
    expect(report.text).not.toMatch(/chevron-back|star-outline|handshake-outline/);
    // Drawn glyphs keep their left-to-right drawing in a right-to-left page.
    expect(await page.locator('svg[direction="ltr"]').count()).toBeGreaterThan(20);
    mkdirSync(artifacts, { recursive: true });
    await page.screenshot({ path: join(artifacts, 'glyphs-' + lang + '.png'), fullPage: true });
    await ctx.close();
  }, 60_000);
});
