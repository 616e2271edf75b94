import 'fake-indexeddb/auto';
import { act, cleanup, render } from '@testing-library/react';
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setAccount } from '../../router/account';
import { RecordStore } from '../../store/core';
import { initialState } from '../../store/initial';
import { STATE_KEY, type KeyValueStore } from '../../store/persist';
import { AppStoreProvider } from '../../store/store';
import { UndoStack } from '../../store/undo';
import { parse } from '../../migrate/parse';
import { memoryLedgerStore } from '../ledgerFs';
import type { RecognitionJob } from '../queue';
import { setRecognitionEnv, stopRecognition, textProvider } from '../recognition';
import { createTessEngine, registerOcrEngine, type OcrEngine } from './engine';
import { isPdfJob, RecognitionHost, setPdfHosts, type PdfTextHostLike, type PdfThumbsHostLike } from './RecognitionHost';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
}

// A document of `pages` pages whose first page's text layer holds `chars` non-blank characters.
let doc = { pages: 1, chars: 40 };
const rendered: number[] = [];
const ocred: string[] = [];
function FakeText({ maxPages = 10, onPage, onEnd }: PdfTextHostLike) {
  useEffect(() => {
    const n = Math.min(doc.pages, maxPages);
    for (let i = 0; i < n; i++) onPage?.(i, { it: i === 0 && doc.chars ? [['x'.repeat(doc.chars), 10, 10, 100, 10, 0]] : [] });
    onEnd({ ok: true, pages: n, total: doc.pages });
  }, []);
  return null;
}
function FakeThumbs({ onPage, onEnd }: PdfThumbsHostLike) {
  useEffect(() => {
    for (let i = 0; i < doc.pages; i++) {
      rendered.push(i);
      onPage?.(i, { b64: btoa('page' + i) });
    }
    onEnd({ ok: true, pages: doc.pages });
  }, []);
  return null;
}
let available = true;
const fakeOcr: OcrEngine = {
  id: 'tesseract', scripts: ['hebrew', 'latin'], available: () => available,
  recognize: async (uri) => {
    ocred.push(uri);
    return { lines: ['read ' + atob(uri.split(',')[1] ?? btoa(uri))] };
  },
};

const job = (name: string, mime = ''): RecognitionJob => ({ fileId: 'f', cardId: 'f', uri: 'blob:' + name, name, mime, hash: 'h', addedAt: '2025-01-01', by: 'd', state: 'run', tries: 1, at: '' });

describe('the recognition host', () => {
  let store: RecordStore | null = null;
  beforeEach(async () => {
    setRecognitionEnv({ storeFor: (uid) => memoryLedgerStore('u/' + uid, new Map()), foreground: () => true });
    setPdfHosts({ Text: FakeText, Thumbs: FakeThumbs });
    registerOcrEngine(fakeOcr);
    rendered.length = 0;
    ocred.length = 0;
    available = true;
    const mem = new Mem();
    mem.data.set(STATE_KEY, JSON.stringify(initialState()));
    store = new RecordStore({ storage: mem, parse: (text) => parse(text, { backup: { putIfEmpty() {} } }), undo: new UndoStack(), readDelays: [] });
    setAccount({ uid: 'u1', isAnonymous: true, email: null });
    render(<AppStoreProvider store={store}><RecognitionHost /></AppStoreProvider>);
    await act(async () => { await store!.start(); });
    await act(async () => { await new Promise((r) => setTimeout(r, 0)); });
  });
  // Everything the host started ends inside the test: the tree is unmounted and the engine
  // stopped within act, so no React work or timer outlives the test environment.
  afterEach(async () => {
    await act(async () => {
      cleanup();
      setAccount(undefined);
      await stopRecognition();
      await new Promise((r) => setTimeout(r, 0));
    });
    store?.dispose();
    store = null;
    registerOcrEngine(createTessEngine());
  });

  // The provider's answer waits for the hosts it mounts, so effects are flushed while waiting.
  const read = async (j: RecognitionJob, maxPages = 10) => {
    let out: Awaited<ReturnType<NonNullable<ReturnType<typeof textProvider>>>> | null = null;
    let failed: unknown = null;
    act(() => {
      textProvider()!(j, maxPages).then((d) => (out = d), (e) => (failed = e));
    });
    for (let i = 0; i < 100 && !out && !failed; i++) await act(async () => { await new Promise((r) => setTimeout(r, 5)); });
    if (failed) throw failed;
    return out!;
  };

  it.each([
    [40, true, 'pdf', 0],
    [39, true, 'ocr', 1],
    [39, false, 'none', 0],
  ] as const)('a text layer of %i characters with OCR %s is answered from %s', async (chars, ocr, src, renders) => {
    doc = { pages: 1, chars };
    available = ocr;
    const d = await read(job('a.pdf'));
    expect(d.src).toBe(src);
    expect(rendered.length).toBe(renders);
    if (src === 'ocr') expect(d.pages[0].lines).toEqual(['read page0']);
  });

  it('OCRs only maxPages images of a long scanned PDF and reports its page count', async () => {
    doc = { pages: 10, chars: 0 };
    const d = await read(job('scan.pdf', 'application/pdf'), 3);
    expect(ocred).toHaveLength(3);
    expect(d).toMatchObject({ src: 'ocr', pagesTotal: 10, engine: 'tesseract' });
  });

  it('reads an image through OCR alone', async () => {
    const d = await read(job('photo.JPG'));
    expect(ocred).toEqual(['blob:photo.JPG']);
    expect(d.pages[0].lines).toEqual(['read blob:photo.JPG']);
  });

  it.each([
    ['a.pdf', '', true], ['A.PDF', 'image/png', true], ['x', 'application/pdf', true], ['noext', '', true],
    ['p.jpeg', '', false], ['p.webp', '', false], ['p.heic', '', false], ['scan', 'image/png', false],
  ])('%s (%s) is a PDF: %s', (name, mime, want) => expect(isPdfJob({ name, mime })).toBe(want));
});
