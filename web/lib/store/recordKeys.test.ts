import { describe, expect, it } from 'vitest';
import { initialState } from './initial';
import { deletedHere, docHash, planWrites, recordKey, tooBig, trashKeys, unsentTrash, type WriteOp } from './recordKeys';
import type { AppState, TrashEntry } from './types';

describe('record keys', () => {
  it.each([
    ['categories', 'inbox', 'categories~inbox'],
    ['categories', 'a/b', 'categories~a_b'],
    ['tasks', 'x//y/', 'tasks~x__y_'],
  ])('%s %s -> %s', (c, id, key) => expect(recordKey(c, id)).toBe(key));
});

describe('record hash', () => {
  it('hashes non-JSON text as it stands and ignores key order', () => {
    expect(docHash('abc')).toBe('3772q3:3');
    expect(docHash('{"name":"x","id":"a"}')).toBe(docHash('{"id":"a","name":"x"}'));
    expect(docHash('{"a":{"z":1,"b":[2,{"d":1,"c":0}]}}')).toBe(docHash('{ "a" : { "b":[2,{"c":0,"d":1}], "z":1 } }'));
    expect(docHash('{"a":1}')).not.toBe(docHash('{"a":2}'));
  });
});

describe('too big', () => {
  it.each([
    ['348,160 ASCII characters', 'a'.repeat(348_160), false],
    ['400,000 Hebrew letters (800,000 bytes)', 'א'.repeat(400_000), false],
    ['350,000 Chinese characters (1,050,000 bytes)', '中'.repeat(350_000), true],
    ['1,000,000 ASCII characters', 'a'.repeat(1_000_000), true],
    ['999,999 ASCII characters', 'a'.repeat(999_999), false],
    ['348,161 Chinese characters (1,044,483 bytes)', '中'.repeat(348_161), true],
    ['surrogate pairs count 4 bytes', '😀'.repeat(261_121), true],
    ['surrogate pairs just under', '😀'.repeat(261_120), false],
  ])('%s -> %s', (_n, text, big) => expect(tooBig(text)).toBe(big));
});

describe('write plans', () => {
  const dels = (n: number): WriteOp[] => Array.from({ length: n }, (_, i) => ({ key: 'tasks~' + i, json: null }));
  it('1,000 deletions with 399 per batch give 399, 399 and 202', () => {
    const p = planWrites(dels(1000), 399);
    expect(p.chunks.map((c) => c.length)).toEqual([399, 399, 202]);
    expect(p.big).toEqual([]);
    expect(p.chunks.flat().map((o) => o.key)).toEqual(dels(1000).map((o) => o.key));
  });
  it('four 900,000-character writes give a batch of three and one; 1,000,000 characters go to big', () => {
    const w = (k: string, n: number): WriteOp => ({ key: k, json: 'a'.repeat(n) });
    const p = planWrites([w('a', 900_000), w('b', 900_000), w('huge', 1_000_000), w('c', 900_000), w('d', 900_000)], 399);
    expect(p.chunks.map((c) => c.map((o) => o.key))).toEqual([['a', 'b', 'c'], ['d']]);
    expect(p.big).toEqual(['huge']);
  });
  it('an empty list plans nothing', () => {
    expect(planWrites([], 399)).toEqual({ chunks: [], big: [] });
  });
});

// A state whose trash holds a list bundle, as the cloud still has it.
function fixture() {
  const state: AppState = initialState();
  const list = { id: 'L1', name: 'Shop', icon: 'list', order: -1, onHome: false };
  const card = { id: 'C1', categoryId: 'L1', name: 'Card', order: 0, createdAt: '2026-01-01T00:00:00.000Z' };
  const task = { id: 'T1', categoryId: 'L1', text: 'milk', important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 0 };
  const entry: TrashEntry = {
    id: 'tr_1', deletedAt: '2026-01-02T00:00:00.000Z', kind: 'list', title: 'Shop',
    list: { category: list, folders: [card], contactGroups: [], entries: [], tasks: [task], groupIds: [], journal: [] },
  };
  state.trash = [entry];
  const docs = new Map<string, string>([
    ['categories~inbox', JSON.stringify(state.categories[0])],
    ['categories~L1', JSON.stringify(list)],
    ['folders~C1', JSON.stringify(card)],
    ['tasks~T1', JSON.stringify(task)],
    ['trash~tr_1', JSON.stringify(entry)],
  ]);
  const synced = new Map<string, string>([...docs].map(([k, v]) => [k, docHash(v)]));
  return { state, docs, synced, entry };
}

describe('deletions made on this device', () => {
  it('reports the records of a trashed list that the cloud still holds unchanged', () => {
    const { state, docs, synced } = fixture();
    expect([...deletedHere(state, docs, synced, docHash)].sort()).toEqual(['categories~L1', 'folders~C1', 'tasks~T1']);
  });
  it.each([
    ['after a reset', (f: ReturnType<typeof fixture>) => ({ ...f, opts: { reset: true } })],
    ['without a synced map', (f: ReturnType<typeof fixture>) => ({ ...f, synced: null })],
    ['when the card was edited on another device', (f: ReturnType<typeof fixture>) => {
      f.docs.set('folders~C1', JSON.stringify({ id: 'C1', categoryId: 'L1', name: 'Edited', order: 0 }));
      return f;
    }],
    ['when the list is live again', (f: ReturnType<typeof fixture>) => {
      f.state.categories.push({ id: 'L1', icon: 'list', order: 0, onHome: false });
      return f;
    }],
    ['when a changed record refers to a trashed id', (f: ReturnType<typeof fixture>) => {
      f.docs.set('tasks~T9', JSON.stringify({ id: 'T9', categoryId: 'L1' }));
      return f;
    }],
    ['when the trash record is gone from the cloud', (f: ReturnType<typeof fixture>) => ({ ...f, opts: { trashGone: (k: string) => k === 'trash~tr_1' } })],
    ['in a view-only share', (f: ReturnType<typeof fixture>) => ({ ...f, opts: { share: { rootId: 'inbox', canEdit: false } } })],
    ['in a share whose root is not live', (f: ReturnType<typeof fixture>) => ({ ...f, opts: { share: { rootId: 'gone', canEdit: true } } })],
  ])('reports nothing %s', (_n, change) => {
    const f = change(fixture()) as ReturnType<typeof fixture> & { synced: Map<string, string> | null; opts?: object };
    expect(deletedHere(f.state, f.docs, f.synced, docHash, f.opts ?? {}).size).toBe(0);
  });
  it('accepts an editable share whose root is live', () => {
    const { state, docs, synced } = fixture();
    expect(deletedHere(state, docs, synced, docHash, { share: { rootId: 'inbox', canEdit: true } }).size).toBe(3);
  });
});

describe('trash keys', () => {
  it('lists every record of every payload, skipping records without an id', () => {
    const b = (id: string) => ({ category: { id }, folders: [{ id: id + 'f' }, {}], contactGroups: [{ id: id + 'g' }], entries: [{ id: id + 'e' }], tasks: [{ id: id + 't' }], groupIds: [], journal: [{ id: id + 'j' }] });
    const e = {
      id: 'tr_x', deletedAt: '', kind: 'core', title: '',
      list: b('a/1'), group: { id: 'G' }, groupLists: [b('b')], folder: { folder: { id: 'F' }, tasks: [{ id: 'FT' }], journal: [{ id: 'FJ' }] },
      contactGroup: { group: { id: 'CG' }, folderIds: [] }, tasks: [{ id: 'T' }], core: { id: 'Q' }, event: { id: 'EV' },
      coreBundle: { cabinets: [{ id: 'K' }], groups: [{ id: 'KG' }], lists: [b('c')] },
    } as unknown as TrashEntry;
    expect(trashKeys(e)).toEqual([
      'categories~a_1', 'folders~a_1f', 'contactGroups~a_1g', 'entries~a_1e', 'tasks~a_1t', 'journal~a_1j',
      'groups~G',
      'categories~b', 'folders~bf', 'contactGroups~bg', 'entries~be', 'tasks~bt', 'journal~bj',
      'folders~F', 'tasks~FT', 'journal~FJ', 'contactGroups~CG', 'tasks~T', 'cores~Q', 'journal~EV',
      'cabinets~K', 'groups~KG',
      'categories~c', 'folders~cf', 'contactGroups~cg', 'entries~ce', 'tasks~ct', 'journal~cj',
    ]);
  });
  it('unsent trash: the keys of entries whose own record is too big', () => {
    const { state, docs } = fixture();
    expect(unsentTrash(state, docs).size).toBe(0);
    docs.set('trash~tr_1', 'a'.repeat(1_000_000));
    expect([...unsentTrash(state, docs)].sort()).toEqual(['categories~L1', 'folders~C1', 'tasks~T1']);
  });
});
