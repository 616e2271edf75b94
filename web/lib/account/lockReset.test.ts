import { afterEach, describe, expect, it, vi } from 'vitest';
import { memoryStore } from '../cloud/index';
import { finishLockReset, LOCK_RESET_KEY, LOCK_RESET_MS, lockResetEmail, sendLockReset, setLockHooks, type LockResetDeps } from './lockReset';

function deps(account: ReturnType<LockResetDeps['account']>, now = 1_000_000) {
  const local = memoryStore();
  const sent: string[] = [];
  const d: LockResetDeps = { local, now: () => now, account: () => account, sendLoginLink: async (e) => void sent.push(e) };
  return { d, local, sent };
}
afterEach(() => setLockHooks(null));

describe('the app-lock reset by e-mail', () => {
  it('sends a link to the account’s own address and keeps the request', async () => {
    const { d, local, sent } = deps({ uid: 'u1', isAnonymous: false, email: ' Ann@Example.com ' });
    expect(await sendLockReset(d, 'en')).toBe('ann@example.com');
    expect(sent).toEqual(['ann@example.com']);
    expect(JSON.parse(local.getItem(LOCK_RESET_KEY)!)).toEqual({ uid: 'u1', email: 'ann@example.com', at: 1_000_000 });
  });

  it.each([[null], [{ uid: 'g', isAnonymous: true, email: null }], [{ uid: 'n', isAnonymous: false, email: null }]])('has no address for %o', async (account) => {
    const { d, sent } = deps(account);
    expect(lockResetEmail(d)).toBeNull();
    await expect(sendLockReset(d, 'en')).rejects.toMatchObject({ code: 'tallora/no-email' });
    expect(sent).toEqual([]);
  });

  it.each([
    ['the same account, fresh', { uid: 'u1', at: 1_000_000 - LOCK_RESET_MS + 1 }, 'u1', true, true],
    ['another account', { uid: 'u1', at: 1_000_000 }, 'u2', false, true],
    ['a day old', { uid: 'u1', at: 1_000_000 - LOCK_RESET_MS }, 'u1', false, false],
    ['no uid', { at: 1_000_000 }, 'u1', false, false],
  ])('finishing: %s', (_n, req, uid, cleared, usedUp) => {
    const { d, local } = deps(null);
    local.setItem(LOCK_RESET_KEY, JSON.stringify(req));
    const clearLock = vi.fn();
    setLockHooks({ clearLock });
    expect(finishLockReset(d, uid)).toBe(cleared);
    expect(clearLock).toHaveBeenCalledTimes(cleared ? 1 : 0);
    expect(local.getItem(LOCK_RESET_KEY) === null).toBe(usedUp);
  });

  it('ignores an unreadable request', () => {
    const { d, local } = deps(null);
    local.setItem(LOCK_RESET_KEY, '{nope');
    expect(finishLockReset(d, 'u1')).toBe(false);
  });
});
