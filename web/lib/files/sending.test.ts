import { describe, expect, it } from 'vitest';
import { allowedDeletes, applyCardDocs, applyFull, cardDocs, cardJson } from './cardSync';
import { card, files } from './fixtures.test-util';
import { hashOf } from '../store/recordKeys';
import { canShareOne, safeFromName, transitDone } from './transit';
import { dragNames, outBase, ownDragBack, markOwnDrag } from './ui/dragOut';

const H = 3_600_000;

describe('sending by e-mail', () => {
  it.each([
    [10_485_760, true],
    [10_485_761, false],
    [0, false],
  ])('a file of %i bytes can be sent: %s', (size, ok) => expect(canShareOne(size)).toBe(ok));

  it.each([
    ['Ann @ Home', 'Ann  Home'],
    ['x'.repeat(80), 'x'.repeat(60)],
  ])('safeFromName(%s)', (name, want) => expect(safeFromName(name)).toBe(want));

  const now = Date.parse('2026-12-10T00:00:00.000Z');
  it.each([
    ['young, an offer still out', 1, [{ accepted: false, expiresAt: now + H }], false],
    ['young, no offer left', 1, [], true],
    ['old, one live unaccepted offer', 80, [{ accepted: false, expiresAt: now + H }], false],
    ['old, all accepted', 80, [{ accepted: true, expiresAt: null }], true],
    ['old, the offer expired', 80, [{ accepted: false, expiresAt: now - H }], true],
  ])('transitDone: %s', (_w, hoursAgo, shares, want) => expect(transitDone(new Date(now - hoursAgo * H).toISOString(), shares, now)).toBe(want));
});

describe('card sync', () => {
  const a = card('a', 'h1', { title: 'A', dropHash: ['old'] });
  const b = card('b', 'h2');

  it('the cloud document leaves out the device-only dropHash; applying one keeps it', () => {
    expect(JSON.parse(cardJson(a))).not.toHaveProperty('dropHash');
    const remote = JSON.stringify({ ...JSON.parse(cardJson(a)), title: 'A2' });
    const s = applyCardDocs(files([a]), [['fcard~a', remote]]);
    expect(s.cards.a).toMatchObject({ title: 'A2', dropHash: ['old'] });
  });

  it.each([
    ['a card of another kind', 'fcard~x', JSON.stringify({ id: 'x', files: [{ hash: 'h', kind: 'jpg', size: 1, name: 'x.jpg' }] })],
    ['a blob document', 'fblob~h', JSON.stringify({ hash: 'h' })],
    ['a card whose id is not its key', 'fcard~y', JSON.stringify({ id: 'z', files: [{ hash: 'h', kind: 'pdf', size: 1, name: 'z.pdf' }] })],
    ['broken text', 'fcard~w', '{nope'],
  ])('is ignored: %s', (_w, key, json) => {
    const s = files([b]);
    expect(applyCardDocs(s, [[key, json]])).toBe(s);
  });

  it('a full load keeps cards changed here since the last sync and removes cards deleted elsewhere', () => {
    const local = files([{ ...a, title: 'changed here' }, b, card('c', 'h3')]);
    const synced = new Map([
      ['fcard~a', hashOf(cardJson(a))],
      ['fcard~b', hashOf(cardJson(b))],
    ]);
    const remote: [string, string][] = [['fcard~a', cardJson({ ...a, title: 'changed there' })]];
    const s = applyFull(local, remote, synced);
    expect(s.cards.a.title).toBe('changed here');
    expect(s.cards.b).toBeUndefined();
    expect(s.cards.c).toBeDefined();
  });

  it('a first sync removes local cards that another device deleted, by the delete marks', () => {
    const local = files([a, b]);
    const s = applyFull(local, [['fcard~a', cardJson(a)]], undefined, new Set(['fcard~b']));
    expect(Object.keys(s.cards)).toEqual(['a']);
    expect(Object.keys(applyFull(local, [['fcard~a', cardJson(a)]], undefined).cards)).toEqual(['a', 'b']);
  });

  it('deleting 25 of 100 cards at once is held back unless they were purged for good', () => {
    const keys = Array.from({ length: 25 }, (_, i) => 'fcard~' + i);
    expect(allowedDeletes(keys, 100, () => false)).toEqual([]);
    expect(allowedDeletes(keys, 100, () => true)).toEqual(keys);
    expect(allowedDeletes(keys.slice(0, 20), 100, () => false)).toHaveLength(20);
  });

  it('every card has its document', () => expect([...cardDocs(files([a, b])).keys()]).toEqual(['fcard~a', 'fcard~b']));
});

describe('dragging out', () => {
  it.each([
    ['Invoice', 'Invoice'],
    ['a/b\\c:d', 'a b c d'],
    ['...///', 'file'],
    ['CON', '_CON'],
    ['nul.backup', '_nul.backup'],
    ['aux.2024', '_aux.2024'],
    ['console', 'console'],
  ])('outBase(%s) = %s', (title, want) => expect(outBase(title)).toBe(want));

  it('two documents titled Invoice yield Invoice.pdf and Invoice (2).pdf', () => {
    expect(dragNames([card('a', 'h', { title: 'Invoice' }), card('b', 'h2', { title: 'invoice' }), card('c', 'h3', { title: 'Other' })])).toEqual([
      'Invoice.pdf',
      'invoice (2).pdf',
      'Other.pdf',
    ]);
  });

  it('the same files back within 120 s are our own drag; later, or with another size, they are new', () => {
    const cards = [card('a', 'h', { files: [{ hash: 'h', kind: 'pdf', size: 10, name: 'a.pdf' }] }), card('b', 'h2', { files: [{ hash: 'h2', kind: 'pdf', size: 20, name: 'b.pdf' }] })];
    markOwnDrag(cards, 1000);
    expect(ownDragBack([20, 10], () => true, 1000 + 119_000)).toEqual(['a', 'b']);
    expect(ownDragBack([20, 10], () => true, 1000 + 121_000)).toBeNull();
    expect(ownDragBack([20, 11], () => true, 2000)).toBeNull();
    expect(ownDragBack([20, 10], (id) => id !== 'b', 2000)).toBeNull();
  });
});
