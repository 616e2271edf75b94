import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { hashOf } from '../store/recordKeys';
import { DELTA_PREFIX, memorySyncStorage, SyncBook, SYNCED_PREFIX } from './book';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function book(flushes: boolean[] = []) {
  const storage = memorySyncStorage();
  const flush = vi.fn(async () => (flushes.length ? flushes.shift()! : true));
  return { storage, flush, book: new SyncBook({ storage, flush }) };
}
const P = 'users/u1/items';

describe('delta bookmarks', () => {
  it('reach storage 800 ms after the last change and only after the state was flushed', async () => {
    const { storage, flush, book: b } = book();
    b.saveDelta(P, { lastAt: 5, lastFull: 1 });
    await vi.advanceTimersByTimeAsync(500);
    b.saveDelta(P, { lastAt: 9, lastFull: 1 });
    await vi.advanceTimersByTimeAsync(700);
    expect(storage.data.has(DELTA_PREFIX + P)).toBe(false);
    expect(await b.loadDelta(P)).toEqual({ lastAt: 9, lastFull: 1 });
    await vi.advanceTimersByTimeAsync(100);
    expect(flush).toHaveBeenCalledTimes(1);
    expect(JSON.parse(storage.data.get(DELTA_PREFIX + P)!)).toEqual({ lastAt: 9, lastFull: 1 });
  });

  it('wait 30 s after a failed flush, unless a newer save comes first', async () => {
    const { storage, book: b } = book([false, true]);
    b.saveDelta(P, { lastAt: 5, lastFull: 1 });
    await vi.advanceTimersByTimeAsync(800);
    expect(storage.data.has(DELTA_PREFIX + P)).toBe(false);
    await vi.advanceTimersByTimeAsync(29_000);
    expect(storage.data.has(DELTA_PREFIX + P)).toBe(false);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(JSON.parse(storage.data.get(DELTA_PREFIX + P)!)).toEqual({ lastAt: 5, lastFull: 1 });
  });

  it.each([
    ['{"lastAt":1}', undefined],
    ['{"lastAt":"1","lastFull":2}', undefined],
    ['not json', undefined],
    ['null', undefined],
    ['{"lastAt":3,"lastFull":4}', { lastAt: 3, lastFull: 4 }],
  ])('a stored %s reads as %j', async (text, want) => {
    const { storage, book: b } = book();
    storage.setItem(DELTA_PREFIX + P, text);
    expect(await b.loadDelta(P)).toEqual(want);
  });
});

describe('synced maps', () => {
  it('store the hashes of the latest map only', async () => {
    const { storage, book: b } = book();
    b.setSynced(P, [['tasks~a', '{"id":"a"}']]);
    await vi.advanceTimersByTimeAsync(300);
    const m = b.setSynced(P, [['tasks~b', '{"id":"b"}']]);
    b.markSynced(P, [['tasks~c', '{"id":"c"}']], ['tasks~b']);
    expect([...m.keys()]).toEqual(['tasks~c']);
    await vi.advanceTimersByTimeAsync(600);
    expect(JSON.parse(storage.data.get(SYNCED_PREFIX + P)!)).toEqual(['tasks~c', hashOf('{"id":"c"}')]);
    const again = new SyncBook({ storage, flush: async () => true });
    expect(await again.loadSynced(P)).toEqual(new Map([['tasks~c', hashOf('{"id":"c"}')]]));
  });

  it.each<[string, string, [string, string][] | undefined]>([
    ['a flat list of keys and hashes', '["tasks~a","h1","tasks~b","h2"]', [['tasks~a', 'h1'], ['tasks~b', 'h2']]],
    ['an object written by an earlier version', '{"tasks~a":"h1","tasks~b":"h2"}', [['tasks~a', 'h1'], ['tasks~b', 'h2']]],
    ['an empty list', '[]', []],
    ['entries that are not texts, skipped', '["tasks~a",5,"tasks~b","h2",null,"h3"]', [['tasks~b', 'h2']]],
    ['an object with values that are not texts', '{"tasks~a":1,"tasks~b":"h2"}', [['tasks~b', 'h2']]],
    ['a list of odd length', '["tasks~a","h1","tasks~b"]', undefined],
    ['a number', '5', undefined],
    ['null', 'null', undefined],
    ['text that is not JSON', '{oops', undefined],
  ])('read back from %s', async (_what, text, pairs) => {
    const storage = memorySyncStorage();
    storage.setItem(SYNCED_PREFIX + P, text);
    const b = new SyncBook({ storage, flush: async () => true });
    expect(await b.loadSynced(P)).toEqual(pairs && new Map(pairs));
  });

  it('read back what they wrote, keys with any characters included', async () => {
    const { storage, book: b } = book();
    const pairs: [string, string][] = [['tasks~a"b', '{"id":"a\\"}'], ['personal~tasks~x,y', '[]'], ['notes~שלום', '{}']];
    b.setSynced(P, pairs);
    await vi.advanceTimersByTimeAsync(600);
    const again = new SyncBook({ storage, flush: async () => true });
    expect(await again.loadSynced(P)).toEqual(new Map(pairs.map(([k, j]) => [k, hashOf(j)])));
  });

  it('are absent until made, and markSynced makes one', async () => {
    const { book: b } = book();
    expect(await b.loadSynced(P)).toBeUndefined();
    b.markSynced(P, [], ['x']);
    expect(await b.loadSynced(P)).toEqual(new Map());
  });

  it('are forgotten with every bookmark by clearSynced, other keys stay', async () => {
    const { storage, book: b } = book();
    storage.setItem('tallora.state.v1', 'keep');
    b.setSynced(P, [['k', 'v']]);
    b.saveDelta(P, { lastAt: 1, lastFull: 1 });
    await vi.advanceTimersByTimeAsync(1000);
    storage.setItem(SYNCED_PREFIX + 'shares/s/items', '{}');
    const cleared = b.clearSynced();
    const read = b.loadSynced(P);
    await cleared;
    expect(await read).toBeUndefined();
    expect(await b.loadDelta(P)).toBeUndefined();
    expect([...storage.data.keys()]).toEqual(['tallora.state.v1']);
  });

  it('ignore storage that fails', async () => {
    const storage = memorySyncStorage();
    storage.setItem = () => {
      throw new Error('full');
    };
    const b = new SyncBook({ storage, flush: async () => true });
    b.setSynced(P, [['k', 'v']]);
    b.saveDelta(P, { lastAt: 1, lastFull: 1 });
    await vi.advanceTimersByTimeAsync(1000);
    expect(await b.loadSynced(P)).toEqual(new Map([['k', hashOf('v')]]));
  });
});

describe('a page going away', () => {
  it('writes the waiting map and bookmark at once, and their timers write nothing older later', async () => {
    const { storage, book: b } = book();
    b.setSynced(P, [['tasks~a', '{"id":"a"}']]);
    b.saveDelta(P, { lastAt: 7, lastFull: 2 });
    b.writePending();
    expect(JSON.parse(storage.data.get(SYNCED_PREFIX + P)!)).toEqual(['tasks~a', hashOf('{"id":"a"}')]);
    expect(JSON.parse(storage.data.get(DELTA_PREFIX + P)!)).toEqual({ lastAt: 7, lastFull: 2 });
    storage.setItem(SYNCED_PREFIX + P, 'untouched');
    await vi.advanceTimersByTimeAsync(2000);
    expect(storage.data.get(SYNCED_PREFIX + P)).toBe('untouched');
  });
});
