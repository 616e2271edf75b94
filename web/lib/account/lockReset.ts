// A forgotten app-lock code: a sign-in link to the account's address, and
// the request it finishes. The request is bound to the account that asked.
import { clearLock } from '../lock/lock';
import { normalizeEmail } from './rules';
import { pageAccount, TalloraError, type AccountService } from './service';

export const K_LOCK_RESET = 'tallora.lockResetFor';
export const LOCK_RESET_MS = 86_400_000;

function kv(): Storage | null {
  try {
    return typeof localStorage !== 'undefined' ? localStorage : null;
  } catch {
    return null;
  }
}

export function lockResetEmail(service: AccountService = pageAccount()): string | null {
  const u = service.auth.currentUser;
  if (!u || u.isAnonymous || !u.email) return null;
  return u.email;
}

export async function sendLockReset(language: string, service: AccountService = pageAccount()): Promise<string> {
  const email = lockResetEmail(service);
  const uid = service.auth.currentUser?.uid;
  if (!email || !uid) throw new TalloraError('tallora/no-email');
  await service.sendLoginLink(email, language);
  kv()?.setItem(K_LOCK_RESET, JSON.stringify({ uid, email: normalizeEmail(email), at: Date.now() }));
  return email;
}

export function finishLockReset(uid: string, now = Date.now()): boolean {
  const store = kv();
  let rec: { uid?: unknown; at?: unknown } | null = null;
  try {
    rec = JSON.parse(store?.getItem(K_LOCK_RESET) ?? 'null');
  } catch {
    rec = null;
  }
  if (!rec || typeof rec !== 'object' || typeof rec.uid !== 'string' || !rec.uid) return false;
  if (typeof rec.at !== 'number' || !(now - rec.at < LOCK_RESET_MS)) return false;
  store?.removeItem(K_LOCK_RESET);
  if (rec.uid !== uid) return false;
  clearLock();
  return true;
}
