import { IDBFactory } from 'fake-indexeddb';
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  closeLedger, coreOfPath, createLedgerDb, docsOf, getLedger, initLedger, isShardPath, ledgerDb, ledgerOwner,
  newer, parseShard, shardPath, type LedgerColl, type LedgerTransport,
} from './ledger';
import { deviceLedgerStore, isSafeLedgerPath, ledgerNs, memoryLedgerStore, wipeAcctDevice, type LedgerStore } from './ledgerFs';

const mem = () => memoryLedgerStore('u/t', new Map());
const clock = (start = Date.UTC(2026, 2, 1)) => {
  let t = start;
  const f = () => t;
  f.set = (v: number) => (t = v);
  f.tick = (ms = 1) => (t += ms);
  return f;
};

function memTransport(files = new Map<string, string>()): LedgerTransport & { files: Map<string, string> } {
  return {
    files,
    list: async () => [...files.keys()],
    get: async (p) => files.get(p) ?? null,
    put: async (p, text) => void files.set(p, text),
  };
}

/** A store whose operations fail while the switch is on. */
function flaky(inner: LedgerStore = mem()) {
  const s = { failRead: false, failWrite: false, failList: false };
  const store: LedgerStore = {
    list: () => (s.failList ? Promise.reject(new Error('list down')) : inner.list()),
    read: (p) => (s.failRead ? Promise.reject(new Error('read down')) : inner.read(p)),
    write: (p, t) => (s.failWrite ? Promise.reject(new Error('write down')) : inner.write(p, t)),
  };
  return { store, inner, s };
}

afterEach(async () => {
  vi.useRealTimers();
  await closeLedger();
});

describe('shard paths and namespaces', () => {
  it.each<[LedgerColl, Record<string, unknown>, string]>([
    ['docs', { fileId: 'f', coreId: 'c1', issuedAt: '2026-03-14', addedAt: '2026-05-01T00:00:00Z' }, 'c1/docs-2026-03.json'],
    ['docs', { fileId: 'f', coreId: 'c1', addedAt: '2026-05-01T10:00:00Z' }, 'c1/docs-2026-05.json'],
    ['docs', { fileId: 'f', coreId: 'c1', issuedAt: '14/03/2026' }, 'c1/nodate-docs.json'],
    ['docs', { fileId: 'f' }, '_/nodate-docs.json'],
    ['docs', { fileId: 'f', coreId: '_out', addedAt: '2026-01-09' }, '_out/docs-2026-01.json'],
    ['tx', { id: 'f#1', coreId: 'c1', at: '2026-12-31' }, 'c1/tx-2026-12.json'],
    ['tx', { id: 'f#1', coreId: 'c1' }, 'c1/nodate-tx.json'],
    ['profiles', { coreId: 'c1' }, 'c1/profile.json'],
    ['learn', { id: 'l', at: '2027-01-02T00:00:00Z' }, 'learn-2027.json'],
    ['learn', { id: 'l' }, 'learn-0000.json'],
    ['texts', { fileId: 'Abc', coreId: 'c1' }, 'c1/text-a.json'],
    ['texts', { fileId: '#x', coreId: 'c1' }, 'c1/text-_.json'],
    ['docs', { fileId: 'f', coreId: '../etc', addedAt: '2026-01-09' }, '___etc/docs-2026-01.json'],
  ])('%s %j lives in %s', (coll, rec, path) => {
    expect(shardPath(coll, rec)).toBe(path);
    expect(isShardPath(path)).toBe(true);
  });

  it.each([
    ['c1/docs-2026-03.json', true, 'c1'],
    ['learn-2026.json', true, undefined],
    ['profile.json', true, undefined],
    ['c1/docs-2026-03 (1).json', false, undefined],
    ['c1/text-ab.json', false, undefined],
    ['c1/learn-26.json', false, undefined],
    ['a/b/docs-2026-03.json', false, undefined],
    ['local/queue.json', false, undefined],
    ['c1/nodate-tx.json', true, 'c1'],
  ])('%s is a shard path: %s', (path, ok, core) => {
    expect(isShardPath(path)).toBe(ok);
    if (ok) expect(coreOfPath(path)).toBe(core);
  });

  it.each([
    ['ana.lee@example.com', 'u/ana_lee_example_com'],
    ['', 'u/_'],
    ['a/../b', 'u/a____b'],
    ['x'.repeat(200), 'u/' + 'x'.repeat(128)],
  ])('user %j has namespace %s', (uid, ns) => expect(ledgerNs(uid)).toBe(ns));

  it.each([
    ['c1/docs-2026-03.json', true],
    ['../x.json', false],
    ['c1//x.json', false],
    ['./x.json', false],
    ['c1/x y.json', false],
    ['', false],
  ])('store path %j is safe: %s', (p, ok) => expect(isSafeLedgerPath(p)).toBe(ok));
});

describe('which record wins', () => {
  const r = (updatedAt: string, by: string, extra: object = {}) => ({ updatedAt, by, ...extra });
  it.each([
    ['a later stamp', r('2026-01-02', 'a'), r('2026-01-01', 'z'), true],
    ['an earlier stamp', r('2026-01-01', 'z'), r('2026-01-02', 'a'), false],
    ['the same time, larger device', r('2026-01-01', 'b'), r('2026-01-01', 'a'), true],
    ['the same time and device, larger text', r('2026-01-01', 'a', { x: 2 }), r('2026-01-01', 'a', { x: 1 }), true],
    ['against nothing', r('2026-01-01', 'a'), undefined, true],
  ])('%s', (_n, a, b, wins) => expect(newer(a, b)).toBe(wins));
});

describe('the ledger database', () => {
  it('a document whose date moves to another month leaves a moved stub and shows once', async () => {
    const store = mem();
    const db = createLedgerDb(store, 'dev1', clock());
    await db.load();
    db.putDoc({ fileId: 'f1', coreId: 'c1', issuedAt: '2026-03-20', total: 10 });
    db.putDoc({ fileId: 'f1', issuedAt: '2026-04-02' });
    expect(docsOf(db.get(), 'c1')).toEqual([expect.objectContaining({ fileId: 'f1', total: 10, issuedAt: '2026-04-02', kind: 'other' })]);
    await db.flush();
    const march = parseShard(await store.read('c1/docs-2026-03.json'), 'docs')!;
    expect(march.f1).toEqual({ updatedAt: expect.any(String), by: 'dev1', movedTo: 'c1/docs-2026-04.json' });
    const again = createLedgerDb(store, 'dev2', clock());
    await again.load();
    expect(Object.keys(again.get().docs)).toEqual(['f1']);
    expect(again.get().docs.f1.issuedAt).toBe('2026-04-02');
  });

  it('stamps always move forward, past the clock and past the stored time', async () => {
    const now = clock(Date.UTC(2026, 0, 1));
    const db = createLedgerDb(mem(), 'd', now);
    db.putTx({ id: 't1', at: '2026-01-01' });
    const a = db.get().tx.t1.updatedAt!;
    db.putTx({ id: 't1', amount: -5 });
    const b = db.get().tx.t1.updatedAt!;
    expect(b > a).toBe(true);
    db.mergeShardText('_/tx-2026-01.json', JSON.stringify({ v: 1, coll: 'tx', items: { t1: { id: 't1', at: '2026-01-01', updatedAt: '2030-01-01T00:00:00.000Z', by: 'other' } } }));
    db.putTx({ id: 't1', amount: -6 });
    expect(db.get().tx.t1).toMatchObject({ amount: -6, by: 'd', updatedAt: '2030-01-01T00:00:00.001Z' });
  });

  it('keeps the limits: five banks in a profile, 200,000 characters of text, kind "other" for a new document', () => {
    const db = createLedgerDb(mem(), 'd', clock());
    db.putProfile({ coreId: 'c', banks: [1, 2, 3, 4, 5, 6, 7] });
    db.putText({ fileId: 'f', coreId: 'c', text: 'x'.repeat(200_010) });
    db.putDoc({ fileId: 'g', coreId: 'c', kind: 'invoice' });
    db.putDoc({ fileId: 'h', coreId: 'c' });
    const v = db.get();
    expect(v.profiles.c.banks).toHaveLength(5);
    expect(v.texts.f.text).toHaveLength(200_000);
    expect(v.docs.g.kind).toBe('invoice');
    expect(v.docs.h.kind).toBe('other');
    expect(() => db.putDoc({ fileId: '' })).toThrow(/fileId/);
  });

  it('removing a document deletes its statement lines and unlinks matched ones, in one change', () => {
    const db = createLedgerDb(mem(), 'd', clock());
    db.putDoc({ fileId: 'st', coreId: 'c', kind: 'bank' });
    db.putDoc({ fileId: 'inv', coreId: 'c', kind: 'invoice' });
    db.putTx({ id: 'st#1', coreId: 'c', fileId: 'st', at: '2026-03-01', docId: 'inv', matchedAt: '2026-03-05' });
    db.putTx({ id: 'other#1', coreId: 'c', fileId: 'other', at: '2026-03-01', docId: 'st', matchedAt: '2026-03-05' });
    const seen = vi.fn();
    db.subscribe(seen);
    db.removeDoc('st');
    expect(seen).toHaveBeenCalledTimes(1);
    const v = db.get();
    expect(Object.keys(v.docs)).toEqual(['inv']);
    expect(Object.keys(v.tx)).toEqual(['other#1']);
    expect(v.tx['other#1'].docId).toBeUndefined();
    expect(v.tx['other#1'].matchedAt).toBeUndefined();
  });

  it('a batch tells the listeners once and starts one flush', async () => {
    vi.useFakeTimers();
    const store = mem();
    const db = createLedgerDb(store, 'd', clock(), { autoFlushMs: 400 });
    const seen = vi.fn();
    db.subscribe(seen);
    db.batch(() => {
      db.putDoc({ fileId: 'a', coreId: 'c' });
      db.batch(() => db.putDoc({ fileId: 'b', coreId: 'c' }));
      expect(seen).not.toHaveBeenCalled();
    });
    expect(seen).toHaveBeenCalledTimes(1);
    expect(db.dirtyCount).toBe(1);
    await vi.advanceTimersByTimeAsync(399);
    expect(await store.list()).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(await store.list()).toEqual(['c/nodate-docs.json']);
    expect(db.dirtyCount).toBe(0);
  });

  it('a flush merges what another tab wrote to the same shard', async () => {
    const store = mem();
    const a = createLedgerDb(store, 'a', clock());
    const b = createLedgerDb(store, 'b', clock());
    await a.load();
    await b.load();
    a.putDoc({ fileId: 'x', coreId: 'c' });
    await a.flush();
    b.putDoc({ fileId: 'y', coreId: 'c' });
    await b.flush();
    expect(Object.keys(parseShard(await store.read('c/nodate-docs.json'))!).sort()).toEqual(['x', 'y']);
    expect(Object.keys(b.get().docs).sort()).toEqual(['x', 'y']);
  });

  it('close flushes, then every operation does nothing', async () => {
    const store = mem();
    const db = createLedgerDb(store, 'd', clock());
    db.putDoc({ fileId: 'x', coreId: 'c' });
    await db.close();
    expect(parseShard(await store.read('c/nodate-docs.json'))!.x).toBeTruthy();
    db.putDoc({ fileId: 'y', coreId: 'c' });
    expect(db.closed).toBe(true);
    expect(db.get().docs.y).toBeUndefined();
    expect(await db.sync(memTransport())).toEqual({ pulled: 0, pushed: 0, skipped: 0 });
  });
});

describe('storage failures lose nothing', () => {
  it('a failed write keeps the shards dirty, the timer starts again, and the next flush writes them', async () => {
    vi.useFakeTimers();
    const { store, inner, s } = flaky();
    const db = createLedgerDb(store, 'd', clock(), { autoFlushMs: 400 });
    await db.load();
    db.putDoc({ fileId: 'a', coreId: 'c', issuedAt: '2026-03-01' });
    db.putDoc({ fileId: 'b', coreId: 'c', issuedAt: '2026-04-01' });
    s.failWrite = true;
    await expect(db.flush()).rejects.toThrow('write down');
    expect(db.dirtyCount).toBe(2);
    expect(Object.keys(db.get().docs)).toEqual(['a', 'b']);
    s.failWrite = false;
    await vi.advanceTimersByTimeAsync(400);
    expect(db.dirtyCount).toBe(0);
    expect((await inner.list()).sort()).toEqual(['c/docs-2026-03.json', 'c/docs-2026-04.json']);
  });

  it('a shard that cannot be read before its first write is not overwritten', async () => {
    const { store, inner, s } = flaky();
    const other = createLedgerDb(inner, 'o', clock());
    other.putDoc({ fileId: 'kept', coreId: 'c' });
    await other.flush();
    s.failList = true;
    const db = createLedgerDb(store, 'd', clock());
    await db.load();
    expect(db.ready).toBe(true);
    db.putDoc({ fileId: 'new', coreId: 'c' });
    s.failRead = true;
    await expect(db.flush()).rejects.toThrow('read down');
    expect(Object.keys(parseShard(await inner.read('c/nodate-docs.json'))!)).toEqual(['kept']);
    s.failRead = false;
    await db.flush();
    expect(Object.keys(parseShard(await inner.read('c/nodate-docs.json'))!).sort()).toEqual(['kept', 'new']);
  });
});

describe('sync between devices', () => {
  async function device(id: string, now: ReturnType<typeof clock>) {
    const db = createLedgerDb(mem(), id, now);
    await db.load();
    return db;
  }

  it('edits of the same document at the same millisecond go to the larger device id on both', async () => {
    const now = clock();
    const a = await device('dev-a', now);
    const b = await device('dev-b', now);
    a.putDoc({ fileId: 'f', coreId: 'c', total: 1 });
    b.putDoc({ fileId: 'f', coreId: 'c', total: 2 });
    const cloud = memTransport();
    expect(await a.sync(cloud)).toEqual({ pulled: 0, pushed: 1, skipped: 0 });
    expect(await b.sync(cloud)).toEqual({ pulled: 0, pushed: 1, skipped: 0 });
    expect(await a.sync(cloud)).toEqual({ pulled: 1, pushed: 0, skipped: 0 });
    expect(a.get().docs.f.total).toBe(2);
    expect(b.get().docs.f.total).toBe(2);
    expect(await a.sync(cloud)).toEqual({ pulled: 0, pushed: 0, skipped: 0 });
  });

  it('a deletion wins over an older edit from another device; different records both survive', async () => {
    const now = clock();
    const a = await device('a', now);
    const b = await device('b', now);
    const cloud = memTransport();
    a.putDoc({ fileId: 'f', coreId: 'c', total: 1 });
    a.putDoc({ fileId: 'g', coreId: 'c' });
    await a.sync(cloud);
    await b.sync(cloud);
    now.tick(10);
    b.putDoc({ fileId: 'f', total: 5 });
    now.tick(10);
    a.removeDoc('f');
    b.putDoc({ fileId: 'h', coreId: 'c' });
    await b.sync(cloud);
    await a.sync(cloud);
    await b.sync(cloud);
    for (const db of [a, b]) expect(Object.keys(db.get().docs).sort()).toEqual(['g', 'h']);
  });

  it('a moved document shows once on the other device after a sync', async () => {
    const now = clock();
    const a = await device('a', now);
    const b = await device('b', now);
    const cloud = memTransport();
    a.putDoc({ fileId: 'f', coreId: 'c', issuedAt: '2026-03-03' });
    await a.sync(cloud);
    await b.sync(cloud);
    a.putDoc({ fileId: 'f', issuedAt: '2026-04-04' });
    await a.sync(cloud);
    await b.sync(cloud);
    expect(docsOf(b.get())).toEqual([expect.objectContaining({ fileId: 'f', issuedAt: '2026-04-04' })]);
  });

  it('skips unreadable shards and cores outside the given set, leaving the remote file alone', async () => {
    const now = clock();
    const a = await device('a', now);
    a.putDoc({ fileId: 'x', coreId: 'c1' });
    a.putDoc({ fileId: 'y', coreId: 'c2' });
    a.putLearn({ id: 'l1', at: '2026-02-02' });
    const cloud = memTransport(new Map([
      ['c1/docs-2026-03.json', '{not json'],
      ['c1/tx-2026-03.json', JSON.stringify({ v: 2, coll: 'tx', items: {} })],
      ['c1/docs-2026-03 (1).json', '{}'],
    ]));
    const r = await a.sync(cloud, { cores: ['c1'] });
    expect(r).toEqual({ pulled: 0, pushed: 2, skipped: 3 });
    expect(cloud.files.get('c1/docs-2026-03.json')).toBe('{not json');
    expect([...cloud.files.keys()].sort()).toEqual(['c1/docs-2026-03 (1).json', 'c1/docs-2026-03.json', 'c1/nodate-docs.json', 'c1/tx-2026-03.json', 'learn-2026.json']);
  });

  it('a failing transport listing fails the sync but still tells the listeners', async () => {
    const a = await device('a', clock());
    const seen = vi.fn();
    a.subscribe(seen);
    await expect(a.sync({ list: () => Promise.reject(new Error('cloud list failed')), get: async () => null, put: async () => {} })).rejects.toThrow('cloud list failed');
    expect(seen).toHaveBeenCalled();
  });
});

describe('the device store', () => {
  it('keeps shards per user in the indexed database and refuses unsafe paths', async () => {
    const f = new IDBFactory();
    const ana = deviceLedgerStore('ana@x.org', f);
    const bob = deviceLedgerStore('bob', f);
    await ana.write('c/docs-2026-01.json', 'A');
    await bob.write('c/docs-2026-01.json', 'B');
    await expect(ana.write('../bob/c/docs-2026-01.json', 'evil')).rejects.toThrow('bad path');
    expect(await ana.list()).toEqual(['c/docs-2026-01.json']);
    expect(await deviceLedgerStore('ana@x.org', f).read('c/docs-2026-01.json')).toBe('A');
    await wipeAcctDevice('ana@x.org', f);
    expect(await ana.list()).toEqual([]);
    expect(await bob.read('c/docs-2026-01.json')).toBe('B');
  });

  it('an indexed database that cannot open leaves the ledger usable with its changes kept', async () => {
    const broken = { open: () => { throw new Error('no database'); } } as unknown as IDBFactory;
    const db = createLedgerDb(deviceLedgerStore('u1', broken), 'd', clock());
    await db.load();
    expect(db.ready).toBe(true);
    db.putDoc({ fileId: 'f', coreId: 'c' });
    await expect(db.flush()).rejects.toThrow('no database');
    expect(db.dirtyCount).toBe(1);
    expect(db.get().docs.f).toBeTruthy();
  });

  it('a ledger written through the indexed database loads back on a new connection', async () => {
    const f = new IDBFactory();
    const db = createLedgerDb(deviceLedgerStore('u1', f), 'd', clock());
    db.putDoc({ fileId: 'f', coreId: 'c', total: 3 });
    await db.flush();
    const again = createLedgerDb(deviceLedgerStore('u1', f), 'd', clock());
    await again.load();
    expect(again.get().docs.f.total).toBe(3);
  });
});

describe('the page-wide ledger', () => {
  it('reuses the ledger of the same owner and closes it for another', async () => {
    const store = mem();
    const a = await initLedger(store, 'd', 'ana');
    expect(await initLedger(store, 'd', 'ana')).toBe(a);
    a.putDoc({ fileId: 'f', coreId: 'c' });
    expect(Object.keys(getLedger().docs)).toEqual(['f']);
    const b = await initLedger(mem(), 'd', 'bob');
    expect(a.closed).toBe(true);
    expect(ledgerOwner()).toBe('bob');
    expect(ledgerDb()).toBe(b);
    expect(getLedger().docs).toEqual({});
    expect(parseShard(await store.read('c/nodate-docs.json'))!.f).toBeTruthy();
  });
});
