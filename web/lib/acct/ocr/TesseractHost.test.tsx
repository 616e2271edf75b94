import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setTessAssetLoader } from './assets';
import { createTessRunner, type TessRunner } from './engine';
import { forgetOcrPage, TesseractHost } from './TesseractHost';

const FAKE = 'https://ocr.example.invalid/';
let html = `<html>${FAKE}</html>`;
let coreSize = 20_000;

beforeEach(() => {
  setTessAssetLoader(async () => ({ assets: { html: 'app:/ocr.html', core: 'app:/core.gz', 'lang:eng': 'app:/eng.gz', 'lang:heb': 'app:/heb.gz' }, fake: FAKE }));
  vi.stubGlobal('fetch', vi.fn(async (url: string) => {
    if (url === 'app:/ocr.html') return new Response(html);
    if (url === 'app:/core.gz') return new Response(new Uint8Array(coreSize));
    if (url.endsWith('.gz')) return new Response(new Uint8Array(12_000));
    if (url === 'blob:img') return new Response(new Uint8Array([1, 2, 3]));
    return new Response('', { status: 404 });
  }));
});
afterEach(() => {
  cleanup();
  forgetOcrPage();
  vi.unstubAllGlobals();
  setTessAssetLoader(null);
  html = `<html>${FAKE}</html>`;
  coreSize = 20_000;
});

const frame = () => document.querySelector('iframe[title="ocr"]') as HTMLIFrameElement | null;
const flush = () => act(async () => { for (let i = 0; i < 5; i++) await new Promise((r) => setTimeout(r, 0)); });

/** Mounts the host and records what it posts to the frame. */
async function mount(runner: TessRunner) {
  const posted: Record<string, unknown>[] = [];
  const view = render(<TesseractHost runner={runner} />);
  const fromFrame = (msg: Record<string, unknown>) => act(() => {
    window.dispatchEvent(new MessageEvent('message', { data: { tloOut: msg }, source: frame()!.contentWindow }));
  });
  const watch = async () => {
    for (let i = 0; i < 20 && !frame(); i++) await flush();
    const w = frame()!.contentWindow!;
    w.postMessage = ((m: Record<string, unknown>) => posted.push(m)) as never;
  };
  return { posted, view, fromFrame, watch };
}

describe('the OCR frame host', () => {
  it('loads the page, hands over the engine and trained data once per frame, then each image, and routes results by id', async () => {
    const runner = createTessRunner();
    const h = await mount(runner);
    const first = runner.run({ uri: 'blob:img', langs: ['heb', 'eng'], maxSide: 2000 });
    await h.watch();
    h.fromFrame({ type: 'ready', caps: { ok: true } });
    await flush();
    expect(h.posted.map((m) => [m.tlo, m.name ?? m.langs])).toEqual([['put', 'core'], ['put', 'lang:heb'], ['put', 'lang:eng'], ['put', 'img'], ['run', 'heb+eng']]);
    const id = h.posted.at(-1)!.id;
    expect(h.posted.at(-1)).toMatchObject({ maxSide: 2000 });
    h.fromFrame({ type: 'result', id, W: 10, H: 20, lines: [[0, 0, 1, 1, [['a', 0, 0, 1, 1, 90]]]] });
    expect(await first).toEqual({ W: 10, H: 20, lines: [[0, 0, 1, 1, [['a', 0, 0, 1, 1, 90]]]] });
    h.posted.length = 0;
    const second = runner.run({ uri: 'blob:img', langs: ['eng'], maxSide: 2000 });
    await flush();
    expect(h.posted.map((m) => [m.tlo, m.name ?? m.langs])).toEqual([['put', 'img'], ['run', 'eng']]);
    h.fromFrame({ type: 'error', id: h.posted.at(-1)!.id, code: 'image', fatal: false });
    await expect(second).rejects.toMatchObject({ code: 'image' });
    expect(runner.ready()).toBe(true);
    h.view.unmount();
  });

  it.each([
    ['a page without its fake address', () => { html = '<html>other</html>'; }, 'html', false],
    ['a web view without the capabilities', () => {}, 'caps', true],
    ['an engine file too small to be one', () => { coreSize = 100; }, 'asset', true],
  ])('%s breaks the engine at once', async (_n, setup, code, framed) => {
    setup();
    const runner = createTessRunner();
    const h = await mount(runner);
    const job = runner.run({ uri: 'blob:img', langs: ['eng'], maxSide: 2000 });
    const seen = job.catch((e) => e.code);
    if (framed || code === 'asset') {
      await h.watch();
      h.fromFrame({ type: 'ready', caps: { ok: code !== 'caps' } });
    }
    await flush();
    expect(await seen).toBe(code);
    expect(runner.isBroken()).toBe(true);
    h.view.unmount();
  });

  it('removes the frame after the idle time and loads the engine into a new one for the next job', async () => {
    const runner = createTessRunner({ idleMs: 20 });
    const h = await mount(runner);
    const job = () => runner.run({ uri: 'blob:img', langs: ['eng'], maxSide: 2000 });
    const answer = async () => {
      await h.watch();
      h.fromFrame({ type: 'ready', caps: { ok: true } });
      await flush();
      h.fromFrame({ type: 'result', id: h.posted.at(-1)!.id, W: 1, H: 1, lines: [] });
    };
    const one = job();
    await answer();
    await one;
    await act(async () => { await new Promise((r) => setTimeout(r, 40)); });
    expect(frame()).toBeNull();
    h.posted.length = 0;
    const two = job();
    await answer();
    await two;
    expect(h.posted.filter((m) => m.name === 'core')).toHaveLength(1);
    h.view.unmount();
  });
});
