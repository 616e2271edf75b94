// @vitest-environment node
// The development server serves the page as it is built: the page starts
// and draws its frame in headless Chromium.
import { resolve } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { createServer, type ViteDevServer } from 'vite';
import { chromium, type Browser } from 'playwright-core';

let server: ViteDevServer;
let browser: Browser;

beforeAll(async () => {
  server = await createServer({ root: resolve(__dirname, '..'), configFile: resolve(__dirname, '../vite.config.ts'), logLevel: 'error', server: { host: '127.0.0.1', port: 0 } });
  await server.listen();
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args, headless: true });
}, 120_000);

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

it('starts the page without module errors', async () => {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 }, locale: 'en-US' });
  const errors: string[] = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(server.resolvedUrls!.local[0]);
  // A fresh page stands at the sign-in gate.
  await page.getByRole('button', { name: 'Start as guest' }).first().waitFor({ timeout: 60_000 });
  expect(errors).toEqual([]);
  await page.close();
}, 120_000);
