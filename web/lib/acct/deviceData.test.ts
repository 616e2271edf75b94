import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultAcctDataDeps, dropAcctReset, resetAcctData, restoreAcctData, wipeAcctData, type AcctDataDeps } from './deviceData';
import { getLedger, readyDb } from './ledger';
import { deviceLedgerStore, ledgerNs, LEDGER_DB, resetLedgerNs } from './ledgerFs';
import { QUEUE_PATH } from './queue';
import { enqueueDoc, recognitionQueue, recognitionUid, setRecognitionEnv, startRecognition, stopRecognition } from './recognition';
import { acctSideNow, bindAcctSide, configureAcctSide, getAcctSide, saveSetup } from './side';

const job = (fileId: string) => ({ fileId, cardId: fileId, uri: '', name: fileId + '.pdf', mime: 'application/pdf', hash: 'h' + fileId, addedAt: '2026-03-01T10:00:00.000Z', target: 'core1' });

// Every key the device's ledger database holds, sorted.
async function allKeys(): Promise<string[]> {
  const db = await new Promise<IDBDatabase>((resolve, reject) => {
    const r = indexedDB.open(LEDGER_DB, 1);
    r.onupgradeneeded = () => r.result.createObjectStore('files');
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
  const keys = await new Promise<IDBValidKey[]>((resolve) => {
    const q = db.transaction('files', 'readonly').objectStore('files').getAllKeys();
    q.onsuccess = () => resolve(q.result);
  });
  db.close();
  return (keys as string[]).sort();
}

// A user with a recognised document and a queued one, engine running in the background (jobs wait).
async function userWithBooks(uid: string): Promise<void> {
  await startRecognition('dev1', uid);
  readyDb()!.putDoc({ fileId: 'doc-' + uid, coreId: 'core1', kind: 'invoice', total: 120, currency: 'ILS' });
  await readyDb()!.flush();
  expect(await enqueueDoc(job('queued-' + uid))).toBe(true);
  await recognitionQueue()!.settled();
}

const calls: string[] = [];
const deps = (over: Partial<AcctDataDeps> = {}): AcctDataDeps => ({
  ...defaultAcctDataDeps,
  reopen: async (uid, engine) => {
    calls.push('reopen:' + uid + ':' + engine);
    if (engine) await startRecognition('dev1', uid);
  },
  dragClear: async () => void calls.push('dragClear'),
  ...over,
});

describe('the bookkeeping an account keeps on this device', () => {
  beforeEach(async () => {
    calls.length = 0;
    setRecognitionEnv({ storeFor: (uid) => deviceLedgerStore(uid), foreground: () => false, now: () => Date.parse('2026-03-02T09:00:00Z') });
    await new Promise<void>((resolve) => {
      const r = indexedDB.deleteDatabase(LEDGER_DB);
      r.onsuccess = r.onerror = () => resolve();
    });
  });
  afterEach(async () => {
    await stopRecognition();
  });

  it('is wiped with the device data: jobs stopped, ledger, queue and reset copy gone, side data let go, drag files cleared; another user keeps his', async () => {
    await userWithBooks('u2');
    await stopRecognition();
    await userWithBooks('u1');
    await resetAcctData('u1', { fresh: true }, deps());
    await userWithBooks('u1');
    const mem = new Map<string, string>();
    configureAcctSide({ storage: { getItem: (k) => mem.get(k) ?? null, setItem: (k, v) => void mem.set(k, v) } });
    await bindAcctSide('u1');
    saveSetup({ ...getAcctSide().setups.core1, coreId: 'core1', step: 1 } as never);
    calls.length = 0;

    await wipeAcctData('u1', deps());

    expect(recognitionUid()).toBeNull();
    expect(getLedger().docs).toEqual({});
    const keys = await allKeys();
    expect(keys.filter((k) => k.startsWith(ledgerNs('u1') + '/') || k.startsWith(resetLedgerNs('u1') + '/'))).toEqual([]);
    expect(keys).toContain(ledgerNs('u2') + '/' + QUEUE_PATH);
    expect(acctSideNow('u1')).toBeNull();
    expect(getAcctSide().setups).toEqual({});
    // The side record's pending save was let go with it.
    await new Promise((r) => setTimeout(r, 400));
    expect(mem.has('tallora.acct.side.v1:u1')).toBe(false);
    expect(calls).toEqual(['dragClear']);
  });

  it('goes on with every step when one fails', async () => {
    await userWithBooks('u1');
    await wipeAcctData('u1', deps({ stop: async () => { throw new Error('stuck'); }, dragClear: async () => { throw new Error('no host'); } }));
    expect((await allKeys()).filter((k) => k.startsWith(ledgerNs('u1') + '/'))).toEqual([]);
  });

  it('is put aside by a reset, starts empty, and comes back whole when the reset is taken back', async () => {
    await userWithBooks('u1');
    await resetAcctData('u1', { fresh: true }, deps());
    expect(calls).toEqual(['dragClear', 'reopen:u1:true']);
    expect(recognitionUid()).toBe('u1');
    expect(getLedger().docs).toEqual({});
    expect(recognitionQueue()!.list()).toEqual([]);

    // Survives a restart of the engine while the reset is held.
    await stopRecognition();
    await startRecognition('dev1', 'u1');
    expect(getLedger().docs).toEqual({});

    await restoreAcctData('u1', deps());
    expect(getLedger().docs['doc-u1']).toMatchObject({ kind: 'invoice', total: 120 });
    expect(recognitionQueue()!.list().map((j) => [j.fileId, j.state])).toEqual([['queued-u1', 'wait']]);
    expect((await allKeys()).filter((k) => k.startsWith(resetLedgerNs('u1') + '/'))).toEqual([]);
  });

  it('keeps the older copy when the reset kept an older backup, and drops it when the backup ends', async () => {
    await userWithBooks('u1');
    await resetAcctData('u1', { fresh: true }, deps());
    readyDb()!.putDoc({ fileId: 'after', coreId: 'core9', kind: 'receipt' });
    await readyDb()!.flush();
    await resetAcctData('u1', { fresh: false }, deps());
    expect(getLedger().docs).toEqual({});
    await restoreAcctData('u1', deps());
    expect(Object.keys(getLedger().docs)).toEqual(['doc-u1']);

    await resetAcctData('u1', { fresh: true }, deps());
    await dropAcctReset('u1', deps());
    await restoreAcctData('u1', deps());
    expect(getLedger().docs).toEqual({});
  });

  it('leaves another signed-in user alone', async () => {
    await userWithBooks('u1');
    const stop = vi.fn(async () => {});
    await resetAcctData('u2', { fresh: true }, deps({ stop }));
    expect(stop).not.toHaveBeenCalled();
    expect(recognitionUid()).toBe('u1');
    expect(getLedger().docs['doc-u1']).toBeTruthy();
  });
});
