import { IDBFactory, IDBObjectStore } from 'fake-indexeddb';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { FILES_DB, FILES_STORE, FileBytesStore, READ_OK_MS } from './bytes';

const bytesOf = (n: number, fill = 7) => new Uint8Array(n).fill(fill);

// Object addresses made and released, in place of the page's URL functions.
function urls() {
  let n = 0;
  const made: string[] = [];
  const revoked: string[] = [];
  return {
    made,
    revoked,
    createUrl: (b: Blob) => {
      const u = `blob:test/${++n}/${b.type}/${b.size}`;
      made.push(u);
      return u;
    },
    revokeUrl: (u: string) => void revoked.push(u),
  };
}

function makeStore(factory: IDBFactory | null = new IDBFactory(), extra: Partial<ConstructorParameters<typeof FileBytesStore>[0]> = {}) {
  const u = urls();
  let now = 1_000_000;
  const store = new FileBytesStore({ factory, createUrl: u.createUrl, revokeUrl: u.revokeUrl, now: () => now, ...extra });
  return { store, factory, u, tick: (ms: number) => (now += ms) };
}

// A database that opens but refuses one kind of request, as a full disk or a quota would.
function refuse(method: 'put' | 'get' | 'count' | 'delete', how: 'throw' | 'abort') {
  const orig = IDBObjectStore.prototype[method] as (...a: unknown[]) => IDBRequest;
  return vi.spyOn(IDBObjectStore.prototype, method).mockImplementation(function (this: IDBObjectStore, ...args: unknown[]) {
    if (how === 'throw') throw new DOMException('refused', 'QuotaExceededError');
    const req = orig.apply(this, args);
    this.transaction.abort();
    return req;
  } as never);
}

// A factory whose database never opens.
const unopenable = {
  open() {
    const req = { error: new DOMException('no', 'UnknownError') } as unknown as IDBOpenDBRequest;
    setTimeout(() => req.onerror?.(new Event('error')), 0);
    return req;
  },
} as unknown as IDBFactory;

afterEach(() => {
  vi.restoreAllMocks();
});

describe('the file bytes store', () => {
  it('keeps the bytes in "tallora-files", store "f", under hash.kind', async () => {
    const { store, factory } = makeStore();
    expect(await store.writeLocal('ab', 'pdf', bytesOf(10))).toBe(true);
    await store.close();
    const db = await new Promise<IDBDatabase>((res) => {
      const r = factory!.open(FILES_DB, 1);
      r.onsuccess = () => res(r.result);
    });
    expect([...db.objectStoreNames]).toEqual([FILES_STORE]);
    const keys = await new Promise<IDBValidKey[]>((res) => {
      const r = db.transaction(FILES_STORE).objectStore(FILES_STORE).getAllKeys();
      r.onsuccess = () => res(r.result);
    });
    expect(keys).toEqual(['ab.pdf']);
    db.close();
  });

  it('reads written bytes back in a later page run, and forgets removed ones', async () => {
    const factory = new IDBFactory();
    const first = makeStore(factory).store;
    await first.writeLocal('h', 'pdf', bytesOf(1000, 3));
    await first.close();
    const later = makeStore(factory).store;
    expect(await later.hasLocal('h', 'pdf')).toBe(true);
    expect(await later.readLocal('h', 'pdf')).toEqual(bytesOf(1000, 3));
    await later.removeLocal('h', 'pdf');
    expect(await later.readLocal('h', 'pdf')).toBeNull();
    expect(await later.hasLocal('h', 'pdf')).toBe(false);
    expect(await makeStore(factory).store.readLocal('h', 'pdf')).toBeNull();
  });

  it('answers none and false for a file it never held', async () => {
    const { store } = makeStore();
    expect(await store.readLocal('x', 'pdf')).toBeNull();
    expect(await store.hasLocal('x', 'pdf')).toBe(false);
    expect(await store.localUri('x', 'pdf', 'application/pdf')).toBeNull();
  });
});

describe('a write the database refuses', () => {
  it.each([
    ['a put that throws', () => refuse('put', 'throw'), new IDBFactory()],
    ['a transaction that aborts', () => refuse('put', 'abort'), new IDBFactory()],
    ['a database that cannot be opened', () => undefined, unopenable],
    ['a page without an indexed database', () => undefined, null],
  ])('(%s) answers false, yet the bytes stay readable for the page run', async (_n, arrange, factory) => {
    arrange();
    const { store } = makeStore(factory as IDBFactory | null, { memoryMax: 10 });
    expect(await store.writeLocal('h', 'pdf', bytesOf(100))).toBe(false);
    // Over the memory bound, and still kept: they are not safely stored.
    expect(await store.writeLocal('h2', 'pdf', bytesOf(100))).toBe(false);
    expect(await store.readLocal('h', 'pdf')).toEqual(bytesOf(100));
    expect(await store.hasLocal('h', 'pdf')).toBe(true);
    expect(await store.localUri('h', 'pdf', 'application/pdf')).toMatch(/^blob:/);
    vi.restoreAllMocks();
    if (factory instanceof IDBFactory) expect(await makeStore(factory).store.readLocal('h', 'pdf')).toBeNull();
  });

  it('a database that opens again later takes the next write', async () => {
    let fail = true;
    const real = new IDBFactory();
    const flaky = { open: (n: string, v?: number) => (fail ? unopenable.open(n, v) : real.open(n, v)) } as unknown as IDBFactory;
    const { store } = makeStore(flaky);
    expect(await store.writeLocal('h', 'pdf', bytesOf(5))).toBe(false);
    fail = false;
    expect(await store.writeLocal('h', 'pdf', bytesOf(5))).toBe(true);
    expect(await makeStore(real).store.readLocal('h', 'pdf')).toEqual(bytesOf(5));
  });

  it('read and delete failures give none and are ignored', async () => {
    const { store, factory } = makeStore();
    await store.writeLocal('h', 'pdf', bytesOf(5));
    const later = makeStore(factory).store;
    refuse('get', 'throw');
    refuse('count', 'abort');
    expect(await later.readLocal('h', 'pdf')).toBeNull();
    expect(await later.hasLocal('h', 'pdf')).toBe(false);
    refuse('delete', 'throw');
    await expect(later.removeLocal('h', 'pdf')).resolves.toBeUndefined();
  });
});

describe('the memory cache', () => {
  it('drops the oldest confirmed bytes past its bound; they are then read from the database', async () => {
    const { store } = makeStore(new IDBFactory(), { memoryMax: 250 });
    await store.writeLocal('a', 'pdf', bytesOf(100, 1));
    await store.writeLocal('b', 'pdf', bytesOf(100, 2));
    expect(store.memoryBytes()).toBe(200);
    await store.writeLocal('c', 'pdf', bytesOf(100, 3));
    expect(store.memoryBytes()).toBe(200);
    const get = vi.spyOn(IDBObjectStore.prototype, 'get');
    expect(await store.readLocal('c', 'pdf')).toEqual(bytesOf(100, 3));
    expect(get).not.toHaveBeenCalled();
    expect(await store.readLocal('a', 'pdf')).toEqual(bytesOf(100, 1));
    expect(get).toHaveBeenCalledTimes(1);
  });

  it('keeps unconfirmed bytes and drops confirmed ones around them', async () => {
    const { store } = makeStore(new IDBFactory(), { memoryMax: 150 });
    const spy = refuse('put', 'abort');
    await store.writeLocal('lost', 'pdf', bytesOf(100, 9));
    spy.mockRestore();
    await store.writeLocal('ok1', 'pdf', bytesOf(100, 1));
    await store.writeLocal('ok2', 'pdf', bytesOf(40, 2));
    // 240 bytes held: ok1 goes; "lost" stays although it is the oldest.
    expect(store.memoryBytes()).toBe(140);
    expect(await store.readLocal('lost', 'pdf')).toEqual(bytesOf(100, 9));
  });

  it('a rewrite of the same file moves it to the newest place', async () => {
    const { store } = makeStore(new IDBFactory(), { memoryMax: 250 });
    await store.writeLocal('a', 'pdf', bytesOf(100, 1));
    await store.writeLocal('b', 'pdf', bytesOf(100, 2));
    await store.writeLocal('a', 'pdf', bytesOf(100, 4));
    await store.writeLocal('c', 'pdf', bytesOf(100, 3));
    const get = vi.spyOn(IDBObjectStore.prototype, 'get');
    expect(await store.readLocal('a', 'pdf')).toEqual(bytesOf(100, 4));
    expect(get).not.toHaveBeenCalled();
  });
});

describe('checking for a file', () => {
  it('uses a cheap count for 30 minutes after a positive check, then reads again', async () => {
    const { store, factory } = makeStore();
    await store.writeLocal('h', 'pdf', bytesOf(5));
    const later = makeStore(factory);
    expect(await later.store.hasLocal('h', 'pdf')).toBe(true);
    const get = vi.spyOn(IDBObjectStore.prototype, 'get');
    expect(await later.store.hasLocal('h', 'pdf')).toBe(true);
    expect(get).not.toHaveBeenCalled();
    later.tick(READ_OK_MS);
    expect(await later.store.hasLocal('h', 'pdf')).toBe(true);
    expect(get).toHaveBeenCalledTimes(1);
  });

  it('finds out when the bytes left the database behind its back', async () => {
    const { store, factory } = makeStore();
    await store.writeLocal('h', 'pdf', bytesOf(5));
    const viewer = makeStore(factory).store;
    expect(await viewer.hasLocal('h', 'pdf')).toBe(true);
    await store.removeLocal('h', 'pdf');
    expect(await viewer.hasLocal('h', 'pdf')).toBe(false);
  });
});

describe('in-page addresses', () => {
  it('are made once per file and typed with the kind', async () => {
    const { store, u } = makeStore();
    await store.writeLocal('h', 'pdf', bytesOf(12));
    const [a, b] = await Promise.all([store.localUri('h', 'pdf', 'application/pdf'), store.localUri('h', 'pdf', 'application/pdf')]);
    expect(a).toBe(b);
    expect(u.made).toEqual(['blob:test/1/application/pdf/12']);
  });

  it('removing a file releases its address; a later one is new', async () => {
    const { store, u } = makeStore();
    await store.writeLocal('h', 'pdf', bytesOf(12));
    const first = await store.localUri('h', 'pdf', 'application/pdf');
    await store.removeLocal('h', 'pdf');
    expect(u.revoked).toEqual([first]);
    expect(await store.localUri('h', 'pdf', 'application/pdf')).toBeNull();
    await store.writeLocal('h', 'pdf', bytesOf(12));
    const second = await store.localUri('h', 'pdf', 'application/pdf');
    expect(second).not.toBe(first);
    expect(second).toMatch(/^blob:/);
  });

  it('a miss is not remembered', async () => {
    const { store } = makeStore();
    expect(await store.localUri('h', 'pdf', 'application/pdf')).toBeNull();
    await store.writeLocal('h', 'pdf', bytesOf(3));
    expect(await store.localUri('h', 'pdf', 'application/pdf')).toMatch(/^blob:/);
  });
});
