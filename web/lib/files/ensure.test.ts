import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { KeyValueStore } from '../store/persist';
import { FileBytesStore, setFileBytes } from './bytes';
import { ownBlob } from './changes';
import { NotPdfError, ensureLocal, setFileFetchers } from './ensure';
import { blob, card, files } from './fixtures.test-util';
import { sha256Hex } from './identity';
import { bindFilesAccount, getFiles, resetFilesStore, setFiles } from './store';
import type { FileBlob, FileCard } from './types';

const PDF = new TextEncoder().encode('%PDF-1.7\n1 0 obj<<>>endobj\n%%EOF');
const NOT_PDF = new TextEncoder().encode('<html>not found</html>');
let HASH = '';

const memory = (): KeyValueStore => {
  const m = new Map<string, string>();
  return { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v) };
};

let bytes: FileBytesStore;
let made = 0;
beforeEach(async () => {
  HASH ||= await sha256Hex(PDF);
  bytes = new FileBytesStore({ factory: new IDBFactory(), createUrl: () => 'blob:doc/' + ++made, revokeUrl: () => undefined });
  setFileBytes(bytes);
  resetFilesStore(memory());
  setFileFetchers({});
});
afterEach(() => {
  setFileBytes(null);
  resetFilesStore();
  setFileFetchers({});
});

const docCard = (extra: Partial<FileCard> = {}): FileCard =>
  card('c', HASH, { title: 'Lease', files: [{ hash: HASH, kind: 'pdf', size: PDF.length, name: 'lease.pdf' }], ...extra });

async function withAccount(c: FileCard, blobs: FileBlob[] = []) {
  await bindFilesAccount('me');
  setFiles(() => files([c], blobs));
}

const received = (extra: Partial<FileBlob> = {}) => blob(HASH, { path: 'u/sender/' + HASH + '.pdf', by: 'sender', up: true, foreign: true, ...extra });

describe('making a document available', () => {
  it('answers the address of bytes already on the device and marks them held here', async () => {
    const c = docCard();
    await withAccount(c);
    await bytes.writeLocal(HASH, 'pdf', PDF);
    const got = await ensureLocal(c);
    expect(got).toEqual({ uri: expect.stringMatching(/^blob:doc\//), kind: 'pdf', name: 'Lease' });
    expect(getFiles().blobs[HASH]).toMatchObject({ by: 'me', path: 'u/me/' + HASH + '.pdf' });
  });

  it('asks the cloud folder mirror when the bytes are not here', async () => {
    const c = docCard();
    await withAccount(c);
    const cloudFetchLocal = vi.fn(async () => bytes.writeLocal(HASH, 'pdf', PDF));
    const download = vi.fn();
    setFileFetchers({ cloudFetchLocal, download });
    expect((await ensureLocal(c))?.uri).toMatch(/^blob:/);
    expect(cloudFetchLocal).toHaveBeenCalledWith(c);
    expect(download).not.toHaveBeenCalled();
  });

  it('downloads a received document, checks it and stores it', async () => {
    const c = docCard();
    await withAccount(c, [received()]);
    const download = vi.fn(async () => PDF);
    setFileFetchers({ cloudFetchLocal: async () => false, download });
    expect((await ensureLocal(c))?.name).toBe('Lease');
    expect(download).toHaveBeenCalledWith('u/sender/' + HASH + '.pdf');
    expect(await bytes.readLocal(HASH, 'pdf')).toEqual(PDF);
    // The blob is foreign, so it keeps its path until the share is accepted.
    expect(getFiles().blobs[HASH].foreign).toBe(true);
  });

  it('refuses a download that is not a PDF', async () => {
    const c = docCard();
    await withAccount(c, [received()]);
    setFileFetchers({ download: async () => NOT_PDF });
    const err = await ensureLocal(c).catch((e: unknown) => e);
    expect(err).toBeInstanceOf(NotPdfError);
    expect((err as Error).message).toBe('not a pdf');
    expect(await bytes.hasLocal(HASH, 'pdf')).toBe(false);
  });

  // Blobs are made per test: the hash of the fixture is known only then.
  it.each([
    ['bytes whose hash differs', () => [received()], async () => new TextEncoder().encode('%PDF-1.4 other')],
    ['a failed download', () => [received()], async () => null],
    ['a download that throws', () => [received()], async () => { throw new Error('offline'); }],
    ['an own blob (not a received document)', () => [ownBlob('me', HASH, 'pdf', PDF.length)], async () => PDF],
    ['a foreign blob not in cloud storage', () => [received({ up: false })], async () => PDF],
    ['a foreign blob without a path', () => [received({ path: '' })], async () => PDF],
    ['no blob at all', () => [], async () => PDF],
  ])('gives none for %s', async (_n, blobs, download) => {
    const c = docCard();
    await withAccount(c, blobs());
    setFileFetchers({ cloudFetchLocal: async () => false, download });
    expect(await ensureLocal(c)).toBeNull();
    expect(await bytes.hasLocal(HASH, 'pdf')).toBe(false);
  });

  it.each([
    ['a card without files', { files: [] }],
    ['a card whose file is not a PDF', { files: [{ hash: 'h', kind: 'png', size: 1, name: 'a.png' }] }],
  ])('gives none for %s', async (_n, extra) => {
    const c = docCard(extra);
    await withAccount(c);
    expect(await ensureLocal(c)).toBeNull();
  });

  it('a mirror that throws counts as a miss', async () => {
    const c = docCard();
    await withAccount(c);
    setFileFetchers({ cloudFetchLocal: async () => { throw new Error('host gone'); } });
    expect(await ensureLocal(c)).toBeNull();
  });
});
