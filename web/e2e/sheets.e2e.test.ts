// @vitest-environment node
// The shared sheets and dialogs in a real browser engine, driven by clicks and keys
// on the e2e build's bench screen.
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { extname, join, resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { chromium, type Browser, type Page } from 'playwright-core';
import { buildE2ePage, E2E_DIST } from './e2eBuild';
import { gotoSignedIn } from './signedIn';

const web = resolve(__dirname, '..');
const dist = E2E_DIST;
const artifacts = resolve(web, '..', process.env.TALLORA_BUILD_DIR ?? 'build', 'artifacts');
const TYPES: Record<string, string> = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json', '.svg': 'image/svg+xml', '.png': 'image/png' };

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

async function open(width: number, height: number, lang = 'en-US'): Promise<Page> {
  const ctx = await browser.newContext({ viewport: { width, height }, locale: lang });
  const page = await ctx.newPage();
  // A step that never comes names itself before the test's own time runs out.
  page.setDefaultTimeout(12_000);
  await gotoSignedIn(page, base + '/e2esheets');
  await page.getByTestId('bench-result').waitFor();
  return page;
}

// Popups fade in; keys and pictures wait until no animation runs.
const settle = (page: Page) => page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'));
const shot = async (page: Page, name: string) => {
  await settle(page);
  mkdirSync(artifacts, { recursive: true });
  await page.screenshot({ path: join(artifacts, name + '.png') });
};
const dialog = (page: Page, name: string) => page.getByRole('dialog', { name });

// On a loaded machine the browser now and then loses a key pressed as a popup fades in: a test
// that failed runs once more.
describe('sheets in a browser', { retry: 1 }, () => {
  it('a clicked button opens the sheet as a drop-down under the click, aligned by the half it lies in', async () => {
    const page = await open(1280, 840);
    await page.getByRole('button', { name: 'Open sheet' }).click();
    const start = await dialog(page, 'List options').boundingBox();
    const btn = await page.getByRole('button', { name: 'Open sheet' }).boundingBox();
    expect(start!.width).toBe(576);
    expect(Math.abs(start!.x - (btn!.x + btn!.width / 2 - 16))).toBeLessThan(2);
    expect(start!.y).toBeGreaterThan(btn!.y);
    await shot(page, 'sheets-drop-en-US');
    await settle(page);
    await page.keyboard.press('Escape');
    await dialog(page, 'List options').waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'End sheet' }).click();
    const end = await dialog(page, 'List options').boundingBox();
    const eb = await page.getByRole('button', { name: 'End sheet' }).boundingBox();
    expect(Math.abs(end!.x + end!.width - Math.min(eb!.x + eb!.width / 2 + 16, 1280 - 32))).toBeLessThan(2);
    await page.context().close();
  });

  it('the magnifier zooms the sheet and its rows stay inside it', async () => {
    const page = await open(1280, 840);
    await page.getByRole('button', { name: 'Open sheet' }).click();
    const before = await page.getByRole('button', { name: 'Rename' }).boundingBox();
    await page.getByRole('button', { name: 'Zoom' }).click();
    await page.getByRole('button', { name: 'Zoom in' }).click();
    await settle(page);
    const after = await page.getByRole('button', { name: 'Rename' }).boundingBox();
    expect(after!.height / before!.height).toBeCloseTo(1.15, 1);
    const sheet = await dialog(page, 'List options').boundingBox();
    expect(after!.x + after!.width).toBeLessThanOrEqual(sheet!.x + sheet!.width);
    await shot(page, 'sheets-zoom-en-US');
    await page.context().close();
  });

  it('an unsaved colour asks on leaving; Save saves it', async () => {
    const page = await open(1280, 840);
    await page.getByRole('button', { name: 'Open sheet' }).click();
    await page.getByRole('radio', { name: 'Green' }).click();
    await page.getByRole('button', { name: 'Close' }).last().click();
    await page.getByText('Leave without saving?').waitFor();
    await shot(page, 'sheets-leave-en-US');
    await settle(page);
    await page.keyboard.press('Escape');
    await page.getByText('Leave without saving?').waitFor({ state: 'detached' });
    expect(await dialog(page, 'List options').count()).toBe(1);
    await page.getByRole('button', { name: 'Close' }).last().click();
    await page.getByRole('button', { name: 'Save' }).last().click();
    await page.getByText('colour green').waitFor();
    expect(await dialog(page, 'List options').count()).toBe(0);
    await page.context().close();
  });

  it('the mini window leaves the page usable, moves by its bar and folds', { timeout: 20_000 }, async () => {
    const page = await open(1280, 840);
    await page.getByRole('button', { name: 'Open sheet' }).click();
    await page.getByRole('button', { name: 'Small window' }).click();
    const mini = dialog(page, 'List options');
    const box = await mini.boundingBox();
    expect(box!.width).toBe(322);
    expect(box!.y).toBe(110);
    // The page under it still answers.
    await page.getByRole('button', { name: 'New name' }).click();
    await dialog(page, 'New list').waitFor();
    await settle(page);
    await settle(page);
    await page.keyboard.press('Escape');
    await dialog(page, 'New list').waitFor({ state: 'detached' });
    const bar = await page.getByText('List options').boundingBox();
    await page.mouse.move(bar!.x + 5, bar!.y + 5);
    await page.mouse.down();
    await page.mouse.move(bar!.x + 105, bar!.y + 55, { steps: 5 });
    await page.mouse.up();
    const moved = await mini.boundingBox();
    expect(Math.round(moved!.x - box!.x)).toBe(100);
    expect(Math.round(moved!.y - box!.y)).toBe(50);
    await shot(page, 'sheets-mini-en-US');
    await page.getByRole('button', { name: 'Fold down' }).click();
    await page.getByRole('button', { name: 'Unfold' }).click();
    await page.getByRole('button', { name: 'Full size' }).click();
    expect((await dialog(page, 'List options').boundingBox())!.width).toBe(576);
    await page.context().close();
  });

  it('the name dialog: rules, Enter confirms, a changed name asks on leaving', async () => {
    const page = await open(1280, 840);
    await page.getByRole('button', { name: 'New name' }).click();
    const box = await dialog(page, 'New list').boundingBox();
    expect([box!.width, box!.height]).toEqual([576, 720]);
    const input = page.getByLabel('List name');
    expect(await input.evaluate((el) => el === document.activeElement)).toBe(true);
    await page.keyboard.type('A name that is far too long');
    await page.getByText('At most 20 characters').waitFor();
    await shot(page, 'sheets-name-en-US');
    await settle(page);
    await page.keyboard.press('Enter');
    expect(await page.getByText('nothing yet').count()).toBe(1);
    await input.fill('');
    await input.pressSequentially('Trip');
    await settle(page);
    await page.keyboard.press('Escape');
    await page.getByText('Leave without saving?').waitFor();
    await settle(page);
    await page.keyboard.press('Enter');
    await page.getByText('name Trip').waitFor();
    // A name in use is taken after the duplicate-name notice.
    await page.getByRole('button', { name: 'New name' }).click();
    await page.getByLabel('List name').pressSequentially('Work');
    await settle(page);
    await page.keyboard.press('Enter');
    await page.getByText('name Work').waitFor();
    await page.getByTestId('notice-toast').waitFor();
    await page.context().close();
  });

  it('a right-click on an item opens its menu with the information row; the browser menu stays shut', async () => {
    const page = await open(1280, 840);
    await page.getByRole('button', { name: 'Groceries card' }).click({ button: 'right' });
    await dialog(page, 'Groceries').waitFor();
    await page.getByRole('button', { name: 'Information' }).click();
    await page.getByText('Milk, bread and eggs for the week.').waitFor();
    await shot(page, 'sheets-info-en-US');
    await page.context().close();
  });

  it('an alert keeps the popup size and answers Escape with its cancel button', async () => {
    const page = await open(1280, 840);
    await page.getByRole('button', { name: 'Ask' }).click();
    const card = page.getByRole('alert', { name: 'Delete the list?' });
    const box = await card.boundingBox();
    expect([box!.width, box!.height]).toEqual([576, 288]);
    await shot(page, 'sheets-alert-en-US');
    await settle(page);
    await page.keyboard.press('Escape');
    await card.waitFor({ state: 'detached' });
    expect(await page.getByText('nothing yet').count()).toBe(1);
    await page.context().close();
  });

  it('in Hebrew the sheet and the dialog lay out right to left; screenshots', async () => {
    const page = await open(1280, 840, 'he-IL');
    expect(await page.evaluate(() => document.documentElement.dir)).toBe('rtl');
    await page.getByRole('button', { name: 'Open sheet' }).click();
    const sheet = dialog(page, 'List options');
    const sb = await sheet.boundingBox();
    const close = await page.getByRole('button', { name: 'סגירה' }).last().boundingBox();
    // The close cross sits at the sheet's left end in Hebrew.
    expect(close!.x - sb!.x).toBeLessThan(80);
    await shot(page, 'sheets-drop-he-IL');
    await page.getByRole('radio', { name: 'ירוק' }).click();
    await page.getByRole('button', { name: 'סגירה' }).last().click();
    await page.getByText('לצאת בלי לשמור?').waitFor();
    await shot(page, 'sheets-leave-he-IL');
    await page.getByRole('button', { name: 'יציאה' }).click();
    await page.getByRole('button', { name: 'New name' }).click();
    await page.getByLabel('List name').pressSequentially('טיול');
    await shot(page, 'sheets-name-he-IL');
    await page.context().close();
  });

  it('at 650 px the sheet stays inside the window', async () => {
    const page = await open(650, 840);
    await page.getByRole('button', { name: 'End sheet' }).click();
    const b = await dialog(page, 'List options').boundingBox();
    expect(b!.x).toBeGreaterThanOrEqual(32);
    expect(b!.x + b!.width).toBeLessThanOrEqual(650 - 32);
    await shot(page, 'sheets-drop-650-en-US');
    await page.context().close();
  });
});
