import { createHash } from 'node:crypto';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { finishLockReset, LOCK_RESET_KEY as K_LOCK_RESET, setLockHooks, type LockResetDeps } from '../account/lockReset';
import {
  checkLock, clearLock, digest, isLocked, K_LOCK, K_SEEN, K_TRIES, LOCK_AFTER_MS, lockEnabled, readLock, readLockTries,
  resetLockMemory, setLockCode, setLockStorage, unlockWith, validCode, verifyLockCode, type LockKv,
} from './lock';
import { onlyDigits } from './ui/CodeInput';

function memKv(): LockKv & { data: Map<string, string> } {
  const data = new Map<string, string>();
  return { data, getItem: (k) => data.get(k) ?? null, setItem: (k, v) => void data.set(k, v), removeItem: (k) => void data.delete(k) };
}
const sha = (s: string) => createHash('sha256').update(s).digest('hex');

let kv: ReturnType<typeof memKv>;
beforeEach(() => {
  kv = memKv();
  setLockStorage(kv);
  resetLockMemory();
});
afterEach(() => setLockStorage(null));

describe('codes', () => {
  it.each([
    ['1234', true], ['123456', true], ['123', false], ['1234567', false], ['12a4', false], [' 1234', false], ['١٢٣٤', false], ['', false],
  ])('%j valid: %s', (code, ok) => expect(validCode(code)).toBe(ok));

  it('keeps only the first six digits of a paste', () => {
    expect(onlyDigits('12-34 5678')).toBe('123456');
  });

  it('digests as salt:code, then salt + previous hex, rounds in all', async () => {
    let d = sha('ab:1234');
    for (let i = 1; i < 3; i++) d = sha('ab' + d);
    expect(await digest('1234', 'ab', 3)).toBe(d);
  });

  it('stores only a fresh salt and the digest, never the code', async () => {
    await setLockCode('482913');
    const first = JSON.parse(kv.data.get(K_LOCK)!);
    expect(first).toMatchObject({ v: 1, iter: 2000 });
    expect(first.salt).toMatch(/^[0-9a-f]{32}$/);
    expect(first.hash).toMatch(/^[0-9a-f]{64}$/);
    expect(kv.data.get(K_LOCK)).not.toContain('482913');
    expect(first.hash).toBe(await digest('482913', first.salt, 2000));
    await setLockCode('482913');
    expect(JSON.parse(kv.data.get(K_LOCK)!).salt).not.toBe(first.salt);
    expect(lockEnabled()).toBe(true);
    expect(isLocked()).toBe(false);
  });

  it('refuses a bad code and keeps the old one', async () => {
    await setLockCode('1111');
    const before = kv.data.get(K_LOCK);
    await expect(setLockCode('12345678')).rejects.toThrow('bad-code');
    expect(kv.data.get(K_LOCK)).toBe(before);
  });

  it('verifies and unlocks only with the right code', async () => {
    await setLockCode('2468');
    kv.data.set(K_TRIES, JSON.stringify({ n: 3, until: 0 }));
    expect(await unlockWith('1357')).toBe(false);
    expect(kv.data.has(K_TRIES)).toBe(true);
    expect(await unlockWith('2468')).toBe(true);
    expect(kv.data.has(K_TRIES)).toBe(false);
  });

  it('treats an unreadable record as no lock', async () => {
    kv.data.set(K_LOCK, '{broken');
    expect(readLock()).toBeNull();
    expect(await verifyLockCode('0000')).toBe(true);
    kv.data.set(K_LOCK, JSON.stringify({ v: 1, salt: 'aa' }));
    expect(readLock()).toBeNull();
  });
});

describe('checkLock', () => {
  const now = Date.UTC(2026, 5, 10, 12);
  it.each<[string, string | null, boolean]>([
    ['seen a minute ago', String(now - 60_000), false],
    ['seen just under three days ago', String(now - LOCK_AFTER_MS + 1), false],
    ['seen three days ago', String(now - LOCK_AFTER_MS), true],
    ['never seen', null, true],
    ['seen time zero', '0', true],
    ['seen time unreadable', 'soon', true],
  ])('with a lock, %s: locked %s', async (_, seen, locked) => {
    await setLockCode('1234');
    if (seen === null) kv.data.delete(K_SEEN);
    else kv.data.set(K_SEEN, seen);
    resetLockMemory();
    checkLock(now);
    expect(isLocked()).toBe(locked);
    // While locked the seen time is not refreshed, so a restart stays locked.
    if (locked) expect(kv.data.get(K_SEEN) ?? null).toBe(seen);
    else expect(kv.data.get(K_SEEN)).toBe(String(now));
  });

  it('without a lock is never locked; a locked program stays locked', async () => {
    checkLock(now);
    expect([lockEnabled(), isLocked()]).toEqual([false, false]);
    await setLockCode('1234');
    kv.data.delete(K_SEEN);
    checkLock(now);
    expect(isLocked()).toBe(true);
    kv.data.set(K_SEEN, String(now));
    checkLock(now);
    expect(isLocked()).toBe(true);
    clearLock();
    expect([lockEnabled(), isLocked(), kv.data.has(K_LOCK)]).toEqual([false, false, false]);
  });
});

describe('wrong-code record', () => {
  const now = 1_000_000;
  it.each<[string, string | null, { n: number; until: number }]>([
    ['missing', null, { n: 0, until: 0 }],
    ['unreadable', '{x', { n: 0, until: 0 }],
    ['a count', JSON.stringify({ n: 3, until: 0 }), { n: 3, until: 0 }],
    ['a bad count', JSON.stringify({ n: -2.5, until: 0 }), { n: 0, until: 0 }],
    ['a wait in range', JSON.stringify({ n: 0, until: now + 10_000 }), { n: 0, until: now + 10_000 }],
    ['a wait far off is held to the longest wait', JSON.stringify({ n: 0, until: now + 9_999_999 }), { n: 0, until: now + 30_000 }],
  ])('%s', (_, raw, want) => {
    if (raw !== null) kv.data.set(K_TRIES, raw);
    expect(readLockTries(30_000, now)).toEqual(want);
  });
});

describe('lock reset by sign-in link', () => {
  const now = 5_000_000_000;
  const deps: LockResetDeps = { local: localStorage, now: () => now, account: () => null, sendLoginLink: async () => {} };
  beforeEach(() => {
    localStorage.clear();
    setLockHooks({ clearLock });
  });
  afterEach(() => setLockHooks(null));
  it.each<[string, unknown, string, boolean, boolean]>([
    // case, stored request, signing-in uid, cleared, request left
    ['same account', { uid: 'u1', email: 'a@b.co', at: now - 1000 }, 'u1', true, false],
    ['another account', { uid: 'u1', email: 'a@b.co', at: now - 1000 }, 'u2', false, false],
    ['a day old', { uid: 'u1', email: 'a@b.co', at: now - 86_400_000 }, 'u1', false, true],
    ['without uid', { email: 'a@b.co', at: now }, 'u1', false, true],
  ])('%s', async (_, rec, uid, cleared, left) => {
    await setLockCode('9876');
    localStorage.setItem(K_LOCK_RESET, JSON.stringify(rec));
    expect(finishLockReset(deps, uid)).toBe(cleared);
    expect(kv.data.has(K_LOCK)).toBe(!cleared);
    expect(localStorage.getItem(K_LOCK_RESET) !== null).toBe(left);
  });

  it('a request is used once', async () => {
    await setLockCode('9876');
    localStorage.setItem(K_LOCK_RESET, JSON.stringify({ uid: 'u1', email: 'a@b.co', at: now }));
    expect(finishLockReset(deps, 'u1')).toBe(true);
    await setLockCode('1111');
    expect(finishLockReset(deps, 'u1')).toBe(false);
    expect(kv.data.has(K_LOCK)).toBe(true);
  });
});
