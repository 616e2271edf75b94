import { describe, expect, it } from 'vitest';
import { card, blob, files } from './fixtures.test-util';
import { cardTitle, instantFiles, liveHashes, notOnDevice, placedFiles, scanName, scans, subjectWords, trashedFiles, usedBytes } from './queries';

const ids = (cs: { id: string }[]) => cs.map((c) => c.id);

describe('card lists', () => {
  const s = files([
    card('old', 'h1', { createdAt: '2026-01-01T00:00:00.000Z' }),
    card('scan', 'h2', { source: 'scan', createdAt: '2026-01-02T00:00:00.000Z', scannedAt: '2026-06-01T00:00:00.000Z' }),
    card('new', 'h3', { createdAt: '2026-03-01T00:00:00.000Z' }),
    card('inList', 'h4', { place: { list: 'L1' }, createdAt: '2026-05-01T00:00:00.000Z' }),
    card('inCard', 'h5', { place: { list: 'L1', folder: 'S1' } }),
    card('inHidden', 'h6', { place: { list: 'L2' }, createdAt: '2026-02-15T00:00:00.000Z' }),
    card('gone', 'h7', { deletedAt: '2026-02-01T00:00:00.000Z' }),
    card('goneLater', 'h8', { deletedAt: '2026-04-01T00:00:00.000Z', place: { list: 'L1' } }),
  ]);

  it.each([
    ['no filter gives only unplaced live cards, newest (scan time first) first', undefined, ['scan', 'new', 'old']],
    ['a filter adds the placed cards it answers false for', (p: { list: string }) => p.list !== 'L2', ['scan', 'new', 'inHidden', 'old']],
    ['a filter that accepts every place changes nothing', () => true, ['scan', 'new', 'old']],
  ])('instantFiles: %s', (_n, filter, want) => {
    expect(ids(instantFiles(s, filter))).toEqual(want);
  });

  it.each([
    ['a list alone', 'L1', undefined, ['inList']],
    ['a list and a smart card', 'L1', 'S1', ['inCard']],
    ['a place with no live cards', 'L9', undefined, []],
  ])('placedFiles: %s', (_n, list, folder, want) => {
    expect(ids(placedFiles(s, list, folder))).toEqual(want);
  });

  it('scans are the scanned unplaced cards; the trash is newest deletion first', () => {
    expect(ids(scans(s))).toEqual(['scan']);
    expect(ids(trashedFiles(s))).toEqual(['goneLater', 'gone']);
  });

  it('live hashes leave out trashed cards', () => {
    expect([...liveHashes(s)].sort()).toEqual(['h1', 'h2', 'h3', 'h4', 'h5', 'h6']);
  });
});

describe('card facts', () => {
  it.each([
    ['its own title', card('a', 'h', { title: 'Lease' }), 'Lease'],
    ['the file name without ".pdf"', card('a', 'h', { files: [{ hash: 'h', kind: 'pdf', size: 1, name: 'Report.PDF' }] }), 'Report'],
    ['only a final ".pdf" removed', card('a', 'h', { files: [{ hash: 'h', kind: 'pdf', size: 1, name: 'a.pdf.txt' }] }), 'a.pdf.txt'],
    ['an empty title falls back to the name', card('x', 'h', { title: '' }), 'x'],
  ])('cardTitle shows %s', (_n, c, want) => {
    expect(cardTitle(c)).toBe(want);
  });

  it('used bytes count own blobs that cloud storage did not refuse', () => {
    const s = files([], [blob('a', { size: 10 }), blob('b', { size: 20, foreign: true }), blob('c', { size: 40, over: 'quota' }), blob('d', { size: 80, transit: true })]);
    expect(usedBytes(s)).toBe(90);
  });

  it('a card is not on the device when some file has no blob', () => {
    const c = card('a', 'h1');
    c.files.push({ hash: 'h2', kind: 'pdf', size: 1, name: 'b.pdf' });
    expect(notOnDevice(files([c], [blob('h1'), blob('h2')]), c)).toBe(false);
    expect(notOnDevice(files([c], [blob('h1')]), c)).toBe(true);
  });

  it('scan names are day, month, year, hour and minute in two digits each', () => {
    expect(scanName(new Date(2027, 0, 5, 7, 3))).toBe('0501270703');
    expect(scanName(new Date(2026, 11, 31, 23, 59))).toBe('3112262359');
  });

  it.each([
    ['', 0],
    ['  one  ', 1],
    ['a\tb\nc  d', 4],
  ])('subject words of %j: %i', (text, n) => {
    expect(subjectWords(text)).toBe(n);
  });
});
