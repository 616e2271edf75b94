import { IDBFactory } from 'fake-indexeddb';
import { describe, expect, it } from 'vitest';
import { idbStorage, primeStateStorage, takePrimedStateStorage } from './kv';
import { STATE_KEY, loadState } from './persist';
import { parseCurrent } from './parse';
import { initialState } from './initial';

describe('indexed storage of the state document', () => {
  it('keeps texts by key, across connections', async () => {
    const f = new IDBFactory();
    const a = idbStorage(f, null);
    expect(await a.getItem('k')).toBeNull();
    await a.setItem('k', 'v1');
    await a.setItem('k', '');
    await a.setItem('big', 'x'.repeat(6_000_000));
    const b = idbStorage(f, null);
    expect(await b.getItem('k')).toBe('');
    expect((await b.getItem('big'))!.length).toBe(6_000_000);
  });

  it('reads a copy left in local storage and moves it at the next write', async () => {
    const f = new IDBFactory();
    localStorage.setItem(STATE_KEY, JSON.stringify(initialState()));
    const s = idbStorage(f, localStorage);
    const r = await loadState(s, parseCurrent, { sleep: async () => {} });
    expect(r.state).toEqual(initialState());
    await s.setItem(STATE_KEY, '{"moved":1}');
    expect(localStorage.getItem(STATE_KEY)).toBeNull();
    expect(await s.getItem(STATE_KEY)).toBe('{"moved":1}');
  });

  it('a database that cannot open fails the read, which the load reports as unreadable', async () => {
    const broken = { open: () => { throw new Error('denied'); } } as unknown as IDBFactory;
    const s = idbStorage(broken, null);
    await expect(s.getItem('k')).rejects.toThrow();
    const r = await loadState(s, parseCurrent, { sleep: async () => {} });
    expect(r).toMatchObject({ state: null, protect: true, warn: true, resync: true });
  });
});

describe('the early read of the stored document', () => {
  it('answers each primed key once from the early read, then from the database', async () => {
    const f = new IDBFactory();
    await idbStorage(f, null).setItem('a', 'first');
    primeStateStorage(['a', 'b'], f, null);
    const s = takePrimedStateStorage()!;
    expect(takePrimedStateStorage()).toBeNull();
    expect(await s.getItem('a')).toBe('first');
    // The early answer is used up: a later read sees the database as it is now.
    await idbStorage(f, null).setItem('a', 'second');
    expect(await s.getItem('a')).toBe('second');
    expect(await s.getItem('b')).toBeNull();
  });

  it('a write drops the early answer of its key', async () => {
    const f = new IDBFactory();
    await idbStorage(f, null).setItem('a', 'old');
    primeStateStorage(['a'], f, null);
    const s = takePrimedStateStorage()!;
    await s.setItem('a', 'new');
    expect(await s.getItem('a')).toBe('new');
  });

  it('a failed early read is read again when asked for', async () => {
    let opens = 0;
    const f = new IDBFactory();
    const flaky = {
      open: (...a: Parameters<IDBFactory['open']>) => {
        if (opens++ === 0) throw new Error('busy');
        return f.open(...a);
      },
    } as unknown as IDBFactory;
    await idbStorage(f, null).setItem('a', 'kept');
    primeStateStorage(['a'], flaky, null);
    const s = takePrimedStateStorage()!;
    await expect(s.getItem('a')).rejects.toThrow();
    expect(await s.getItem('a')).toBe('kept');
  });

  it('nothing is primed without a database', () => {
    primeStateStorage(['a'], undefined, null);
    expect(takePrimedStateStorage()).toBeNull();
  });
});
