// A forgotten app-lock code is reset through a sign-in link to the account's
// own address: the request is kept for a day and only clears the lock of the
// account that asked.
import { normalizeEmail } from './rules';

export const LOCK_RESET_KEY = 'tallora.lockResetFor';
export const LOCK_RESET_MS = 86_400_000;

interface Kv {
  getItem(k: string): string | null;
  setItem(k: string, v: string): void;
  removeItem(k: string): void;
}

export interface LockResetDeps {
  local: Kv;
  now: () => number;
  account: () => { uid: string; isAnonymous: boolean; email: string | null } | null | undefined;
  sendLoginLink: (email: string, language: string) => Promise<void>;
}

/** What the app lock registers: clearing the code, and its dialog to set a new one (it toasts its own end). */
export interface LockHooks {
  clearLock: () => void;
  openSetCode?: () => void;
}
let hooks: LockHooks | null = null;
export function setLockHooks(h: LockHooks | null): void {
  hooks = h;
}
export function lockHooks(): LockHooks | null {
  return hooks;
}

export function lockResetEmail(d: LockResetDeps): string | null {
  const a = d.account();
  if (!a || a.isAnonymous || !a.email) return null;
  return normalizeEmail(a.email);
}

export class TalloraNoEmail extends Error {
  code = 'tallora/no-email';
}

export async function sendLockReset(d: LockResetDeps, language: string): Promise<string> {
  const email = lockResetEmail(d);
  const a = d.account();
  if (!email || !a) throw new TalloraNoEmail('no address to send the reset to');
  await d.sendLoginLink(email, language);
  try {
    d.local.setItem(LOCK_RESET_KEY, JSON.stringify({ uid: a.uid, email, at: d.now() }));
  } catch {
    // Without the mark the link signs in but leaves the lock as it is.
  }
  return email;
}

/** True when a fresh request of this uid was waiting: the lock is cleared. Any request is used up. */
export function finishLockReset(d: LockResetDeps, uid: string): boolean {
  let raw: string | null = null;
  try {
    raw = d.local.getItem(LOCK_RESET_KEY);
  } catch {
    return false;
  }
  if (raw === null) return false;
  let req: { uid?: unknown; at?: unknown } | null = null;
  try {
    req = JSON.parse(raw);
  } catch {
    req = null;
  }
  if (!req || typeof req.uid !== 'string' || !req.uid || typeof req.at !== 'number' || !(d.now() - req.at < LOCK_RESET_MS)) return false;
  try {
    d.local.removeItem(LOCK_RESET_KEY);
  } catch {
    // used up all the same
  }
  if (req.uid !== uid) return false;
  hooks?.clearLock();
  return true;
}

/** The page's account as the reset sees it. */
export function serviceLockDeps(service: {
  local: Kv;
  now(): number;
  current(): { uid: string; isAnonymous: boolean; email: string | null } | null;
  sendLoginLink(email: string, language: string): Promise<void>;
}): LockResetDeps {
  return {
    local: service.local,
    now: () => service.now(),
    account: () => service.current(),
    sendLoginLink: (e, l) => service.sendLoginLink(e, l),
  };
}
