import { IDBFactory } from 'fake-indexeddb';
import { PDFDocument } from 'pdf-lib';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FileBytesStore, setFileBytes, writeLocal } from '../files/bytes';
import { sha256Hex } from '../files/identity';
import { addCard } from '../files/changes';
import { bindFilesAccount, getFiles, resetFilesStore, setFiles } from '../files/store';
import type { AppState } from '../store/types';
import {
  answerPrevFolder, chooseCloud, cloudStatus, onCloudEvent, registerCloudBridge, resetCloudForTests, startCloudFolder, CFG_PREFIX, DEVICE_KEY,
} from './controller';
import { baseApp, FakeFolder, fakeHostCalls, list, pdf } from './fakeFolder.test-util';
import { cloudLedgerTransport } from './side';

class Keys {
  data = new Map<string, string>();
  get = (k: string) => this.data.get(k) ?? null;
  set = (k: string, t: string) => void this.data.set(k, t);
}

let app: AppState;
let ids = 0;
const bridge = { getState: () => app, update: (fn: (s: AppState) => AppState) => void (app = fn(app)), lang: () => 'en', newId: () => 'n' + ++ids };

async function setup(roots?: { auto?: string | null; ask?: string | null }, synced: () => boolean = () => true) {
  const folder = new FakeFolder();
  const host = fakeHostCalls(folder, roots);
  const bytes = new FileBytesStore({ factory: new IDBFactory() });
  setFileBytes(bytes);
  host.readBytes = (h, k) => bytes.readLocal(h, k);
  const keys = new Keys();
  resetCloudForTests({ desktop: true, keys, host, deviceId: () => 'dev1', synced: async () => synced() });
  resetFilesStore({ getItem: async () => null, setItem: () => {} });
  await bindFilesAccount('u1');
  app = { ...baseApp(), categories: [list('L1', 'Bills'), list('L2', 'Taxes')] };
  registerCloudBridge(bridge);
  return { folder, host, keys };
}

// Fake timers run the passes; the hashing inside them needs real turns of the loop.
async function settle(ms: number) {
  const step = 500;
  for (let t = 0; t < ms; t += step) {
    await vi.advanceTimersByTimeAsync(Math.min(step, ms - t));
    for (let i = 0; i < 5; i++) await new Promise((r) => setImmediate(r));
  }
  for (let i = 0; i < 20; i++) {
    await new Promise((r) => setImmediate(r));
    await vi.advanceTimersByTimeAsync(10);
  }
}

/** A PDF the files module accepts: one page, told apart by its title. */
async function realPdf(title: string): Promise<Uint8Array> {
  const d = await PDFDocument.create();
  d.addPage([200, 200]);
  d.setTitle(title);
  return d.save();
}

/** Runs the fake clock in small steps until `cond` holds (the hashing inside passes needs real turns). */
async function until(cond: () => boolean, stepMs = 100, turns = 400) {
  for (let i = 0; i < turns && !cond(); i++) {
    await vi.advanceTimersByTimeAsync(stepMs);
    await new Promise((r) => setImmediate(r));
  }
  expect(cond()).toBe(true);
}

async function addDoc(id: string, text: string, title: string, listId: string) {
  const b = pdf(text);
  const hash = await sha256Hex(b);
  await writeLocal(hash, 'pdf', b);
  setFiles((s) => addCard(s, { id, files: [{ hash, kind: 'pdf', size: b.length, name: title + '.pdf' }], title, place: { list: listId }, createdAt: '2026-12-01T00:00:00Z' }));
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  vi.setSystemTime(Date.parse('2026-12-01T10:00:00Z'));
});
afterEach(() => {
  resetCloudForTests();
  vi.useRealTimers();
});

describe('the mirror controller', () => {
  it('a guest sees the guest state and no host command is ever sent', async () => {
    const { host } = await setup();
    startCloudFolder('u1', true);
    await settle(200_000);
    expect(cloudStatus().state).toBe('guest');
    expect(host.calls).toEqual([]);
  });

  it('with no folder chosen waits in "choose"; choosing connects, writes the owner record and mirrors the documents', async () => {
    const { folder, host, keys } = await setup();
    await addDoc('f_a', 'alpha', 'Power bill', 'L1');
    await addDoc('f_b', 'beta', 'Return', 'L2');
    startCloudFolder('u1', false);
    expect(cloudStatus().state).toBe('choose');
    expect(await chooseCloud('desktop', 'gdrive')).toBe(true);
    expect(host.calls[0]).toEqual({ cmd: 'cloud_root', args: { provider: 'gdrive', saved: null, ask: true } });
    await until(() => cloudStatus().files === 2);
    expect(cloudStatus()).toMatchObject({ state: 'ready', files: 2, where: '/home/me/Docs/Tallora' });
    expect(JSON.parse(new TextDecoder().decode(folder.bytes('.tallora/owner.json')!))).toMatchObject({ app: 'Tallora', uid: 'u1' });
    expect(folder.files()).toContain('Instant Folders/Bills/Power bill.pdf');
    expect(JSON.parse(keys.get(DEVICE_KEY)!)).toMatchObject({ uid: 'u1', saved: '/home/me/Docs/Tallora' });
    expect(app.prefs?.['cloud17:dev1']).toBe('gdrive|2026-12-01');
    // A file put in from outside comes back at the periodic pass.
    folder.put('Instant Folders/Taxes/new.pdf', await realPdf('outside'));
    await settle(121_000);
    await until(() => Object.values(getFiles().cards).some((c) => c.files[0].name === 'new.pdf' && !!c.place));
    const imported = Object.values(getFiles().cards).find((c) => c.files[0].name === 'new.pdf');
    expect(imported?.place).toEqual({ list: 'L2' });
    // The memory survives a restart of the page.
    expect(JSON.parse(keys.get(CFG_PREFIX + 'u1')!).sync.files).toBeTruthy();
  });

  it('maps nothing until the account’s records and cards have synced once', async () => {
    let synced = false;
    const { folder } = await setup(undefined, () => synced);
    await addDoc('f_a', 'alpha', 'Power bill', 'L1');
    startCloudFolder('u1', false);
    await chooseCloud('desktop', 'gdrive');
    await settle(20_000);
    expect(folder.files()).toEqual(['.tallora/owner.json']);
    synced = true;
    await until(() => folder.files().includes('Instant Folders/Bills/Power bill.pdf'));
  });

  it('carries the ledger’s shards in the side folder only while ready, and only valid shard paths', async () => {
    const { folder } = await setup();
    startCloudFolder('u1', false);
    expect(cloudLedgerTransport('u1')).toBeNull();
    await chooseCloud('desktop', 'gdrive');
    await until(() => cloudStatus().state === 'ready');
    const t = cloudLedgerTransport('u1')!;
    await t.put('docs/c1/2026.json', '{"v":1}');
    folder.put('.tallora/ledger/u/u1/.hidden/x.json', '{}');
    folder.put('.tallora/ledger/u/u1/a/b/c/d/e.json', '{}');
    expect(await t.list()).toEqual(['docs/c1/2026.json']);
    expect(await t.get('docs/c1/2026.json')).toBe('{"v":1}');
    expect(await t.get('.hidden/x.json')).toBeNull();
    await expect(t.put('a/b/c/d/e.json', 'x')).rejects.toThrow('bad ledger path');
    expect(folder.files().filter((p) => !p.startsWith('.tallora/'))).toEqual([]);
  });

  it('iCloud without an iCloud folder falls back to the folder picker', async () => {
    const { host } = await setup({ auto: null, ask: '/home/me/Pick/Tallora' });
    startCloudFolder('u1', false);
    expect(await chooseCloud('desktop', 'icloud')).toBe(true);
    expect(host.calls.filter((c) => c.cmd === 'cloud_root').map((c) => c.args?.ask)).toEqual([false, true]);
    expect(cloudStatus().where).toBe('/home/me/Pick/Tallora');
  });

  it('a cancelled picker leaves an error and the earlier folder back in use', async () => {
    const roots: { auto?: string | null; ask?: string | null } = { ask: '/home/me/A/Tallora', auto: null };
    const { host } = await setup(roots);
    startCloudFolder('u1', false);
    await chooseCloud('desktop', 'gdrive');
    roots.ask = null;
    expect(await chooseCloud('desktop', 'gdrive', true)).toBe(false);
    const last = host.calls.filter((c) => c.cmd === 'cloud_root').at(-1);
    expect(last?.args).toMatchObject({ saved: '/home/me/A/Tallora', ask: false });
  });

  it('a folder of another account is not written into until the user answers; "no" keeps out of what is there', async () => {
    const { folder } = await setup();
    folder.put('.tallora/owner.json', JSON.stringify({ app: 'Tallora', uid: 'someone', at: '2026-01-01T00:00:00Z' }));
    folder.put('Old/theirs.pdf', pdf('theirs'));
    await addDoc('f_a', 'alpha', 'Power bill', 'L1');
    const events: string[] = [];
    onCloudEvent((e) => events.push(e.type));
    startCloudFolder('u1', false);
    await chooseCloud('desktop', 'gdrive');
    await settle(200_000);
    expect(cloudStatus().state).toBe('prev');
    expect(events).toContain('prev');
    expect(folder.files()).toEqual(['.tallora/owner.json', 'Old/theirs.pdf']);
    await answerPrevFolder(false);
    await until(() => folder.files().includes('Instant Folders/Bills/Power bill.pdf'));
    expect(cloudStatus().state).toBe('ready');
    expect(folder.files()).toContain('Instant Folders/Bills/Power bill.pdf');
    expect(folder.files()).toContain('Old/theirs.pdf');
    expect(Object.values(getFiles().cards)).toHaveLength(1);
    expect(app.categories.map((c) => c.name)).toEqual(['Bills', 'Taxes']);
  });
});
