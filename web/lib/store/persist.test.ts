import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { initialState } from './initial';
import { parseCurrent } from './parse';
import {
  BAD_KEY_PREFIX, REC_KEY, STATE_KEY, copyOf, createPersister, flushState, loadState, mergeMissing, setPersister,
  type KeyValueStore,
} from './persist';
import type { AppState } from './types';

/** In-memory storage with failure injection per key. */
class FakeStorage implements KeyValueStore {
  data = new Map<string, string>();
  failGet = new Map<string, number>(); // key -> failures left (Infinity: always)
  failSet = new Set<string>();
  failAllSets = false;
  hang = false;
  reads: string[] = [];
  writes: [string, string][] = [];
  constructor(init: Record<string, string> = {}) {
    for (const [k, v] of Object.entries(init)) this.data.set(k, v);
  }
  async getItem(k: string) {
    this.reads.push(k);
    const left = this.failGet.get(k) ?? 0;
    if (left > 0) {
      this.failGet.set(k, left - 1);
      throw new Error('read failed');
    }
    return this.data.get(k) ?? null;
  }
  async setItem(k: string, v: string) {
    if (this.hang) await new Promise((r) => setTimeout(r, 10_000));
    if (this.failAllSets || this.failSet.has(k) || [...this.failSet].some((p) => p.endsWith('*') && k.startsWith(p.slice(0, -1)))) {
      throw new Error('quota');
    }
    this.writes.push([k, v]);
    this.data.set(k, v);
  }
  bad() {
    return [...this.data.keys()].filter((k) => k.startsWith(BAD_KEY_PREFIX));
  }
}

const doc = (uid?: string, extra: Partial<AppState> = {}): AppState => {
  const s = initialState();
  if (uid) s.settings.accountUid = uid;
  return { ...s, ...extra };
};
const text = (d: AppState) => JSON.stringify(d);
const noSleep = { sleep: async () => {}, now: () => 1_700_000_000_000 };

describe('choosing the stored copy', () => {
  const task = (id: string) => ({ id, categoryId: 'inbox', text: id, important: false, done: false, createdAt: '2026-01-01T00:00:00.000Z', order: 0 });
  type Row = {
    name: string;
    init: Record<string, string>;
    setup?: (s: FakeStorage) => void;
    want: { state: 'main' | 'rec' | 'merged' | null; protect: boolean; dropRecovery: boolean; resync: boolean; warn: boolean; bad: string[] };
  };
  const M = doc('u1', { tasks: [task('m')] });
  const R = doc('u1', { tasks: [task('r')] });
  const Rother = doc('u2', { tasks: [task('r')] });
  const rows: Row[] = [
    { name: 'nothing stored', init: {}, want: { state: null, protect: false, dropRecovery: false, resync: false, warn: false, bad: [] } },
    { name: 'main unreadable, recovery good', init: { [STATE_KEY]: text(M), [REC_KEY]: text(R) }, setup: (s) => s.failGet.set(STATE_KEY, Infinity),
      want: { state: 'rec', protect: true, dropRecovery: false, resync: false, warn: false, bad: [] } },
    { name: 'main unreadable, no recovery', init: { [STATE_KEY]: text(M) }, setup: (s) => s.failGet.set(STATE_KEY, Infinity),
      want: { state: null, protect: true, dropRecovery: false, resync: true, warn: true, bad: [] } },
    { name: 'main and recovery unreadable', init: { [STATE_KEY]: text(M), [REC_KEY]: text(R) }, setup: (s) => { s.failGet.set(STATE_KEY, Infinity); s.failGet.set(REC_KEY, Infinity); },
      want: { state: null, protect: true, dropRecovery: false, resync: true, warn: true, bad: [] } },
    { name: 'main empty, recovery good', init: { [STATE_KEY]: '', [REC_KEY]: text(R) },
      want: { state: 'rec', protect: false, dropRecovery: true, resync: false, warn: false, bad: [] } },
    { name: 'main not JSON, recovery good', init: { [STATE_KEY]: '{"version":14,', [REC_KEY]: text(R) },
      want: { state: 'rec', protect: false, dropRecovery: true, resync: false, warn: false, bad: ['{"version":14,'] } },
    { name: 'main not JSON, no recovery', init: { [STATE_KEY]: 'garbage' },
      want: { state: null, protect: false, dropRecovery: false, resync: true, warn: true, bad: ['garbage'] } },
    { name: 'main a foreign document, quarantine write fails', init: { [STATE_KEY]: '{"hello":1}', [REC_KEY]: text(R) }, setup: (s) => s.failSet.add(BAD_KEY_PREFIX + '*'),
      want: { state: 'rec', protect: true, dropRecovery: false, resync: false, warn: false, bad: [] } },
    { name: 'main parses, recovery empty', init: { [STATE_KEY]: text(M), [REC_KEY]: '' },
      want: { state: 'main', protect: false, dropRecovery: false, resync: false, warn: false, bad: [] } },
    { name: 'main parses, recovery unparsable', init: { [STATE_KEY]: text(M), [REC_KEY]: '[1,2' },
      want: { state: 'main', protect: false, dropRecovery: true, resync: true, warn: false, bad: ['[1,2'] } },
    { name: 'main parses, recovery unparsable and quarantine fails', init: { [STATE_KEY]: text(M), [REC_KEY]: '[1,2' }, setup: (s) => s.failSet.add(BAD_KEY_PREFIX + '*'),
      want: { state: 'main', protect: false, dropRecovery: false, resync: true, warn: false, bad: [] } },
    { name: 'main parses, recovery read fails once', init: { [STATE_KEY]: text(M), [REC_KEY]: text(R) }, setup: (s) => s.failGet.set(REC_KEY, 1),
      want: { state: 'main', protect: false, dropRecovery: false, resync: true, warn: false, bad: [] } },
    { name: 'main and recovery of two accounts', init: { [STATE_KEY]: text(M), [REC_KEY]: text(Rother) },
      want: { state: 'main', protect: false, dropRecovery: true, resync: true, warn: false, bad: [text(Rother)] } },
    { name: 'main and recovery of one account', init: { [STATE_KEY]: text(M), [REC_KEY]: text(R) },
      want: { state: 'merged', protect: false, dropRecovery: true, resync: true, warn: false, bad: [] } },
    { name: 'main read fails three times, then succeeds', init: { [STATE_KEY]: text(M) }, setup: (s) => s.failGet.set(STATE_KEY, 3),
      want: { state: 'main', protect: false, dropRecovery: false, resync: false, warn: false, bad: [] } },
  ];
  it.each(rows)('$name', async (row) => {
    const s = new FakeStorage(row.init);
    row.setup?.(s);
    const r = await loadState(s, parseCurrent, noSleep);
    const expectState = { main: M, rec: row.name.includes('two accounts') ? Rother : R, merged: { ...M, tasks: [task('m'), task('r')] }, none: null };
    expect(r.state).toEqual(row.want.state === null ? null : expectState[row.want.state]);
    expect({ protect: r.protect, dropRecovery: r.dropRecovery, resync: r.resync, warn: r.warn }).toEqual({
      protect: row.want.protect, dropRecovery: row.want.dropRecovery, resync: row.want.resync, warn: row.want.warn,
    });
    expect(s.bad().map((k) => s.data.get(k))).toEqual(row.want.bad);
    for (const k of s.bad()) expect(k).toBe(BAD_KEY_PREFIX + noSleep.now());
    // The main copy is never touched by a load.
    expect(s.writes.filter(([k]) => k === STATE_KEY || k === REC_KEY)).toEqual([]);
  });

  it('retries a failing read after 150, 500 and 1000 ms, then gives up', async () => {
    const waits: number[] = [];
    const s = new FakeStorage({ [STATE_KEY]: text(M) });
    s.failGet.set(STATE_KEY, Infinity);
    await loadState(s, parseCurrent, { sleep: async (ms) => void waits.push(ms) });
    expect(s.reads.filter((k) => k === STATE_KEY)).toHaveLength(4);
    expect(waits.slice(0, 3)).toEqual([150, 500, 1000]);
    // the recovery copy is then read with the same patience
    expect(s.reads.filter((k) => k === REC_KEY)).toHaveLength(1);
  });

  it('a failing parser hook never throws out of the load', async () => {
    const s = new FakeStorage({ [STATE_KEY]: text(M) });
    const r = await loadState(s, () => { throw new Error('boom'); }, noSleep);
    expect(r.state).toBeNull();
    expect(r.warn).toBe(true);
    expect(s.bad()).toHaveLength(1);
  });
});

describe('merging in the recovery copy', () => {
  it('adds records found only in the recovery copy, unless either trash holds them', () => {
    const main = doc('u', {
      categories: [{ id: 'inbox', icon: 'flash', order: 0, onHome: true }],
      trash: [{ id: 'tr_a', deletedAt: '', kind: 'tasks', title: '', tasks: [{ id: 'T2' } as never] }],
    });
    const rec = doc('u', {
      categories: [{ id: 'inbox', icon: 'x', order: 5, onHome: false }, { id: 'L2', icon: 'list', order: 1, onHome: false }],
      tasks: [{ id: 'T1' } as never, { id: 'T2' } as never, { id: 'T3' } as never, { noId: 1 } as never],
      trash: [{ id: 'tr_b', deletedAt: '', kind: 'tasks', title: '', tasks: [{ id: 'T3' } as never] }],
    });
    (rec as Record<string, unknown>).extra = [{ id: 'x' }];
    const out = mergeMissing(main, rec);
    expect(out.categories.map((c) => c.id)).toEqual(['inbox', 'L2']);
    expect(out.categories[0].icon).toBe('flash'); // main wins for shared ids
    expect(out.tasks.map((t) => t.id)).toEqual(['T1']);
    expect(out.trash.map((t) => t.id)).toEqual(['tr_a', 'tr_b']);
    expect((out as Record<string, unknown>).extra).toEqual([{ id: 'x' }]);
    expect(out.settings).toBe(main.settings);
  });
  it('returns main itself when the recovery copy adds nothing', () => {
    const m = doc('u');
    expect(mergeMissing(m, doc('u'))).toBe(m);
  });
});

describe('whose copy a text is', () => {
  it.each([
    ['no account', '{"settings":{"name":"a"}}', 'u1', true],
    ['same account', '{"settings":{"accountUid":"u1"}}', 'u1', true],
    ['other account', '{"settings":{"accountUid":"u2"}}', 'u1', false],
    ['empty account value', '{"settings":{"accountUid":""}}', 'u1', true],
    ['spaced JSON', '{"settings": {"accountUid" : "u1"}}', 'u1', true],
    ['the pattern inside user text is not a field', '{"tasks":[{"text":"{\\"accountUid\\":\\"u2\\"}"}],"settings":{}}', 'u1', true],
    ['field plus the pattern in user text', '{"tasks":[{"text":"\\"accountUid\\":\\"u1\\""}],"settings":{"accountUid":"u2"}}', 'u1', false],
  ])('%s', (_n, t, uid, want) => expect(copyOf(t, uid)).toBe(want));
});

describe('saving', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    setPersister(null);
    vi.useRealTimers();
  });
  const settle = async (ms = 0) => {
    await vi.advanceTimersByTimeAsync(ms);
  };

  it('ten changes within 100 ms produce one write, 150 ms after the first', async () => {
    const s = new FakeStorage();
    const p = createPersister(s, { delay: 150 });
    for (let i = 0; i < 10; i++) {
      p.schedule(doc(undefined, { settings: { ...initialState().settings, name: 'n' + i } }));
      await settle(10);
    }
    expect(s.writes).toHaveLength(0);
    await settle(49);
    expect(s.writes).toHaveLength(0);
    await settle(1);
    expect(s.writes).toHaveLength(1);
    expect(JSON.parse(s.writes[0][1]).settings.name).toBe('n9');
    await settle(1000);
    expect(s.writes).toHaveLength(1);
  });

  it('two failed writes show the alert once; retries wait 5, 10, 15 ... 60 s', async () => {
    const s = new FakeStorage();
    s.failAllSets = true;
    const onFail = vi.fn();
    const p = createPersister(s, { delay: 150, onFail });
    const attempts: number[] = [];
    const orig = s.setItem.bind(s);
    s.setItem = async (k, v) => {
      attempts.push(Date.now());
      return orig(k, v);
    };
    const t0 = Date.now();
    p.schedule(doc());
    await settle(150 + 5000 + 10_000 + 15_000 + 20_000 + 25_000 + 30_000 + 35_000 + 40_000 + 45_000 + 50_000 + 55_000 + 60_000 + 60_000);
    expect(attempts.map((t) => t - t0)).toEqual([150, 5150, 15150, 30150, 50150, 75150, 105150, 140150, 180150, 225150, 275150, 330150, 390150, 450150]);
    expect(onFail).toHaveBeenCalledTimes(1);
    // Space freed: the next retry writes the latest document and the loop stops.
    s.failAllSets = false;
    p.schedule(doc('late'));
    await settle(60_000);
    expect(JSON.parse(s.data.get(STATE_KEY)!).settings.accountUid).toBe('late');
    expect(onFail).toHaveBeenCalledTimes(1);
  });

  it('a failing write keeps the last good copy', async () => {
    const s = new FakeStorage();
    const p = createPersister(s, { delay: 150 });
    p.schedule(doc('good'));
    await settle(150);
    s.failAllSets = true;
    p.schedule(doc('newer'));
    await settle(150);
    expect(JSON.parse(s.data.get(STATE_KEY)!).settings.accountUid).toBe('good');
  });

  it('in protect mode saves go to the recovery key only', async () => {
    const s = new FakeStorage({ [STATE_KEY]: 'unreadable main' });
    const p = createPersister(s, { protect: true, delay: 150 });
    p.schedule(doc('a'));
    await settle(150);
    p.schedule(doc('a', { tasks: [] }));
    await settle(150);
    expect(s.writes.map(([k]) => k)).toEqual([REC_KEY, REC_KEY]);
    expect(s.data.get(STATE_KEY)).toBe('unreadable main');
  });

  it('drops the recovery copy after the first good save to the main key', async () => {
    const s = new FakeStorage({ [REC_KEY]: 'old' });
    const p = createPersister(s, { dropRecovery: true, delay: 150 });
    p.schedule(doc());
    await settle(150);
    expect(s.writes.map(([k]) => k)).toEqual([STATE_KEY, REC_KEY]);
    expect(s.data.get(REC_KEY)).toBe('');
    p.schedule(doc('x'));
    await settle(150);
    expect(s.writes.map(([k]) => k)).toEqual([STATE_KEY, REC_KEY, STATE_KEY]);
  });

  it.each([
    ['a reset stamped after start', (t: number) => doc(undefined, { lastResetAt: new Date(t + 1000).toISOString() }), true, true],
    ['a reset stamped before start', (t: number) => doc(undefined, { lastResetAt: new Date(t - 1000).toISOString() }), false, false],
  ])('%s: written at once, protect ends (%#)', async (_n, make, immediate, ends) => {
    const s = new FakeStorage();
    const p = createPersister(s, { protect: true, delay: 150 });
    p.schedule(doc());
    await settle(150);
    p.schedule(make(Date.now()));
    await settle(0);
    expect(s.writes.length > 1).toBe(immediate);
    await settle(150);
    expect(s.writes.map(([k]) => k).slice(1)).toEqual(ends ? [STATE_KEY, REC_KEY] : [REC_KEY]);
  });

  it.each([
    ['allowed', true, [STATE_KEY, REC_KEY]],
    ['not allowed', false, [REC_KEY]],
  ])('a sign-out is written at once; replace %s decides the key', async (_n, allowed, keys) => {
    const s = new FakeStorage();
    const p = createPersister(s, { protect: true, delay: 150 });
    p.schedule(doc('u1'));
    await settle(150);
    p.allowReplace(allowed);
    p.schedule(doc());
    await settle(0);
    expect(s.writes.slice(1).map(([k]) => k)).toEqual(keys);
  });

  it('flushState answers false after 3 s of a hanging store, and the write still lands', async () => {
    const s = new FakeStorage();
    const p = createPersister(s, { delay: 150 });
    setPersister(p);
    p.schedule(doc('h'));
    s.hang = true;
    let result: boolean | undefined;
    void flushState({ settle: true }).then((r) => (result = r));
    await settle(50 + 2999);
    expect(result).toBeUndefined();
    await settle(1);
    expect(result).toBe(false);
    await settle(10_000);
    expect(JSON.parse(s.data.get(STATE_KEY)!).settings.accountUid).toBe('h');
  });

  it('flushState with nothing to write or no persister answers true', async () => {
    let r: boolean | undefined;
    void flushState().then((x) => (r = x));
    await settle(0);
    expect(r).toBe(true);
    setPersister(createPersister(new FakeStorage()));
    r = undefined;
    void flushState().then((x) => (r = x));
    await settle(0);
    expect(r).toBe(true);
  });

  it('changes made during a write are written by the same loop', async () => {
    const s = new FakeStorage();
    const p = createPersister(s, { delay: 150 });
    let release!: () => void;
    const orig = s.setItem.bind(s);
    let first = true;
    s.setItem = async (k, v) => {
      if (first) {
        first = false;
        await new Promise<void>((r) => (release = r));
      }
      return orig(k, v);
    };
    p.schedule(doc('1'));
    const f = p.flush();
    p.schedule(doc('2'));
    release();
    expect(await f).toBe(true);
    expect(s.writes.map(([, v]) => JSON.parse(v).settings.accountUid)).toEqual(['1', '2']);
  });
});
