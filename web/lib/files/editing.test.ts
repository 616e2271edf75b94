import { PDFDocument, degrees } from 'pdf-lib';
import { describe, expect, it } from 'vitest';
import { addNote, editNote, fileNotes, liveNotes, NOTES_MAX, purgeOldNotes, restoreNote, searchFiles, snippet, trashNote } from './notes';
import { buildPages, initPages, logicalInsert, moveBlock, pagesChanged, pagesOk, removePages, rotatePages, visualPages } from './pages';
import { card, files } from './fixtures.test-util';

const keys = (p: { key: number }[]) => p.map((x) => x.key);

describe('page lists', () => {
  const ten = initPages(0, 10);
  it.each([
    ['page 3 to the front', [3], 0, [3, 1, 2, 4, 5, 6, 7, 8, 9, 10]],
    ['a block to the end', [2, 3], 8, [1, 4, 5, 6, 7, 8, 9, 10, 2, 3]],
    ['a block that stays', [4, 5], 3, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]],
    ['past the end is the end', [1], 99, [2, 3, 4, 5, 6, 7, 8, 9, 10, 1]],
  ])('moveBlock: %s', (_w, block, at, want) => expect(keys(moveBlock(ten, block, at))).toEqual(want));

  it('rotating a page four times gives back an unchanged list', () => {
    let p = ten;
    for (let i = 0; i < 4; i++) p = rotatePages(p, [2]);
    expect(pagesChanged(p, 10)).toBe(false);
    expect(pagesChanged(rotatePages(ten, [2]), 10)).toBe(true);
  });

  it('deleting 3 of 10 pages keeps 7 and returns the 3', () => {
    const { kept, removed } = removePages(ten, [2, 5, 9]);
    expect(kept).toHaveLength(7);
    expect(keys(removed)).toEqual([2, 5, 9]);
    expect(pagesChanged(kept, 10)).toBe(true);
  });

  it.each([
    [0, 4, false, 0],
    [0, 4, true, 4],
    [3, 4, true, 1],
  ])('logicalInsert(%i, %i, rtl %s) = %i', (slot, len, rtl, want) => expect(logicalInsert(slot, len, rtl)).toBe(want));

  it('right-to-left layouts draw the pages mirrored', () => expect(visualPages([1, 2, 3], true)).toEqual([3, 2, 1]));

  it('builds the new document: order, rotation added to the page’s own, facts carried over', async () => {
    const src = await PDFDocument.create();
    src.setTitle('Lease');
    src.setAuthor('Ana');
    src.addPage([300, 400]);
    src.addPage([320, 400]).setRotation(degrees(90));
    src.addPage([500, 300]);
    const other = await PDFDocument.create();
    other.addPage([200, 200]);
    const bytes = await buildPages(
      [await src.save(), await other.save()],
      [
        { key: 1, src: 0, idx: 2, rot: 90 },
        { key: 2, src: 0, idx: 1, rot: 270 },
        { key: 3, src: 1, idx: 0, rot: 0 },
      ],
    );
    expect(await pagesOk(bytes, 3)).toBe(true);
    expect(await pagesOk(bytes, 2)).toBe(false);
    const out = await PDFDocument.load(bytes);
    expect(out.getPages().map((p) => [p.getWidth(), p.getHeight(), p.getRotation().angle])).toEqual([
      [500, 300, 90],
      [320, 400, 0],
      [200, 200, 0],
    ]);
    expect(out.getTitle()).toBe('Lease');
    expect(out.getAuthor()).toBe('Ana');
  });
});

describe('notes', () => {
  const at = '2026-12-01T10:00:00.000Z';
  it('the 201st live note of a card is not added; a trashed one makes room', () => {
    let s = files([card('a', 'h1')]);
    for (let i = 0; i < NOTES_MAX; i++) s = addNote(s, 'a', 'note ' + i, 'n' + i, at);
    expect(addNote(s, 'a', 'one more', 'x', at)).toBe(s);
    s = trashNote(s, 'a', 'n0', at);
    expect(liveNotes(addNote(s, 'a', 'one more', 'x', at).cards.a)).toHaveLength(NOTES_MAX);
  });

  it('empty or unchanged texts change nothing; a long text is cut to 2,000 characters', () => {
    let s = files([card('a', 'h1')]);
    expect(addNote(s, 'a', '   ', 'n', at)).toBe(s);
    s = addNote(s, 'a', 'x'.repeat(2500), 'n', at);
    expect(s.cards.a.notes![0].text).toHaveLength(2000);
    expect(editNote(s, 'a', 'n', 'x'.repeat(2000), at)).toBe(s);
    expect(editNote(s, 'a', 'n', 'other', at).cards.a.notes![0]).toMatchObject({ text: 'other', editedAt: at });
  });

  it('notes are shared by the placements of one document, each once', () => {
    let s = files([card('a', 'h1'), card('b', 'h1', { dupOf: 'a', copy: true }), card('c', 'h2')]);
    s = addNote(s, 'a', 'on a', 'n1', '2026-12-01T10:00:00.000Z');
    s = addNote(s, 'b', 'on b', 'n2', '2026-12-02T10:00:00.000Z');
    s = addNote(s, 'c', 'on c', 'n3', at);
    expect(fileNotes(s, 'a').map((h) => h.note.id)).toEqual(['n2', 'n1']);
    expect(fileNotes(s, 'b').map((h) => h.note.id)).toEqual(['n2', 'n1']);
  });

  it('trashed notes are restored, and purged after 30 days', () => {
    let s = addNote(files([card('a', 'h1')]), 'a', 'text', 'n', at);
    s = trashNote(s, 'a', 'n', '2026-12-01T00:00:00.000Z');
    expect(liveNotes(restoreNote(s, 'a', 'n').cards.a)).toHaveLength(1);
    expect(purgeOldNotes(s, Date.parse('2026-12-30T23:00:00.000Z'))).toBe(s);
    expect(purgeOldNotes(s, Date.parse('2026-12-31T00:00:00.000Z')).cards.a.notes).toBeUndefined();
  });

  it.each([
    ['short text', 'the lease ends in May', 'ends', { pre: 'the lease ', hit: 'ends', post: ' in May' }],
    ['case and spaces', 'Call  the\nBANK today', 'bank', { pre: 'Call the ', hit: 'BANK', post: ' today' }],
  ])('snippet: %s', (_w, text, q, want) => expect(snippet(text, q)).toEqual(want));

  it('a snippet of long text is cut at word boundaries and marked', () => {
    const words = Array.from({ length: 40 }, (_, i) => 'word' + i).join(' ');
    const sn = snippet(words, 'word20')!;
    expect(sn.hit).toBe('word20');
    expect(sn.pre.startsWith('…')).toBe(true);
    expect(sn.post.endsWith('…')).toBe(true);
    expect(sn.pre.slice(1, 2)).not.toBe(' ');
    expect(sn.pre.length).toBeLessThanOrEqual(1 + 40 + 12);
  });

  it('search matches titles first; a card whose note matches is listed once with its snippet', () => {
    let s = files([card('a', 'h1', { title: 'Rent' }), card('b', 'h2', { title: 'Bank' }), card('c', 'h3', { title: 'Other' })]);
    s = addNote(s, 'b', 'rent for March', 'n1', at);
    s = addNote(s, 'b', 'more rent', 'n2', '2026-12-02T10:00:00.000Z');
    const hits = searchFiles(Object.values(s.cards), 'rent', (c) => c.title ?? '');
    expect(hits.map((h) => [h.card.id, h.inTitle])).toEqual([['a', true], ['b', false]]);
    expect(hits[1].snip?.hit).toBe('rent');
    expect(hits[1].note?.id).toBe('n2');
  });
});
