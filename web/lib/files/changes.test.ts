import { describe, expect, it } from 'vitest';
import {
  addCard, addSent, adoptBlob, clampSubject, clearDrops, dropBlob, duplicateCard, markHere, moveCardTo, ownBlob, purgeCard,
  receiveShared, renameCard, replaceCardFile, resetFiles, restoreCard, restoreMany, restoreResetFiles, setSubject, touchCard,
  trashCard, trashMany,
} from './changes';
import { blob, card, files } from './fixtures.test-util';
import { forgetPurged, wasPurged } from './purged';

const NOW = Date.parse('2026-12-20T12:00:00.000Z');
const NOW_ISO = '2026-12-20T12:00:00.000Z';

describe('adding and replacing files', () => {
  it.each([
    ['no blob of the hash', [], 'new'],
    ['a foreign blob of the hash (replaced by the own one)', [blob('h', { foreign: true, by: 'other' })], 'new'],
    ['an own blob of the hash (kept)', [blob('h', { by: 'first' })], 'first'],
  ])('addCard with %s', (_n, blobs, by) => {
    const s = addCard(files([], blobs), card('a', 'h'), blob('h', { by: 'new' }));
    expect(s.cards.a.id).toBe('a');
    expect(s.blobs.h.by).toBe(by);
  });

  it('own blobs carry the user cloud path', () => {
    expect(ownBlob('u1', 'h', 'pdf', 5, NOW)).toEqual({ hash: 'h', kind: 'pdf', size: 5, path: 'u/u1/h.pdf', by: 'u1', at: NOW_ISO });
  });

  it('replacing a file keeps the old hash for dropping and stamps the change', () => {
    const s0 = files([card('a', 'h1', { dropHash: ['h2', 'h0'] })], [blob('h1')]);
    const s = replaceCardFile(s0, 'a', { hash: 'h2', kind: 'pdf', size: 7, name: 'a.pdf', pages: 3 }, blob('h2'), NOW);
    expect(s.cards.a.files).toEqual([{ hash: 'h2', kind: 'pdf', size: 7, name: 'a.pdf', pages: 3 }]);
    expect(s.cards.a.dropHash).toEqual(['h0', 'h1']);
    expect(s.cards.a.updatedAt).toBe(NOW_ISO);
    expect(s.blobs.h2).toBeDefined();
  });

  it.each([
    ['the same hash', files([card('a', 'h1')]), 'a'],
    ['a missing card', files([]), 'a'],
    ['a card without files', files([{ id: 'a', files: [] }]), 'a'],
  ])('replacing with %s changes nothing', (_n, s0, id) => {
    expect(replaceCardFile(s0, id, { hash: 'h1', kind: 'pdf', size: 1, name: 'x' }, blob('h1'))).toBe(s0);
  });

  it('dropping a blob records its cloud key as purged; clearing drops removes the field when empty', () => {
    const s0 = files([card('a', 'h1', { dropHash: ['h0', 'hx'] })], [blob('h0'), blob('h1')]);
    const s1 = dropBlob(s0, 'h0');
    expect(s1.blobs.h0).toBeUndefined();
    expect(wasPurged('fblob~h0')).toBe(true);
    forgetPurged(['fblob~h0']);
    expect(wasPurged('fblob~h0')).toBe(false);
    expect(dropBlob(s1, 'h0')).toBe(s1);
    const s2 = clearDrops(s1, 'a', ['h0']);
    expect(s2.cards.a.dropHash).toEqual(['hx']);
    expect('dropHash' in clearDrops(s2, 'a', ['hx']).cards.a).toBe(false);
    expect(clearDrops(s2, 'a', ['nope'])).toBe(s2);
  });
});

describe('titles, subjects, sends and use', () => {
  const long = 'x'.repeat(75);
  it.each([
    ['trimmed', '  Lease  ', 'Lease'],
    ['cut to 70 characters', long, 'x'.repeat(70)],
    ['cut without halving an emoji', 'a'.repeat(69) + '😀😀', 'a'.repeat(69) + '😀'],
    ['cleared when empty', '   ', undefined],
  ])('a title is %s', (_n, title, want) => {
    const s = renameCard(files([card('a', 'h', { title: 'Old' })]), 'a', title);
    expect(s.cards.a.title).toBe(want);
  });

  it.each([
    ['ten words kept whole', 'a b c d e f g h i j', 'a b c d e f g h i j'],
    ['cut after the tenth word', 'one two three four five six seven eight nine ten eleven twelve', 'one two three four five six seven eight nine ten'],
    ['cut to 80 characters', 'w'.repeat(90), 'w'.repeat(80)],
    ['trimmed', '  tax  2026  ', 'tax  2026'],
  ])('a subject is %s', (_n, text, want) => {
    expect(clampSubject(text)).toBe(want);
    expect(setSubject(files([card('a', 'h')]), 'a', text).cards.a.subject).toBe(want);
  });

  it('the same title or subject again is no change', () => {
    const s = files([card('a', 'h', { title: 'T', subject: 'S' })]);
    expect(renameCard(s, 'a', 'T')).toBe(s);
    expect(setSubject(s, 'a', ' S ')).toBe(s);
    expect(renameCard(s, 'zz', 'T')).toBe(s);
  });

  it.each([
    ['a name', { at: 't', name: '  Dana  ', other: true }, { at: 't', name: 'Dana', other: true }],
    ['an address as name (left out)', { at: 't', name: 'dana@example.com' }, { at: 't' }],
    ['a long name (cut to 60)', { at: 't', name: 'n'.repeat(70) }, { at: 't', name: 'n'.repeat(60) }],
    ['an address past the cut (still left out)', { at: 't', name: 'n'.repeat(60) + '@x' }, { at: 't' }],
  ])('a send with %s is recorded', (_n, sent, want) => {
    expect(addSent(files([card('a', 'h')]), 'a', sent).cards.a.sentTo).toEqual([want]);
  });

  it('only the last 100 sends are kept', () => {
    const sentTo = Array.from({ length: 100 }, (_, i) => ({ at: String(i) }));
    const s = addSent(files([card('a', 'h', { sentTo })]), 'a', { at: 'last' });
    expect(s.cards.a.sentTo).toHaveLength(100);
    expect(s.cards.a.sentTo?.[0].at).toBe('1');
    expect(s.cards.a.sentTo?.[99].at).toBe('last');
  });

  it('touching stamps the last use', () => {
    expect(touchCard(files([card('a', 'h')]), 'a', NOW).cards.a.usedAt).toBe(NOW_ISO);
  });
});

describe('trash and reset', () => {
  it('trashing stamps the time once; restoring clears it and the reset mark', () => {
    const s1 = trashCard(files([card('a', 'h')]), 'a', NOW);
    expect(s1.cards.a.deletedAt).toBe(NOW_ISO);
    expect(trashCard(s1, 'a', NOW + 1000)).toBe(s1);
    const s2 = restoreCard({ ...s1, cards: { a: { ...s1.cards.a, resetAt: NOW_ISO } } }, 'a');
    expect(s2.cards.a.deletedAt).toBeUndefined();
    expect(s2.cards.a.resetAt).toBeUndefined();
    expect(restoreCard(s2, 'a')).toBe(s2);
  });

  it.each([
    ['a list place', { list: 'L' }, 'L|', ['X|', 'L|S'], ['X|', 'L|S']],
    ['a list and smart card place', { list: 'L', folder: 'S' }, 'L|S', ['L|S'], undefined],
  ])('restoring a duplicate in %s gives the place back from the first card', (_n, place, key, off, wantOff) => {
    const first = card('first', 'h', { off: [...off, ...(off.includes(key) ? [] : [key])] });
    const dup = card('dup', 'h', { dupOf: 'first', copy: true, place, deletedAt: NOW_ISO });
    const s = restoreCard(files([first, dup]), 'dup');
    expect(s.cards.dup.deletedAt).toBeUndefined();
    expect(s.cards.first.off).toEqual(wantOff);
  });

  it('several cards are trashed and restored at once', () => {
    const s0 = files([card('a', 'h1'), card('b', 'h2'), card('c', 'h3', { deletedAt: 'earlier' })]);
    const s1 = trashMany(s0, ['a', 'b', 'c', 'missing'], NOW);
    expect([s1.cards.a.deletedAt, s1.cards.b.deletedAt, s1.cards.c.deletedAt]).toEqual([NOW_ISO, NOW_ISO, 'earlier']);
    const s2 = restoreMany({ ...s1, cards: { ...s1.cards, a: { ...s1.cards.a, resetAt: NOW_ISO } } }, ['a', 'c']);
    expect(s2.cards.a.deletedAt).toBeUndefined();
    expect(s2.cards.a.resetAt).toBeUndefined();
    expect(s2.cards.c.deletedAt).toBeUndefined();
    expect(s2.cards.b.deletedAt).toBe(NOW_ISO);
    expect(trashMany(s2, ['missing'])).toBe(s2);
  });

  it('restoring after a reset brings back only the cards of the newest reset', () => {
    const r1 = '2026-12-01T00:00:00.000Z';
    const r2 = '2026-12-10T00:00:00.000Z';
    const s0 = files([card('before', 'h1', { deletedAt: '2026-11-01T00:00:00.000Z' }), card('old', 'h2'), card('live', 'h3')]);
    const afterFirst = resetFiles(s0, r1);
    expect(afterFirst.cards.before).toEqual(s0.cards.before);
    const withNew = addCard(afterFirst, card('made', 'h4'));
    const s = restoreResetFiles(resetFiles(withNew, r2));
    expect(s.cards.made.deletedAt).toBeUndefined();
    expect(s.cards.old.deletedAt).toBe(r1);
    expect(s.cards.live.deletedAt).toBe(r1);
    expect(s.cards.before.deletedAt).toBe('2026-11-01T00:00:00.000Z');
    const again = restoreResetFiles(s);
    expect([again.cards.old.deletedAt, again.cards.before.deletedAt]).toEqual([undefined, '2026-11-01T00:00:00.000Z']);
  });

  it('a reset card trashed again by the user is not brought back by the reset restore', () => {
    const at = '2026-12-10T00:00:00.000Z';
    const s = resetFiles(files([card('a', 'h')]), at);
    const moved = { ...s, cards: { a: { ...s.cards.a, deletedAt: '2026-12-11T00:00:00.000Z' } } };
    expect(restoreResetFiles(moved)).toBe(moved);
  });
});

describe('purging', () => {
  it.each([
    ['a file no other card uses goes with its card', [card('a', 'h1'), card('b', 'h2')], ['h1'], ['h2']],
    ['a file shared with a duplicate stays', [card('a', 'h1'), card('b', 'h1', { dupOf: 'a', copy: true })], [], ['h1', 'h2']],
    ['a file shared with a trashed card stays', [card('a', 'h1'), card('b', 'h1', { deletedAt: NOW_ISO })], [], ['h1', 'h2']],
  ])('%s', (_n, cards, orphans, left) => {
    const s0 = files(cards, [blob('h1'), blob('h2')]);
    const { state, orphans: got } = purgeCard(s0, 'a');
    expect(state.cards.a).toBeUndefined();
    expect(got.map((b) => b.hash)).toEqual(orphans);
    expect(Object.keys(state.blobs)).toEqual(left);
    expect(wasPurged('fcard~a')).toBe(true);
    for (const h of orphans) expect(wasPurged('fblob~' + h)).toBe(true);
    expect(wasPurged('fblob~h2')).toBe(false);
    forgetPurged(['fcard~a', 'fblob~h1']);
  });

  it('purging a missing card changes nothing', () => {
    const s0 = files([card('a', 'h1')]);
    expect(purgeCard(s0, 'zz')).toEqual({ state: s0, orphans: [] });
  });
});

describe('placements', () => {
  const src = card('src', 'h', {
    title: 'T', subject: 'S', scannedAt: 'sc', origAt: 'o', srcEditedAt: 'e', createdBy: 'u', source: 'scan',
    outAcct: 'acct', autoAt: 'auto', defAt: 'def', solo: true, place: { list: 'L0' }, sentTo: [{ at: 'x' }], usedAt: 'used',
    notes: [{ id: 'n', text: 'note', at: 'x' }], dropHash: ['old'],
  });

  it.each([
    ['a placement copy', false, { dupOf: 'src', copy: true }],
    ['an independent copy', true, {}],
  ])('duplicating makes %s with the document facts and marks', (_n, independent, family) => {
    const s = duplicateCard(files([src]), 'src', { list: 'L1', folder: 'S1' }, 'new', independent, NOW);
    expect(s.cards.new).toEqual({
      id: 'new', files: src.files, createdAt: NOW_ISO, place: { list: 'L1', folder: 'S1' },
      source: 'scan', createdBy: 'u', title: 'T', subject: 'S', scannedAt: 'sc', origAt: 'o', srcEditedAt: 'e',
      outAcct: 'acct', autoAt: 'auto', defAt: 'def', solo: true, ...family,
    });
    expect(s.cards.new.files).not.toBe(src.files);
  });

  it('a duplicate of a duplicate belongs to the first card', () => {
    const s = duplicateCard(files([src, card('d1', 'h', { dupOf: 'src', copy: true })]), 'd1', { list: 'L2' }, 'd2');
    expect(s.cards.d2.dupOf).toBe('src');
  });

  it.each([
    ['to another place', card('a', 'h', { place: { list: 'L' }, solo: true }), { list: 'M' }, { list: 'M' }],
    ['out of every place', card('a', 'h', { place: { list: 'L' } }), { list: '' }, undefined],
    ['to the same place with an automatic placement mark', card('a', 'h', { place: { list: 'L' }, autoAt: 'x' }), { list: 'L' }, { list: 'L' }],
  ])('moving a card %s sets the place and clears the automatic marks', (_n, c, place, want) => {
    const s = moveCardTo(files([c]), 'a', place);
    expect(s.cards.a.place).toEqual(want);
    expect('solo' in s.cards.a || 'autoAt' in s.cards.a).toBe(false);
  });

  it.each([
    ['a missing card', files([]), 'a', { list: 'M' }],
    ['a trashed card', files([card('a', 'h', { deletedAt: 'x' })]), 'a', { list: 'M' }],
    ['the same place', files([card('a', 'h', { place: { list: 'L', folder: 'S' }, solo: true })]), 'a', { list: 'L', folder: 'S' }],
    ['no place for an unplaced card', files([card('a', 'h')]), 'a', null],
  ])('moving %s changes nothing', (_n, s0, id, place) => {
    expect(moveCardTo(s0, id, place)).toBe(s0);
  });
});

describe('received documents', () => {
  const doc = {
    cardId: 'shabc', shareId: 'S1', from: 'sender', fromName: 'Dana', hash: 'h', kind: 'pdf', size: 9, name: 'a.pdf', pages: 2,
    title: '  ' + 't'.repeat(80), at: '2026-12-01T00:00:00.000Z', origAt: 'o', srcEditedAt: 'e',
  };

  it('become share cards with a foreign blob in the sender storage', () => {
    const s = receiveShared(files([]), doc);
    expect(s.cards.shabc).toEqual({
      id: 'shabc', files: [{ hash: 'h', kind: 'pdf', size: 9, name: 'a.pdf', pages: 2 }], source: 'share', createdAt: doc.at, sharedAt: doc.at,
      createdBy: 'sender', shareId: 'S1', fromName: 'Dana', title: 't'.repeat(70), origAt: 'o', srcEditedAt: 'e',
    });
    expect(s.blobs.h).toEqual({ hash: 'h', kind: 'pdf', size: 9, path: 'u/sender/h.pdf', by: 'sender', at: doc.at, up: true, foreign: true });
  });

  it.each([
    ['stored here: an own blob', files([]), 'me', { path: 'u/me/h.pdf', by: 'me', foreign: undefined }],
    ['a blob of the hash exists: it is kept', files([], [blob('h', { by: 'mine' })]), null, { path: '', by: 'mine', foreign: undefined }],
  ])('%s', (_n, s0, own, want) => {
    const s = receiveShared(s0, { ...doc, own }, NOW);
    expect({ path: s.blobs.h.path, by: s.blobs.h.by, foreign: s.blobs.h.foreign }).toEqual(want);
  });

  it('an existing card is left alone', () => {
    const s0 = files([card('shabc', 'other')]);
    expect(receiveShared(s0, doc)).toBe(s0);
  });

  it('adopting turns a foreign blob into an own one; other blobs stay', () => {
    const s0 = receiveShared(files([], [blob('mine')]), doc);
    const s = adoptBlob(s0, 'me', 'h', NOW);
    expect(s.blobs.h).toEqual({ hash: 'h', kind: 'pdf', size: 9, path: 'u/me/h.pdf', by: 'me', at: NOW_ISO });
    expect(adoptBlob(s, 'me', 'mine')).toBe(s);
    expect(adoptBlob(s, 'me', 'none')).toBe(s);
  });

  it('marking here gives own blobs to card files that have none', () => {
    const s0 = files([card('a', 'h1'), card('b', 'h2'), card('c', 'h3')], [blob('h2', { by: 'keep' })]);
    const s = markHere(s0, 'me', ['h1', 'h2'], NOW);
    expect(s.blobs.h1.by).toBe('me');
    expect(s.blobs.h2.by).toBe('keep');
    expect(s.blobs.h3).toBeUndefined();
    expect(markHere(s, 'me', ['h1'])).toBe(s);
  });
});
