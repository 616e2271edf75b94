// @vitest-environment node
// The frame in a real browser engine: the e2e build of the page, served on
// 127.0.0.1, driven in headless Chromium.
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { extname, join, resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { gotoSignedIn } from './signedIn';
import { buildE2ePage, E2E_DIST } from './e2eBuild';
import { chromium, type Browser, type Page } from 'playwright-core';

const web = resolve(__dirname, '..');
const dist = E2E_DIST;
const artifacts = resolve(web, '..', process.env.TALLORA_BUILD_DIR ?? 'build', 'artifacts');
const CHROMIUM = '/usr/bin/chromium';

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

let server: Server;
let base = '';
let browser: Browser;

beforeAll(async () => {
  buildE2ePage();
  server = createServer((req, res) => {
    const path = decodeURIComponent((req.url ?? '/').split('?')[0]);
    let file = join(dist, path);
    // Unknown paths answer the page itself, as the host does.
    if (!file.startsWith(dist) || !existsSync(file) || path.endsWith('/')) file = join(dist, 'index.html');
    res.setHeader('content-type', TYPES[extname(file)] ?? 'application/octet-stream');
    res.end(readFileSync(file));
  });
  await new Promise<void>((r) => server.listen(0, '127.0.0.1', r));
  const addr = server.address();
  base = 'http://127.0.0.1:' + (typeof addr === 'object' && addr ? addr.port : 0);
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Playwright starts the browser with a fresh profile folder of its own each time.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: CHROMIUM, args, headless: true });
}, 120_000);

afterAll(async () => {
  await browser?.close();
  await new Promise<void>((r) => (server ? server.close(() => r()) : r()));
});

async function open(width: number, path: string, opts: { lang?: string; throwing?: boolean } = {}): Promise<Page> {
  const ctx = await browser.newContext({ viewport: { width, height: 800 }, locale: opts.lang ?? 'en-US' });
  if (opts.throwing) {
    await ctx.addInitScript(() => {
      (window as unknown as { __tlThrow: boolean }).__tlThrow = true;
    });
  }
  const page = await ctx.newPage();
  await gotoSignedIn(page, base + path);
  return page;
}

type Frame = {
  setAccount(a: unknown): void;
  nav: { push(p: string): void };
  wide(): { stacks: Record<string, unknown[]>; history: Record<string, unknown[]>; tab: string };
  undoCount(): number;
  record(): void;
  setLanguage(l: string): void;
};

describe('frame in a browser', () => {
  it.each([
    [699, '/settings', []],
    [700, '/', ['settings']],
  ])('/auth at %s px', async (width, path, pane) => {
    const page = await open(width, '/auth');
    await page.waitForFunction((p) => location.pathname === p, path);
    const stack = await page.evaluate(() =>
      ((window as unknown as { __tlFrame: Frame }).__tlFrame.wide().stacks.index as { route: string }[]).map((e) => e.route),
    );
    expect(stack).toEqual(pane);
    await page.context().close();
  });

  it('a screen that throws shows the recovery page, and Try again draws it again', async () => {
    const page = await open(1000, '/e2ethrow', { throwing: true });
    await page.getByText('Something went wrong').waitFor();
    expect(await page.getByText('e2e screen failure', { exact: true }).count()).toBe(1);
    await page.evaluate(() => {
      (window as unknown as { __tlThrow: boolean }).__tlThrow = false;
    });
    await page.getByRole('button', { name: 'Try again' }).click();
    await page.getByText('screen drawn').waitFor();
    expect(await page.getByText('Something went wrong').count()).toBe(0);
    await page.context().close();
  });

  it('signing out empties pane stacks, undo steps and history at once', async () => {
    const page = await open(1000, '/');
    const after = await page.evaluate(async () => {
      const f = (window as unknown as { __tlFrame: Frame }).__tlFrame;
      f.setAccount({ uid: 'u1', isAnonymous: true, email: null });
      // The signed-in shell mounts first; on a busy machine that takes a while.
      await new Promise((r) => setTimeout(r, 500));
      f.nav.push('/settings');
      f.nav.push('/trash');
      f.record();
      const before = { stack: f.wide().stacks.index.length, history: f.wide().history.index.length, undo: f.undoCount() };
      f.setAccount(null);
      await new Promise((r) => setTimeout(r, 300));
      return { before, stack: f.wide().stacks.index.length, history: f.wide().history.index.length, undo: f.undoCount() };
    });
    expect(after.before).toEqual({ stack: 1, history: 1, undo: 1 });
    expect({ stack: after.stack, history: after.history, undo: after.undo }).toEqual({ stack: 0, history: 0, undo: 0 });
    await page.context().close();
  });

  it.each([
    ['en-US', 'ltr', 'Something went wrong'],
    ['he-IL', 'rtl', 'משהו השתבש'],
    ['ar-EG', 'rtl', 'حدث خطأ ما'],
  ])('lays the frame out for %s (%s); screenshot', async (lang, dir, title) => {
    const page = await open(1000, '/e2ethrow', { lang, throwing: true });
    await page.getByText(title).waitFor();
    expect(await page.evaluate(() => document.documentElement.dir)).toBe(dir);
    // The title starts at the leading edge: the left in English, the right in Hebrew.
    const box = await page.getByText(title).boundingBox();
    const width = await page.evaluate(() => document.documentElement.clientWidth);
    if (dir === 'ltr') expect(box!.x).toBeLessThan(100);
    else expect(box!.x + box!.width).toBeGreaterThan(width - 100);
    mkdirSync(artifacts, { recursive: true });
    await page.screenshot({ path: join(artifacts, 'frame-' + lang + '.png') });
    await page.context().close();
  });
});
