import { describe, expect, it } from 'vitest';
import { sha256Hex } from '../files/identity';
import type { FileCard } from '../files/types';
import { Device, FakeFolder, pdf, syncCards } from './fakeFolder.test-util';
import { HOLD_MS } from './pass';

async function twoLists() {
  const folder = new FakeFolder();
  const d = new Device(folder);
  d.addList('L1', 'Bills');
  d.addList('L2', 'Taxes');
  await d.addDoc('f_a', 'alpha', 'Power bill', 'L1');
  await d.addDoc('f_b', 'beta', 'Return 2026', 'L2');
  return { folder, d };
}

const cardOf = (d: Device, id: string) => d.files.cards[id];
const listNamed = (d: Device, name: string) => d.app.categories.find((c) => c.name === name);

describe('first pass', () => {
  it('lays documents out as the hierarchy, under "Instant Folders", and writes nothing outside it', async () => {
    const { folder, d } = await twoLists();
    await d.addDoc('f_c', 'gamma', 'Loose');
    const rep = await d.pass();
    expect(rep.ok).toBe(true);
    expect(rep.wrote).toBe(3);
    expect(folder.files()).toEqual(['Instant Files/Loose.pdf', 'Instant Folders/Bills/Power bill.pdf', 'Instant Folders/Taxes/Return 2026.pdf']);
    expect(folder.refused).toEqual([]);
    expect(cardOf(d, 'f_a')).toMatchObject({ cloud: { state: 'up', path: 'Instant Folders/Bills/Power bill.pdf' } });
    // A second pass changes nothing.
    const again = await d.pass();
    expect(again).toMatchObject({ ok: true, wrote: 0, moved: 0, imported: 0, lists: 0 });
  });

  it('puts folders inside folders and numbers clashing names', async () => {
    const folder = new FakeFolder();
    const d = new Device(folder);
    d.app = { ...d.app, groups: [{ id: 'G', name: 'Home', listIds: [], order: 0 }] };
    d.addList('L1', 'Bills', 'G');
    d.addList('L2', 'Bills', 'G');
    d.addList('L3', 'a/b: c');
    await d.addDoc('f_1', 'one', 'x', 'L1');
    await d.addDoc('f_2', 'two', 'x', 'L2');
    await d.addDoc('f_3', 'three', 'con', 'L3');
    await d.addDoc('f_4', 'four', 'con', 'L3');
    await d.pass();
    expect(folder.files()).toEqual([
      'Home/Bills (2)/x.pdf',
      'Home/Bills/x.pdf',
      'Instant Folders/a b c/con_ (2).pdf',
      'Instant Folders/a b c/con_.pdf',
    ]);
    expect(folder.refused).toEqual([]);
  });
});

describe('changes made in the folder come back', () => {
  it('a file moved into another list folder moves its card; renamed and moved at once it also takes the new name', async () => {
    const { folder, d } = await twoLists();
    await d.pass();
    folder.rename('Instant Folders/Bills/Power bill.pdf', 'Instant Folders/Taxes/Power bill.pdf');
    await d.pass();
    expect(cardOf(d, 'f_a').place).toEqual({ list: 'L2' });
    expect(cardOf(d, 'f_a').title).toBe('Power bill');
    folder.rename('Instant Folders/Taxes/Return 2026.pdf', 'Instant Folders/Bills/Final return.pdf');
    const rep = await d.pass();
    expect(rep.goneNew).toEqual([]);
    expect(cardOf(d, 'f_b')).toMatchObject({ place: { list: 'L1' }, title: 'Final return' });
    expect(d.live()).toHaveLength(2);
    expect(folder.files()).toEqual(['Instant Folders/Bills/Final return.pdf', 'Instant Folders/Taxes/Power bill.pdf']);
  });

  it('a renamed list folder renames the list; a new folder becomes a list; a new PDF becomes a card in it', async () => {
    const { folder, d } = await twoLists();
    await d.pass();
    folder.rename('Instant Folders/Bills', 'Instant Folders/Utility water');
    folder.mkdirRaw('Bad: name');
    folder.put('Bad: name/x.pdf', pdf('never listed'));
    folder.put('Receipts/shop.pdf', pdf('shop'));
    folder.put('Receipts/notes.txt', 'not a document');
    const rep = await d.pass();
    expect(listNamed(d, 'Utility water')?.id).toBe('L1');
    expect(rep.lists).toBe(1);
    expect(rep.imported).toBe(1);
    const receipts = listNamed(d, 'Receipts')!;
    const imported = d.live().find((c) => c.files[0].name === 'shop.pdf')!;
    expect(imported.place).toEqual({ list: receipts.id });
    expect(d.bytes.get(imported.files[0].hash)).toBeDefined();
    // The new top-level list folder moves under "Instant Folders"; the text file stays where it was.
    expect(folder.files()).toContain('Instant Folders/Receipts/shop.pdf');
    expect(folder.files()).toContain('Instant Folders/Receipts/notes.txt');
    const again = await d.pass();
    expect(again.imported).toBe(0);
    expect(d.live()).toHaveLength(3);
  });

  it('a copy of a mapped PDF in another list folder is a second placement of the same document', async () => {
    const { folder, d } = await twoLists();
    await d.pass();
    folder.put('Instant Folders/Taxes/copy.pdf', folder.bytes('Instant Folders/Bills/Power bill.pdf')!);
    const rep = await d.pass();
    expect(rep.aliased).toBe(1);
    const same = d.live().filter((c) => c.files[0].hash === cardOf(d, 'f_a').files[0].hash);
    expect(same.map((c) => c.place?.list).sort()).toEqual(['L1', 'L2']);
    expect((await d.pass()).aliased).toBe(0);
  });

  it('a deleted file is recorded as gone, not re-written; a file put back at its path is taken again', async () => {
    const { folder, d } = await twoLists();
    await d.pass();
    const bytes = folder.bytes('Instant Folders/Bills/Power bill.pdf')!;
    folder.remove('Instant Folders/Bills/Power bill.pdf');
    const rep = await d.pass();
    expect(rep.goneNew).toEqual([cardOf(d, 'f_a').files[0].hash]);
    expect(folder.files()).not.toContain('Instant Folders/Bills/Power bill.pdf');
    folder.put('Instant Folders/Bills/Power bill.pdf', bytes);
    await d.pass();
    expect(d.cfg.gone).toEqual({});
    expect(d.live()).toHaveLength(2);
  });
});

describe('changes made in the program reach the folder', () => {
  it('a document moved to another list moves its file; a renamed card renames it', async () => {
    const { folder, d } = await twoLists();
    await d.pass();
    d.files = { ...d.files, cards: { ...d.files.cards, f_a: { ...cardOf(d, 'f_a'), place: { list: 'L2' }, title: 'Gas bill' } } };
    const rep = await d.pass();
    expect(rep.moved).toBeGreaterThan(0);
    expect(folder.files()).toEqual(['Instant Folders/Taxes/Gas bill.pdf', 'Instant Folders/Taxes/Return 2026.pdf']);
  });

  it('a trashed document goes into the folder’s trash and is removed from there once purged', async () => {
    const { folder, d } = await twoLists();
    await d.pass();
    d.files = { ...d.files, cards: { ...d.files.cards, f_a: { ...cardOf(d, 'f_a'), deletedAt: new Date(d.clock).toISOString() } } };
    await d.pass();
    expect(folder.files()).toContain('Trash/Power bill.pdf');
    const { f_a: _gone, ...rest } = d.files.cards;
    d.files = { ...d.files, cards: rest };
    await d.pass();
    expect(folder.files()).toEqual(['Instant Folders/Taxes/Return 2026.pdf']);
  });
});

describe('fixed folders and time limits', () => {
  it('a renamed "Instant Files" folder is put back under its own name', async () => {
    const folder = new FakeFolder();
    const d = new Device(folder);
    await d.addDoc('f_a', 'alpha', 'Loose');
    await d.pass();
    folder.rename('Instant Files', 'My stuff');
    const rep = await d.pass();
    expect(rep.restoredNames).toBe(1);
    expect(folder.files()).toEqual(['Instant Files/Loose.pdf']);
    expect(d.app.categories).toEqual([]);
  });

  it('a gone file’s card is reported for the trash after 30 days; a trash copy is removed after 30 days', async () => {
    const { folder, d } = await twoLists();
    await d.pass();
    folder.remove('Instant Folders/Bills/Power bill.pdf');
    await d.pass();
    expect((await d.pass(29 * 86_400_000)).goneExpired).toEqual([]);
    const late = await d.pass(86_400_000);
    expect(late.goneExpired).toEqual([{ hash: d.files.cards.f_a.files[0].hash, card: 'f_a' }]);

    d.files = { ...d.files, cards: { ...d.files.cards, f_b: { ...d.files.cards.f_b, deletedAt: new Date(d.clock).toISOString() } } };
    await d.pass();
    expect(folder.files()).toContain('Trash/Return 2026.pdf');
    await d.pass(29 * 86_400_000);
    expect(folder.files()).toContain('Trash/Return 2026.pdf');
    await d.pass(86_400_000);
    expect(folder.files()).not.toContain('Trash/Return 2026.pdf');
  });

  it('holds when two mapped lists are gone from the organizer at once, then goes on after an hour', async () => {
    const { folder, d } = await twoLists();
    await d.pass();
    const saved = d.app;
    d.app = { ...d.app, categories: [] };
    expect((await d.pass()).held).toBe(true);
    expect(folder.files()).toHaveLength(2);
    d.app = saved;
    expect((await d.pass()).held).toBe(false);
  });
});

describe('safety', () => {
  it('holds for an hour when the folder suddenly looks empty, then runs', async () => {
    const { folder, d } = await twoLists();
    await d.pass();
    for (const p of folder.files()) folder.remove(p);
    for (const p of folder.dirs()) folder.remove(p);
    const held = await d.pass();
    expect(held.held).toBe(true);
    expect(d.live()).toHaveLength(2);
    expect(folder.files()).toEqual([]);
    const later = await d.pass(HOLD_MS);
    expect(later.held).toBe(false);
    expect(later.goneNew).toHaveLength(2);
  });

  it('never replaces a file of another program that sits at the wanted name', async () => {
    const { folder, d } = await twoLists();
    const theirs = pdf('someone else');
    folder.put('Instant Folders/Bills/Power bill.pdf', theirs);
    await d.pass();
    expect(folder.bytes('Instant Folders/Bills/Power bill.pdf')).toEqual(theirs);
    const files = folder.files().filter((p) => p.startsWith('Instant Folders/Bills/'));
    expect(files).toHaveLength(2);
    expect(d.live()).toHaveLength(3);
  });

  it('the fifth failed folder operation ends a pass; the next one finishes with every document once', async () => {
    const { folder, d } = await twoLists();
    await d.addDoc('f_c', 'gamma', 'Third', 'L1');
    await d.addDoc('f_d', 'delta', 'Fourth', 'L1');
    await d.addDoc('f_e', 'epsilon', 'Fifth', 'L2');
    await d.addDoc('f_f', 'zeta', 'Sixth', 'L2');
    await d.pass();
    d.files = { ...d.files, cards: Object.fromEntries(Object.entries(d.files.cards).map(([k, c]) => [k, { ...c, place: { list: c.place?.list === 'L1' ? 'L2' : 'L1' }, title: c.title + ' moved' }])) };
    folder.failAfter = folder.ops + 1;
    const cut = await d.pass();
    expect(cut).toMatchObject({ ok: false, error: 'failed', failed: 5 });
    folder.failAfter = Infinity;
    const rep = await d.pass();
    expect(rep.ok).toBe(true);
    expect(folder.files()).toHaveLength(6);
    expect(folder.files().every((p) => p.endsWith(' moved.pdf'))).toBe(true);
    expect(d.live()).toHaveLength(6);
  });
});

describe('two installations on one folder', () => {
  it('converge: each one’s document reaches the other, and nothing is doubled', async () => {
    const folder = new FakeFolder();
    const a = new Device(folder, 'me');
    const b = new Device(folder, 'me');
    a.addList('L1', 'Bills');
    b.addList('L9', 'Bills');
    await a.addDoc('f_a', 'from a', 'A doc', 'L1');
    await b.addDoc('f_b', 'from b', 'B doc', 'L9');
    await a.pass();
    await b.pass();
    await a.pass();
    await b.pass();
    const hashes = (d: Device) => d.live().map((c) => c.files[0].hash).sort();
    expect(hashes(a)).toEqual(hashes(b));
    expect(hashes(a)).toHaveLength(2);
    expect(folder.files()).toEqual(['Instant Folders/Bills/A doc.pdf', 'Instant Folders/Bills/B doc.pdf']);
    expect(b.live().find((c) => c.files[0].name === 'A doc.pdf')?.place).toEqual({ list: 'L9' });
    expect(await sha256Hex(folder.bytes('Instant Folders/Bills/A doc.pdf')!)).toBe(a.files.cards.f_a.files[0].hash);
  });
});

describe('two installations take in one new file before their cards meet', () => {
  const withHash = (d: Device, hash: string) => d.live().filter((c) => c.files[0].hash === hash);
  const note = (c: FileCard, text: string): FileCard => ({ ...c, notes: [{ id: 'n1', text, at: c.createdAt }] }) as FileCard;

  async function bothTakeIn(path: string, skew: number) {
    const folder = new FakeFolder();
    const a = new Device(folder);
    const b = new Device(folder);
    b.clock += skew;
    for (const d of [a, b]) d.addList('L1', 'Bills');
    await a.pass();
    await b.pass();
    folder.put(path, pdf('scan'));
    const hash = await sha256Hex(pdf('scan'));
    expect((await a.pass()).imported).toBe(1);
    expect((await b.pass()).imported).toBe(1);
    const ids = [withHash(a, hash)[0].id, withHash(b, hash)[0].id];
    expect(ids[0]).not.toBe(ids[1]);
    return { folder, a, b, hash, ids };
  }
  async function meet(a: Device, b: Device, rounds = 3) {
    for (let i = 0; i < rounds; i++) {
      syncCards(a, b);
      expect((await a.pass()).imported).toBe(0);
      expect((await b.pass()).imported).toBe(0);
    }
    syncCards(a, b);
  }

  it.each([
    ['Instant Files/Scan.pdf', 'B runs behind', -20_000, undefined],
    ['Instant Files/Scan.pdf', 'B runs ahead', 20_000, undefined],
    ['Instant Folders/Bills/Scan.pdf', 'B runs behind', -20_000, { list: 'L1' }],
    ['Instant Folders/Bills/Scan.pdf', 'B runs ahead', 20_000, { list: 'L1' }],
  ])('%s, %s: the older card stays on both, at the file, and nothing else changes', async (path, _clock, skew, place) => {
    const { folder, a, b, hash, ids } = await bothTakeIn(path, skew);
    const older = skew < 0 ? ids[1] : ids[0];
    const later = skew < 0 ? ids[0] : ids[1];
    // The user wrote a note on the card that stays.
    const owner = skew < 0 ? b : a;
    owner.files = { ...owner.files, cards: { ...owner.files.cards, [older]: note(owner.files.cards[older], 'paid') } };
    await meet(a, b);
    for (const d of [a, b]) {
      const live = withHash(d, hash);
      expect(live.map((c) => c.id)).toEqual([older]);
      expect(live[0].place).toEqual(place);
      expect(live[0].notes?.map((n) => n.text)).toEqual(['paid']);
      expect(live[0]).toMatchObject({ cloud: { state: 'up', path } });
      expect(d.cfg.files[hash]).toMatchObject({ path, card: older });
      // The other card is in the trash, where the user can still restore it.
      expect(d.files.cards[later].deletedAt).toBeTruthy();
      expect(d.live()).toHaveLength(1);
    }
    // The file in the folder is never touched.
    expect(folder.files()).toEqual([path]);
    expect(await sha256Hex(folder.bytes(path)!)).toBe(hash);
  });

  it('merges them also when the installation that made the later card lost its memory of it (killed before saving)', async () => {
    const { folder, a, b, hash, ids } = await bothTakeIn('Instant Files/Scan.pdf', 20_000);
    a.cfg.mine = {};
    b.cfg.mine = {};
    await meet(a, b);
    for (const d of [a, b]) expect(withHash(d, hash).map((c) => c.id)).toEqual([ids[0]]);
    expect(folder.files()).toEqual(['Instant Files/Scan.pdf']);
    // An older write of the other installation brings the later card back: it goes again.
    for (const d of [a, b]) {
      const { deletedAt: _was, ...back } = d.files.cards[ids[1]];
      d.files = { ...d.files, cards: { ...d.files.cards, [ids[1]]: back as FileCard } };
    }
    await a.pass();
    syncCards(a, b);
    for (const d of [a, b]) expect(withHash(d, hash).map((c) => c.id)).toEqual([ids[0]]);
  });

  it('keeps both when the later card holds a note of its own: nothing the user wrote is lost', async () => {
    const { folder, a, b, hash, ids } = await bothTakeIn('Instant Files/Scan.pdf', 20_000);
    b.files = { ...b.files, cards: { ...b.files.cards, [ids[1]]: note(b.files.cards[ids[1]], 'keep me') } };
    await meet(a, b);
    for (const d of [a, b]) {
      expect(withHash(d, hash).map((c) => c.id).sort()).toEqual([...ids].sort());
      expect(d.files.cards[ids[1]].notes?.[0].text).toBe('keep me');
    }
    expect(folder.files()).toEqual(['Instant Files/Scan.pdf']);
  });

  it('a deliberate second copy of a document at the same place is left alone', async () => {
    const { a, b, hash, ids } = await bothTakeIn('Instant Files/Scan.pdf', 20_000);
    // Without the mirror's take-in: the later card is a copy the user made.
    b.files = { ...b.files, cards: { ...b.files.cards, [ids[1]]: { ...b.files.cards[ids[1]], copy: true, dupOf: ids[0] } } };
    b.cfg.mine = {};
    await meet(a, b);
    for (const d of [a, b]) expect(withHash(d, hash)).toHaveLength(2);
  });
});

describe('a card of the other installation that arrives first', () => {
  it.each([
    ['a file put into the folder and taken in by A', false],
    ['a document added in the program on A and written by it', true],
  ])('%s: B maps the file to that card and takes nothing in', async (_case, added) => {
    const folder = new FakeFolder();
    const a = new Device(folder);
    const b = new Device(folder);
    let hash: string;
    if (added) hash = await a.addDoc('f_a', 'scan', 'Scan');
    else {
      folder.put('Instant Files/Scan.pdf', pdf('scan'));
      hash = await sha256Hex(pdf('scan'));
    }
    await a.pass();
    const card = a.live()[0].id;
    syncCards(a, b);
    const rep = await b.pass();
    expect(rep).toMatchObject({ ok: true, imported: 0, wrote: 0 });
    expect(b.live().map((c) => c.id)).toEqual([card]);
    expect(b.cfg.files[hash]).toMatchObject({ path: 'Instant Files/Scan.pdf', card });
    expect(b.cfg.mine).toEqual({});
    expect(folder.files()).toEqual(['Instant Files/Scan.pdf']);
    // B had no bytes of it: they were read from the folder.
    expect(b.bytes.get(hash)).toBeDefined();
  });
});
