import 'fake-indexeddb/auto';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { docTextOf, linesFromItems } from './docText';
import { memoryLedgerStore } from './ledgerFs';
import { configureRecognition, confirmDoc, FX_PATH, enqueueDoc, onRecognized, recognitionQueue, setRecognitionEnv, setTextProvider, startRecognition, stopRecognition } from './recognition';
import { fixtureBytes, fixtureDocs, pdfTextItems } from './testing/fixtureDocs';
import { getLedger } from './ledger';

const shards = new Map<string, string>();
setRecognitionEnv({ storeFor: (uid) => memoryLedgerStore('u/' + uid, shards), foreground: () => true, providerWaitMs: 50 });

const job = (fileId: string, name: string) => ({ fileId, cardId: fileId, uri: 'blob:' + name, name, mime: 'application/pdf', hash: 'h_' + fileId, addedAt: '2025-06-01T00:00:00.000Z', target: 'il' });

async function idle() {
  for (let i = 0; i < 400; i++) {
    const q = recognitionQueue();
    if (q && !q.pending().length) return;
    await new Promise((r) => setTimeout(r, 5));
  }
  throw new Error('queue still busy');
}

afterEach(async () => {
  await stopRecognition();
  setTextProvider(null);
  shards.clear();
});

describe('the recognition engine', () => {
  it('reads queued documents through the text provider, stores a statement read twice once, and learns from a confirmation', async () => {
    const texts = new Map<string, Awaited<ReturnType<typeof pdfTextItems>>>();
    for (const d of fixtureDocs().filter((x) => x.country === 'IL')) texts.set('blob:' + d.pdf, await pdfTextItems(fixtureBytes(d.pdf)));
    configureRecognition({ cores: () => [{ coreId: 'il', year: '2025', mode: 'business', period: 'bi', currency: 'ILS', country: 'IL' }], country: () => 'IL' });
    const asked: string[] = [];
    setTextProvider(async (j, maxPages) => {
      asked.push(`${j.name}:${maxPages}`);
      const items = texts.get(j.uri)!;
      return docTextOf(items.slice(0, maxPages).map(linesFromItems), 'pdf', undefined, items.length);
    });
    const seen: string[] = [];
    onRecognized((r) => seen.push(`${r.doc.fileId}:${r.doc.kind}`));
    await startRecognition('dev1', 'user1');
    expect(await enqueueDoc(job('inv', 'il-invoice.pdf'))).toBe(true);
    expect(await enqueueDoc(job('st1', 'il-bank.pdf'))).toBe(true);
    expect(await enqueueDoc(job('st2', 'il-bank.pdf'))).toBe(true);
    await idle();
    expect(asked).toEqual(['il-invoice.pdf:10', 'il-bank.pdf:10', 'il-bank.pdf:10']);
    expect(seen).toEqual(['inv:invoice', 'st1:bank', 'st2:bank']);
    const v = getLedger();
    expect(v.docs.inv).toMatchObject({ kind: 'invoice', total: 1180, vat: 180, coreId: 'il', textSrc: 'pdf' });
    const lines = Object.values(v.tx).filter((t) => !t.deletedAt);
    expect(lines).toHaveLength(5);
    expect(lines.every((t) => t.fileId === 'st1' && (t.also as string[]).includes('st2'))).toBe(true);
    expect(String((v.texts.inv as { text?: string }).text)).toContain('חשבונית מס');
    expect(await confirmDoc('inv', { classId: 'biz.exp.software' }, '2025-06-02T00:00:00.000Z')).toBe(true);
    const after = getLedger();
    expect(after.docs.inv).toMatchObject({ sure: true, conf: 1, manual: true, classId: 'biz.exp.software' });
    expect(Object.values(after.learn).some((l) => (l as { classId?: string }).classId === 'biz.exp.software')).toBe(true);
  }, 30_000);

  it('marks a document that cannot be read and goes on; without a text provider jobs fail with noHost', async () => {
    configureRecognition({ cores: () => [], country: () => 'IL' });
    await startRecognition('dev1', 'user2');
    await enqueueDoc(job('a', 'a.pdf'));
    await idle();
    expect(recognitionQueue()!.list()[0]).toMatchObject({ fileId: 'a', state: 'fail', tries: 3, err: 'noHost' });
    setTextProvider(async (j) => {
      if (j.fileId === 'b') throw new Error('text:broken');
      return docTextOf([['Widgets LLC', 'Invoice # 12', 'Date: 04/15/2025', 'Total due $10.00']], 'pdf');
    });
    await enqueueDoc(job('b', 'b.pdf'));
    await enqueueDoc(job('c', 'c.pdf'));
    await idle();
    expect(recognitionQueue()!.list().map((j) => [j.fileId, j.state, j.err ?? null])).toEqual([['a', 'fail', 'noHost'], ['b', 'fail', 'text:broken'], ['c', 'done', null]]);
    expect(getLedger().docs.c).toMatchObject({ kind: 'invoice', total: 10 });
  });

  it('gives a job cut short by stopping back to the queue, and the next start reads it', async () => {
    configureRecognition({ cores: () => [], country: () => 'IL' });
    let release: (() => void) | null = null;
    setTextProvider(() => new Promise((resolve) => { release = () => resolve(docTextOf([['x']], 'pdf')); }));
    await startRecognition('dev1', 'user3');
    await enqueueDoc(job('a', 'a.pdf'));
    for (let i = 0; i < 50 && !release; i++) await new Promise((r) => setTimeout(r, 5));
    await stopRecognition();
    release!();
    setTextProvider(async () => docTextOf([['Widgets LLC', 'Invoice # 12', 'Total due $10.00']], 'pdf'));
    await startRecognition('dev1', 'user3');
    await idle();
    expect(recognitionQueue()!.list()).toMatchObject([{ fileId: 'a', state: 'done', tries: 1 }]);
  });

  it('converts a foreign document at the central bank\'s rate of its day and keeps the rate for later', async () => {
    const boi = readFileSync(join(__dirname, 'testdata/rates/boi-usd.csv'), 'utf8');
    const asked: string[] = [];
    vi.stubGlobal('fetch', vi.fn(async (url: string) => {
      asked.push(url);
      return url.includes('RER_USD_ILS') ? new Response(boi) : new Response('', { status: 404 });
    }));
    try {
      configureRecognition({ cores: () => [{ coreId: 'il', year: '2025', mode: 'business', currency: 'ILS', country: 'IL' }], country: () => 'IL' });
      setTextProvider(async () => docTextOf([['Widgets LLC', 'EIN 12-3456789', 'INVOICE', 'Invoice # 7781', 'Date: 05/03/2025', 'Total due $100.00']], 'pdf'));
      await startRecognition('dev1', 'user4');
      await enqueueDoc({ ...job('usd', 'usd.pdf'), target: 'il' });
      await idle();
      for (let i = 0; i < 100 && getLedger().docs.usd?.totalLocal === undefined; i++) await new Promise((r) => setTimeout(r, 5));
      expect(getLedger().docs.usd).toMatchObject({ currency: 'USD', total: 100, totalLocal: 361.2, fx: { rate: 3.612, at: '2025-05-02', src: 'cb' } });
      expect(asked).toHaveLength(1);
      expect(asked[0]).toContain('RER_USD_ILS?startperiod=2025-04-23&endperiod=2025-05-03');
      const stored = JSON.parse(shards.get('u/user4/' + FX_PATH) ?? '{}');
      expect(stored).toEqual({ 'USD>ILS@2025-05-03': 3.612 });
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('reads again, at the next start, a document this device read with an older recognition', async () => {
    configureRecognition({ cores: () => [], country: () => 'IL' });
    const reads: string[] = [];
    setTextProvider(async (j) => {
      reads.push(j.fileId);
      return docTextOf([['Widgets LLC', 'Invoice # 12', 'Total due $10.00']], 'pdf');
    });
    await startRecognition('dev1', 'user5');
    await enqueueDoc(job('old', 'old.pdf'));
    await enqueueDoc(job('sure', 'sure.pdf'));
    await idle();
    const db = (await import('./ledger')).ledgerDb()!;
    db.putDoc({ fileId: 'old', rv: 6 });
    db.putDoc({ fileId: 'sure', rv: 6, confirmedAt: '2025-06-02T00:00:00Z' });
    await db.flush();
    await stopRecognition();
    await startRecognition('dev1', 'user5');
    await idle();
    expect(reads).toEqual(['old', 'sure', 'old']);
    expect(getLedger().docs.old.rv).toBe(7);
  });
});
