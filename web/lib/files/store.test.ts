import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { KeyValueStore } from '../store/persist';
import { addCard, renameCard } from './changes';
import { card } from './fixtures.test-util';
import {
  bindFilesAccount, filesAccount, filesLoadFailed, filesLoaded, flushFiles, getFiles, resetFilesStore, setFiles, subscribeFiles,
} from './store';

// A key-value store whose reads can be held back and whose writes can fail.
class TestStorage implements KeyValueStore {
  data = new Map<string, string>();
  writes: [string, string][] = [];
  failWrites = false;
  failReads = false;
  held: { key: string; release: () => void }[] = [];
  hold = false;
  getItem(key: string): Promise<string | null> {
    if (this.failReads) return Promise.reject(new Error('read failed'));
    if (!this.hold) return Promise.resolve(this.data.get(key) ?? null);
    return new Promise((resolve) => this.held.push({ key, release: () => resolve(this.data.get(key) ?? null) }));
  }
  setItem(key: string, value: string): void {
    if (this.failWrites) throw new Error('quota');
    this.writes.push([key, value]);
    this.data.set(key, value);
  }
}

const KEY = 'tallora.files.v1:u1';
const stored = (s: TestStorage, key = KEY) => JSON.parse(s.data.get(key) ?? 'null');
const flushMicro = () => vi.advanceTimersByTimeAsync(0);

let storage: TestStorage;
beforeEach(() => {
  vi.useFakeTimers();
  storage = new TestStorage();
  resetFilesStore(storage);
});
afterEach(() => {
  resetFilesStore();
  vi.useRealTimers();
});

describe('loading an account', () => {
  it.each([
    ['a stored index', JSON.stringify({ cards: { a: card('a', 'h') }, blobs: {} }), false, ['a']],
    ['no stored index (a new account)', null, false, []],
    ['text that is not JSON', '{cards', true, []],
    ['an object without cards and blobs', JSON.stringify({ cards: {} }), true, []],
    ['a list in place of the cards', JSON.stringify({ cards: [], blobs: {} }), true, []],
    ['JSON null', 'null', true, []],
  ])('from %s', async (_n, text, failed, ids) => {
    if (text !== null) storage.data.set(KEY, text);
    await bindFilesAccount('u1');
    expect(filesLoaded()).toBe(true);
    expect(filesLoadFailed()).toBe(failed);
    expect(Object.keys(getFiles().cards)).toEqual(ids);
  });

  it('a failed load never saves over the stored text, whatever changes', async () => {
    storage.data.set(KEY, 'damaged');
    await bindFilesAccount('u1');
    setFiles((s) => addCard(s, card('a', 'h')));
    expect(getFiles().cards.a).toBeDefined();
    await vi.advanceTimersByTimeAsync(5000);
    await flushFiles();
    expect(storage.data.get(KEY)).toBe('damaged');
    expect(storage.writes).toEqual([]);
  });

  it('a read failure counts as a failed load', async () => {
    storage.failReads = true;
    await bindFilesAccount('u1');
    expect(filesLoadFailed()).toBe(true);
  });

  it('updates made while the account is loading are replayed on the loaded state', async () => {
    storage.data.set(KEY, JSON.stringify({ cards: { a: card('a', 'h', { title: 'Old' }) }, blobs: {} }));
    storage.hold = true;
    const done = bindFilesAccount('u1');
    expect(filesLoaded()).toBe(false);
    setFiles((s) => addCard(s, card('b', 'h2')));
    setFiles((s) => renameCard(s, 'a', 'New'));
    // Shown at once, on the empty state the page has so far.
    expect(Object.keys(getFiles().cards)).toEqual(['b']);
    storage.held.forEach((h) => h.release());
    await done;
    expect(Object.keys(getFiles().cards).sort()).toEqual(['a', 'b']);
    expect(getFiles().cards.a.title).toBe('New');
    await vi.advanceTimersByTimeAsync(400);
    expect(Object.keys(stored(storage).cards).sort()).toEqual(['a', 'b']);
  });

  it('binding the account being loaded again returns the same completion', async () => {
    storage.hold = true;
    const a = bindFilesAccount('u1');
    expect(bindFilesAccount('u1')).toBe(a);
    expect(storage.held).toHaveLength(1);
    storage.held[0].release();
    await a;
    expect(bindFilesAccount('u1')).toBe(a);
  });

  it('a load that ends after another account was bound is dropped', async () => {
    storage.data.set(KEY, JSON.stringify({ cards: { a: card('a', 'h') }, blobs: {} }));
    storage.data.set('tallora.files.v1:u2', JSON.stringify({ cards: { b: card('b', 'h') }, blobs: {} }));
    storage.hold = true;
    void bindFilesAccount('u1');
    const second = bindFilesAccount('u2');
    storage.held[1].release();
    await second;
    storage.held[0].release();
    await flushMicro();
    expect(filesAccount()).toBe('u2');
    expect(Object.keys(getFiles().cards)).toEqual(['b']);
  });
});

describe('saving', () => {
  it('writes 400 ms after the last change, once', async () => {
    await bindFilesAccount('u1');
    await vi.advanceTimersByTimeAsync(400);
    storage.writes = [];
    setFiles((s) => addCard(s, card('a', 'h')));
    await vi.advanceTimersByTimeAsync(300);
    setFiles((s) => addCard(s, card('b', 'h')));
    await vi.advanceTimersByTimeAsync(399);
    expect(storage.writes).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(storage.writes).toHaveLength(1);
    expect(Object.keys(stored(storage).cards)).toEqual(['a', 'b']);
  });

  it('an updater that changes nothing neither saves nor notifies', async () => {
    await bindFilesAccount('u1');
    await vi.advanceTimersByTimeAsync(400);
    storage.writes = [];
    const heard = vi.fn();
    subscribeFiles(heard);
    setFiles((s) => s);
    await vi.advanceTimersByTimeAsync(1000);
    expect(heard).not.toHaveBeenCalled();
    expect(storage.writes).toEqual([]);
  });

  it('switching accounts saves the pending change of the previous one at once', async () => {
    await bindFilesAccount('u1');
    setFiles((s) => addCard(s, card('a', 'h')));
    const heard: number[] = [];
    subscribeFiles((s) => heard.push(Object.keys(s.cards).length));
    await bindFilesAccount('u2');
    expect(Object.keys(stored(storage).cards)).toEqual(['a']);
    expect(getFiles().cards).toEqual({});
    expect(heard[0]).toBe(0);
    await vi.advanceTimersByTimeAsync(400);
    expect(stored(storage, 'tallora.files.v1:u2')).toEqual({ cards: {}, blobs: {} });
  });

  it('signing out empties the state and stops there', async () => {
    await bindFilesAccount('u1');
    setFiles((s) => addCard(s, card('a', 'h')));
    await bindFilesAccount(null);
    expect(filesAccount()).toBeNull();
    expect(getFiles().cards).toEqual({});
    expect(filesLoaded()).toBe(false);
    setFiles((s) => addCard(s, card('x', 'h')));
    await vi.advanceTimersByTimeAsync(1000);
    expect(Object.keys(stored(storage).cards)).toEqual(['a']);
  });

  it('a refused write is retried, and the account bound again meanwhile sees its latest state', async () => {
    await bindFilesAccount('u1');
    await vi.advanceTimersByTimeAsync(400);
    storage.failWrites = true;
    setFiles((s) => addCard(s, card('a', 'h')));
    await vi.advanceTimersByTimeAsync(400);
    await bindFilesAccount('u2');
    await bindFilesAccount('u1');
    expect(Object.keys(getFiles().cards)).toEqual(['a']);
    expect(filesLoadFailed()).toBe(false);
    storage.failWrites = false;
    await vi.advanceTimersByTimeAsync(60_000);
    expect(Object.keys(stored(storage).cards)).toEqual(['a']);
  });

  it('a refused write is tried again later with no further change', async () => {
    await bindFilesAccount('u1');
    await vi.advanceTimersByTimeAsync(400);
    storage.failWrites = true;
    setFiles((s) => addCard(s, card('a', 'h')));
    await vi.advanceTimersByTimeAsync(400);
    storage.failWrites = false;
    expect(stored(storage).cards).toEqual({});
    await vi.advanceTimersByTimeAsync(5000);
    expect(Object.keys(stored(storage).cards)).toEqual(['a']);
  });

  it('a listener that throws does not keep the others from hearing', async () => {
    await bindFilesAccount('u1');
    const heard = vi.fn();
    subscribeFiles(() => {
      throw new Error('bad listener');
    });
    const off = subscribeFiles(heard);
    setFiles((s) => addCard(s, card('a', 'h')));
    expect(heard).toHaveBeenCalledTimes(1);
    off();
    setFiles((s) => addCard(s, card('b', 'h')));
    expect(heard).toHaveBeenCalledTimes(1);
  });
});
