import 'fake-indexeddb/auto';
import { afterEach, describe, expect, it } from 'vitest';
import { docTextOf, linesFromItems } from './docText';
import { memoryLedgerStore } from './ledgerFs';
import { configureRecognition, confirmDoc, enqueueDoc, onRecognized, recognitionQueue, setRecognitionEnv, setTextProvider, startRecognition, stopRecognition } from './recognition';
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
  });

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
});
