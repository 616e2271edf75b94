import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { IDBFactory } from 'fake-indexeddb';
import { PDFDocument } from 'pdf-lib';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { KeyValueStore } from '../store/persist';
import { ADD_ERROR_TEXT, addFiles, addKept, addNamedBytes, fileDaysLeft, replaceCardBytes, type NamedFile } from './add';
import { FileBytesStore, setFileBytes } from './bytes';
import { sha256Hex } from './identity';
import { fitPage, pdfName } from './pdfFacts';
import { bindFilesAccount, getFiles, resetFilesStore } from './store';

const memory = (): KeyValueStore => {
  const m = new Map<string, string>();
  return { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v) };
};

async function pdf(pages: number, title = 'Doc'): Promise<Uint8Array> {
  const d = await PDFDocument.create();
  d.setTitle(title);
  for (let i = 0; i < pages; i++) d.addPage([300 + i, 400]).drawText('page ' + (i + 1));
  return d.save();
}

// A 1x1 PNG and a tiny JPEG, enough for the image embedders.
const PNG = Uint8Array.from(atob('iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAIAAAB7QOjdAAAADklEQVR4nGP4z8DAwMAAAA0BAf/Q0JYAAAAASUVORK5CYII='), (c) => c.charCodeAt(0));
const JPEG = Uint8Array.from(
  atob('/9j/4AAQSkZJRgABAQEASABIAAD/2wBDAAMCAgICAgMCAgIDAwMDBAYEBAQEBAgGBgUGCQgKCgkICQkKDA8MCgsOCwkJDRENDg8QEBEQCgwSExIQEw8QEBD/yQALCAABAAEBAREA/8wABgAQEAX/2gAIAQEAAD8A0s8g/9k='),
  (c) => c.charCodeAt(0),
);

let stored: FileBytesStore;
beforeEach(async () => {
  stored = new FileBytesStore({ factory: new IDBFactory(), createUrl: () => 'blob:x', revokeUrl: () => undefined });
  setFileBytes(stored);
  resetFilesStore(memory());
  await bindFilesAccount('me');
});
afterEach(() => {
  setFileBytes(null);
  resetFilesStore();
});

const cards = () => Object.values(getFiles().cards);

describe('bad input is refused with its text and stores nothing', () => {
  const cases: [string, () => Promise<Uint8Array>, string, string][] = [
    ['a text file', async () => new TextEncoder().encode('just some words, not a document'), 'notes.txt', 'x150f.onlyPdf'],
    ['a GIF image', async () => new TextEncoder().encode('GIF89a\x01\x00\x01\x00'), 'a.gif', 'x150f.onlyPdf'],
    ['a damaged PDF', async () => (await pdf(3)).slice(0, 600), 'cut.pdf', 'x150f.errBroken'],
    ['a PDF header over garbage', async () => new TextEncoder().encode('%PDF-1.4\nnot really\n%%EOF'), 'g.pdf', 'x150f.errBroken'],
    ['an empty file', async () => new Uint8Array(0), 'empty.pdf', 'x150f.errEmpty'],
  ];
  it.each(cases)('%s', async (_what, make, name, text) => {
    const bytes = await make();
    const r = await addNamedBytes(name, bytes, null, 'add', true);
    expect(r.ok).toBe(false);
    if (r.ok) return;
    expect(ADD_ERROR_TEXT[r.error]).toBe(text);
    expect(cards()).toEqual([]);
    expect(getFiles().blobs).toEqual({});
    expect(stored.memoryBytes()).toBe(0);
  });

  it('an encrypted PDF is refused as locked', async () => {
    // Made with qpdf --encrypt u o 256 (a user password is needed to read it).
    const locked = new Uint8Array(readFileSync(join(__dirname, 'testdata', 'locked.pdf')));
    const r = await addNamedBytes('secret.pdf', locked);
    expect(r).toMatchObject({ ok: false, error: 'locked' });
    expect(ADD_ERROR_TEXT.locked).toBe('x143s.lockedPdf');
    expect(cards()).toEqual([]);
  });

  it('a PDF over 100 MiB is refused before it is parsed', async () => {
    const big = new Uint8Array(104_857_601);
    big.set(new TextEncoder().encode('%PDF-1.7'));
    const r = await addNamedBytes('huge.pdf', big);
    expect(r).toMatchObject({ ok: false, error: 'size' });
    expect(ADD_ERROR_TEXT.size).toBe('x150f.errSize');
    expect(cards()).toEqual([]);
  });

  it('a refused file in a set leaves the others and the earlier cards alone', async () => {
    const first = await addNamedBytes('a.pdf', await pdf(1, 'A'));
    expect(first.ok).toBe(true);
    const good = await pdf(2, 'B');
    const set: NamedFile[] = [
      { name: 'bad.txt', size: 4, read: async () => new TextEncoder().encode('nope') },
      { name: 'b.pdf', size: good.length, read: async () => good },
    ];
    const report = await addFiles(set);
    expect(report.errors).toEqual([{ name: 'bad.txt', error: 'type' }]);
    expect(report.added.map((c) => c.files[0].name)).toEqual(['b.pdf']);
    expect(cards()).toHaveLength(2);
  });
});

describe('images become one-page PDFs', () => {
  it.each([
    ['scan.PNG', PNG, 'scan.pdf', 'png'],
    ['photo.jpeg', JPEG, 'photo.pdf', 'jpeg'],
    ['photo.JPG', JPEG, 'photo.pdf', 'jpg'],
  ] as const)('%s', async (name, bytes, pdfFile, conv) => {
    const r = await addNamedBytes(name, bytes);
    expect(r.ok).toBe(true);
    if (!r.ok) return;
    expect(r.card.files[0]).toMatchObject({ name: pdfFile, kind: 'pdf', pages: 1 });
    expect(r.card.convFrom).toBe(conv);
    const kept = await stored.readLocal(r.card.files[0].hash, 'pdf');
    const doc = await PDFDocument.load(kept!);
    expect(doc.getPageCount()).toBe(1);
    expect(Math.max(...Object.values(doc.getPage(0).getSize()))).toBeCloseTo(842, 1);
  });

  it.each([
    [[1000, 500], [842, 421]],
    [[300, 900], [280.67, 842]],
    [[0, 10], [595, 842]],
  ])('fitPage %j', (wh, want) => expect(fitPage(wh[0], wh[1])).toEqual(want));

  it.each([
    ['scan.PNG', 'scan.pdf'],
    ['archive.tar.gz', 'archive.tar.pdf'],
    ['.png', 'file.pdf'],
    ['noext', 'noext.pdf'],
  ])('pdfName %s', (name, want) => expect(pdfName(name)).toBe(want));
});

describe('duplicates', () => {
  it('the same PDF again comes back as a duplicate; kept anyway it shares one blob', async () => {
    const bytes = await pdf(3);
    const a = await addNamedBytes('x.pdf', bytes, null, 'add', true);
    expect(a.ok).toBe(true);
    const b = await addNamedBytes('x copy.pdf', bytes, null, 'add', true);
    expect(b).toMatchObject({ ok: false, error: 'dup' });
    if (!a.ok || b.ok) return;
    expect(b.existing?.id).toBe(a.card.id);
    const kept = await addKept('x copy.pdf', bytes);
    expect(kept.ok).toBe(true);
    expect(cards()).toHaveLength(2);
    expect(Object.keys(getFiles().blobs)).toEqual([await sha256Hex(bytes)]);
  });

  it('a re-saved copy with other bytes but the same pages is found', async () => {
    const bytes = await pdf(2, 'First');
    const a = await addNamedBytes('x.pdf', bytes, null, 'add', true);
    const doc = await PDFDocument.load(bytes);
    doc.setTitle('Saved again by another program');
    const resaved = await doc.save({ useObjectStreams: false });
    expect(await sha256Hex(resaved)).not.toBe(await sha256Hex(bytes));
    const b = await addNamedBytes('y.pdf', resaved, null, 'add', true);
    expect(b).toMatchObject({ ok: false, error: 'dup' });
    if (a.ok && !b.ok) expect(b.existing?.id).toBe(a.card.id);
  });
});

describe('set limits', () => {
  const file = (size: number): NamedFile => ({ name: 'f.pdf', size, read: () => Promise.reject(new Error('must not be read')) });
  it('51 files are refused before any is read', async () => {
    expect(await addFiles(Array.from({ length: 51 }, () => file(1)))).toMatchObject({ tooMany: true, added: [], errors: [] });
  });
  it('more than 100 MiB together is refused before any is read', async () => {
    expect(await addFiles([file(104_857_600), file(1)])).toMatchObject({ tooBig: true, added: [], errors: [] });
  });
  it('exactly 50 files of exactly 100 MiB pass the limits', async () => {
    const r = await addFiles(Array.from({ length: 50 }, () => file(104_857_600 / 50)));
    expect(r.tooMany ?? false).toBe(false);
    expect(r.tooBig ?? false).toBe(false);
    expect(r.errors).toHaveLength(50);
  });
});

describe('replacing a document and the trash clock', () => {
  it('a new version replaces the file, keeps its name and forgets the old bytes', async () => {
    const a = await addNamedBytes('lease.pdf', await pdf(3));
    if (!a.ok) throw new Error('not added');
    const old = a.card.files[0].hash;
    const next = await pdf(2, 'Edited');
    expect(await replaceCardBytes(a.card.id, next, 2)).toEqual({ ok: true });
    await new Promise((r) => setTimeout(r, 20));
    const c = getFiles().cards[a.card.id];
    expect(c.files[0]).toMatchObject({ name: 'lease.pdf', pages: 2, hash: await sha256Hex(next) });
    expect(getFiles().blobs[old]).toBeUndefined();
    expect(await stored.readLocal(old, 'pdf')).toBeNull();
  });

  it.each([
    [undefined, 0, 30],
    ['2026-12-01T00:00:00.000Z', Date.parse('2026-12-01T00:00:00.000Z'), 30],
    ['2026-12-01T00:00:00.000Z', Date.parse('2026-12-30T12:00:00.000Z'), 1],
    ['2026-12-01T00:00:00.000Z', Date.parse('2026-12-31T00:00:00.000Z'), 0],
  ])('fileDaysLeft(%s)', (at, now, want) => expect(fileDaysLeft(at, now)).toBe(want));
});
