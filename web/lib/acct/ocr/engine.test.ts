import { afterEach, describe, expect, it, vi } from 'vitest';
import { createTessEngine, createTessRunner, itemsFromTess, ocrImage, ocrAvailable, registerOcrEngine, scriptsFor, tessLangs, TessError, type Script, type TessDriver } from './engine';

describe('languages', () => {
  it.each([
    [['hebrew', 'arabic', 'cyrillic', 'latin'], ['heb', 'ara', 'eng']],
    [['latin'], ['eng']],
    [['chinese', 'latin'], ['eng']],
    [['cyrillic'], ['rus']],
  ] as [Script[], string[]][])('%j', (scripts, codes) => expect(tessLangs(scripts)).toEqual(codes));

  it.each([
    ['IL', 'en', ['hebrew', 'latin']],
    ['GB', 'ru', ['cyrillic', 'latin']],
    ['US', 'ja-JP', ['japanese', 'latin']],
    [null, 'es', ['latin']],
  ])('scripts for %s %s', (country, lang, want) => expect(scriptsFor(country, lang)).toEqual(want));
});

describe('itemsFromTess', () => {
  it('drops unsure words, removes direction marks, mends the Hebrew VAT word and shares the line height', () => {
    const page = { W: 100, H: 100, lines: [[10, 20, 90, 40, [['\u200eTotal', 10, 22, 40, 38, 95], ['x', 45, 22, 50, 38, 19], ['n"yn', 55, 25, 70, 36, 20], ['', 1, 1, 2, 2, 99]]], 'junk'] };
    expect(itemsFromTess(page, 20, true)).toEqual([
      ['Total', 10, 20, 30, 20, 0],
      ['מע"מ', 55, 20, 15, 20, 1],
    ]);
    expect(itemsFromTess(page, 20, false).map((i) => i[0])).toEqual(['Total', 'n"yn']);
  });
});

describe('the runner', () => {
  afterEach(() => vi.useRealTimers());
  const page = { W: 1, H: 1, lines: [] };

  it('runs jobs strictly in order and breaks after three failures, an unreadable image not counting', async () => {
    const order: string[] = [];
    const fail = (code: string) => Object.assign(new Error(code), { code });
    const results = ['ok', 'image', 'bad', 'bad', 'bad', 'ok'];
    const driver: TessDriver = {
      recognize: async (job) => {
        order.push(job.uri);
        await new Promise((r) => setTimeout(r, job.uri === 'a' ? 20 : 1));
        const r = results.shift();
        if (r === 'ok') return page;
        throw fail(r!);
      },
      stop: vi.fn(),
    };
    const runner = createTessRunner({ idleMs: 5 });
    runner.setDriver(driver);
    const job = (uri: string) => runner.run({ uri, langs: ['eng'], maxSide: 2000 });
    const all = await Promise.allSettled(['a', 'b', 'c', 'd', 'e', 'f'].map(job));
    expect(order).toEqual(['a', 'b', 'c', 'd', 'e']);
    expect(all.map((r) => (r.status === 'fulfilled' ? r.value && 'page' : (r.reason as TessError).code))).toEqual(['page', 'image', 'bad', 'bad', 'bad', null]);
    expect(runner.isBroken()).toBe(true);
    expect(runner.ready()).toBe(false);
  });

  it('times a job out and stops an idle driver', async () => {
    vi.useFakeTimers();
    const stop = vi.fn();
    const runner = createTessRunner({ jobMs: 1000, idleMs: 60_000 });
    runner.setDriver({ recognize: () => new Promise(() => {}), stop });
    const p = runner.run({ uri: 'x', langs: ['eng'], maxSide: 2000 });
    const seen = p.catch((e) => e.code);
    await vi.advanceTimersByTimeAsync(1000);
    expect(await seen).toBe('timeout');
    expect(stop).toHaveBeenCalledTimes(1);
    const ok = createTessRunner({ idleMs: 60_000 });
    const stop2 = vi.fn();
    ok.setDriver({ recognize: async () => page, stop: stop2 });
    await ok.run({ uri: 'y', langs: ['eng'], maxSide: 2000 });
    await vi.advanceTimersByTimeAsync(59_999);
    expect(stop2).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(stop2).toHaveBeenCalledTimes(1);
  });

  it('reads through the registry, partial when the engine lacks the wanted script', async () => {
    const runner = createTessRunner();
    runner.setDriver({ recognize: async () => ({ W: 10, H: 10, lines: [[0, 0, 50, 10, [['Hello', 0, 0, 20, 10, 90], ['world', 25, 0, 50, 10, 90]]]] }), stop: () => {} });
    registerOcrEngine(createTessEngine(runner));
    expect(ocrAvailable()).toBe(true);
    expect(await ocrImage('blob:x', ['latin'])).toEqual({ lines: ['Hello world'], engine: 'tesseract', partial: false });
    expect(await ocrImage('blob:x', ['chinese', 'latin'])).toMatchObject({ engine: 'tesseract', partial: true });
    registerOcrEngine(createTessEngine());
  });
});
