// The app lock: a numeric code kept only as a salted, iterated digest, the
// time the program was last seen in use, and the wrong-code record.
export const LOCK_AFTER_MS = 259_200_000;
export const CODE_MIN = 4;
export const CODE_MAX = 6;
export const ROUNDS = 2000;
export const K_LOCK = 'tallora.lock';
export const K_SEEN = 'tallora.lockSeen';
export const K_TRIES = 'tallora.lockTries';

export interface LockKv {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}
export interface LockRecord { v: 1; salt: string; hash: string; iter: number }
export interface LockTries { n: number; until: number }

function pageKv(): LockKv | null {
  try {
    return typeof localStorage !== 'undefined' ? localStorage : null;
  } catch {
    return null;
  }
}
let kvFor: () => LockKv | null = pageKv;
/** Checks hand in a store of their own. */
export function setLockStorage(kv: LockKv | null): void {
  kvFor = kv ? () => kv : pageKv;
}
const kv = () => kvFor();

export function validCode(code: unknown): code is string {
  return typeof code === 'string' && /^[0-9]{4,6}$/.test(code);
}

const hex = (buf: ArrayBuffer) => [...new Uint8Array(buf)].map((b) => b.toString(16).padStart(2, '0')).join('');
async function sha(text: string): Promise<string> {
  return hex(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)));
}
export async function digest(code: string, salt: string, rounds = ROUNDS): Promise<string> {
  let d = await sha(salt + ':' + code);
  for (let i = 1; i < rounds; i++) d = await sha(salt + d);
  return d;
}

export function readLock(): LockRecord | null {
  try {
    const raw = kv()?.getItem(K_LOCK);
    if (!raw) return null;
    const r = JSON.parse(raw) as Partial<LockRecord> | null;
    if (!r || typeof r !== 'object' || typeof r.salt !== 'string' || !r.salt || typeof r.hash !== 'string' || !r.hash) return null;
    return { v: 1, salt: r.salt, hash: r.hash, iter: typeof r.iter === 'number' && r.iter > 0 ? r.iter : ROUNDS };
  } catch {
    return null;
  }
}

// ---- in-memory states, unknown (null) until first read
let enabled: boolean | null = null;
let locked: boolean | null = null;
const listeners = new Set<() => void>();
function notify(): void {
  for (const fn of [...listeners]) fn();
}
export function subscribeLock(fn: () => void): () => void {
  listeners.add(fn);
  return () => void listeners.delete(fn);
}
export const lockEnabled = () => enabled;
export const isLocked = () => locked;
/** Forgets the in-memory states (a fresh start of the page). */
export function resetLockMemory(): void {
  enabled = null;
  locked = null;
  notify();
}

export function markSeen(now = Date.now()): void {
  if (locked) return;
  try {
    kv()?.setItem(K_SEEN, String(now));
  } catch {
    // Marking is best effort.
  }
}

export function checkLock(now = Date.now()): void {
  const rec = readLock();
  enabled = !!rec;
  if (!rec) locked = false;
  else if (!locked) {
    let seen = NaN;
    try {
      seen = Number(kv()?.getItem(K_SEEN) ?? '');
    } catch {
      seen = NaN;
    }
    locked = !Number.isFinite(seen) || seen <= 0 || now - seen >= LOCK_AFTER_MS;
  }
  notify();
  markSeen(now);
}

function randomSalt(): string {
  const b = new Uint8Array(16);
  crypto.getRandomValues(b);
  return hex(b.buffer);
}

export async function setLockCode(code: string): Promise<void> {
  if (!validCode(code)) throw new Error('bad-code');
  const salt = randomSalt();
  const hash = await digest(code, salt, ROUNDS);
  const rec: LockRecord = { v: 1, salt, hash, iter: ROUNDS };
  kv()?.setItem(K_LOCK, JSON.stringify(rec));
  removeKey(K_TRIES);
  enabled = true;
  locked = false;
  notify();
  markSeen();
}

export async function verifyLockCode(code: string): Promise<boolean> {
  const rec = readLock();
  if (!rec) return true;
  if (typeof code !== 'string') return false;
  return (await digest(code, rec.salt, rec.iter)) === rec.hash;
}

export async function unlockWith(code: string): Promise<boolean> {
  if (!(await verifyLockCode(code))) return false;
  removeKey(K_TRIES);
  locked = false;
  notify();
  markSeen();
  return true;
}

function removeKey(key: string): void {
  try {
    kv()?.removeItem(key);
  } catch {
    // Removal is best effort.
  }
}

export function clearLock(): void {
  removeKey(K_LOCK);
  removeKey(K_TRIES);
  enabled = false;
  locked = false;
  notify();
}

export function readLockTries(maxWait: number, now = Date.now()): LockTries {
  try {
    const r = JSON.parse(kv()?.getItem(K_TRIES) ?? 'null') as Partial<LockTries> | null;
    if (!r || typeof r !== 'object') return { n: 0, until: 0 };
    const n = typeof r.n === 'number' && Number.isInteger(r.n) && r.n > 0 ? r.n : 0;
    const until = typeof r.until === 'number' && r.until > 0 ? Math.min(r.until, now + maxWait) : 0;
    return { n, until };
  } catch {
    return { n: 0, until: 0 };
  }
}
export function saveLockTries(rec: LockTries): void {
  try {
    kv()?.setItem(K_TRIES, JSON.stringify(rec));
  } catch {
    // Best effort.
  }
}

/** This host cannot lift a lock from afar. */
export function remoteLockReset(): boolean {
  return false;
}
