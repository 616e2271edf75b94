// Keeping the whole document in the web view's key-value store. At start we
// decide which stored copy to trust; damaged or foreign copies are set aside
// under a quarantine key, never overwritten; saves are delayed a little, retried
// with a growing wait and reported once when they keep failing.
import { recordKey, trashKeys } from './recordKeys';
import type { AppState } from './types';

export const STATE_KEY = 'tallora.state.v1';
export const REC_KEY = 'tallora.state.v1.recovery';
export const BAD_KEY_PREFIX = 'tallora.state.v1.bad.';
export const badKey = (ms: number): string => BAD_KEY_PREFIX + ms;

export const READ_DELAYS = [150, 500, 1000] as const;
export const SAVE_DELAY = 400;
export const STORE_SAVE_DELAY = 150;
export const RETRY_STEP = 5000;
export const RETRY_MAX = 60_000;
export const FLUSH_TIMEOUT = 3000;
export const SETTLE_WAIT = 50;

/** Asynchronous text storage; any store with these two operations serves. */
export interface KeyValueStore {
  getItem(key: string): Promise<string | null | undefined> | string | null | undefined;
  setItem(key: string, value: string): Promise<void> | void;
}

/** The web view's local storage behind the asynchronous interface. */
export function webStorage(ls: Storage | null = typeof localStorage !== 'undefined' ? localStorage : null): KeyValueStore {
  return {
    getItem: (k) => {
      if (!ls) throw new Error('no local storage');
      return ls.getItem(k);
    },
    setItem: (k, v) => {
      if (!ls) throw new Error('no local storage');
      ls.setItem(k, v);
    },
  };
}

export interface LoadResult {
  state: AppState | null;
  protect: boolean;
  dropRecovery: boolean;
  resync: boolean;
  warn: boolean;
  /** Quarantine keys written during this load (for the report to the user and tests). */
  quarantined: string[];
}

export interface LoadOptions {
  delays?: readonly number[];
  now?: () => number;
  sleep?: (ms: number) => Promise<void>;
}

const defaultSleep = (ms: number) => new Promise<void>((r) => setTimeout(r, ms));

type Read = { ok: true; text: string } | { ok: false };

async function readKey(storage: KeyValueStore, key: string, delays: readonly number[], sleep: (ms: number) => Promise<void>): Promise<Read> {
  for (let attempt = 0; ; attempt++) {
    try {
      const v = await storage.getItem(key);
      return { ok: true, text: typeof v === 'string' ? v : '' };
    } catch {
      if (attempt >= delays.length) return { ok: false };
      await sleep(delays[attempt]);
    }
  }
}

async function tryWrite(storage: KeyValueStore, key: string, value: string): Promise<boolean> {
  try {
    await storage.setItem(key, value);
    return true;
  } catch {
    return false;
  }
}

function accountOf(doc: AppState): string | undefined {
  const uid = doc?.settings?.accountUid;
  return typeof uid === 'string' && uid !== '' ? uid : undefined;
}

/** Picks the stored copy to trust. Never throws: storage faults end in the decision table. */
export async function loadState(storage: KeyValueStore, parse: (text: string) => AppState, options: LoadOptions = {}): Promise<LoadResult> {
  const delays = options.delays ?? READ_DELAYS;
  const now = options.now ?? Date.now;
  const sleep = options.sleep ?? defaultSleep;
  const quarantined: string[] = [];
  let lastBad = -1;
  const quarantine = async (text: string): Promise<boolean> => {
    // Two quarantines in one millisecond must not overwrite each other.
    let t = now();
    if (t <= lastBad) t = lastBad + 1;
    lastBad = t;
    const key = badKey(t);
    const ok = await tryWrite(storage, key, text);
    if (ok) quarantined.push(key);
    return ok;
  };
  const tryParse = (text: string): AppState | null => {
    try {
      const d = parse(text);
      return d && typeof d === 'object' ? d : null;
    } catch {
      return null;
    }
  };

  const main = await readKey(storage, STATE_KEY, delays, sleep);
  const rec = await readKey(storage, REC_KEY, main.ok ? [] : delays, sleep);
  const recText = rec.ok ? rec.text : '';
  const r = rec.ok && recText !== '' ? tryParse(recText) : null;
  const res = (state: AppState | null, protect: boolean, dropRecovery: boolean, resync: boolean, warn: boolean): LoadResult => ({
    state, protect, dropRecovery, resync, warn, quarantined,
  });

  if (!main.ok) return res(r, true, false, !r, !r);
  if (main.text === '') return res(r, false, !!r, false, false);

  const m = tryParse(main.text);
  if (!m) {
    const q = await quarantine(main.text);
    return res(r, !q, q && !!r, !r, !r);
  }
  if (!r) {
    if (rec.ok && recText !== '') {
      const q = await quarantine(recText);
      return res(m, false, q, true, false);
    }
    if (!rec.ok) return res(m, false, false, true, false);
    return res(m, false, false, false, false);
  }
  const mu = accountOf(m);
  const ru = accountOf(r);
  if (mu && ru && mu !== ru) {
    const q = await quarantine(recText);
    return res(m, false, q, true, false);
  }
  return res(mergeMissing(m, r), false, true, true, false);
}

function trashRecordKeys(doc: AppState, into: Set<string>): void {
  for (const e of doc.trash ?? []) {
    if (e && typeof e === 'object') for (const k of trashKeys(e)) into.add(k);
  }
}

/** The main document plus the records only the recovery copy has (unless trashed in either). */
export function mergeMissing(main: AppState, recovery: AppState): AppState {
  const trashed = new Set<string>();
  trashRecordKeys(main, trashed);
  trashRecordKeys(recovery, trashed);
  let out: Record<string, unknown> | null = null;
  const m = main as Record<string, unknown>;
  for (const [field, value] of Object.entries(recovery as Record<string, unknown>)) {
    if (!Array.isArray(value) || value.length === 0) continue;
    const mine = m[field];
    if (mine !== undefined && !Array.isArray(mine)) continue;
    const have = new Set<string>();
    for (const x of (mine as unknown[] | undefined) ?? []) {
      const id = x && typeof x === 'object' ? (x as { id?: unknown }).id : undefined;
      if (typeof id === 'string') have.add(id);
    }
    const add: unknown[] = [];
    for (const x of value) {
      if (!x || typeof x !== 'object' || Array.isArray(x)) continue;
      const id = (x as { id?: unknown }).id;
      if (typeof id !== 'string' || have.has(id)) continue;
      if (field !== 'trash' && trashed.has(recordKey(field, id))) continue;
      have.add(id);
      add.push(x);
    }
    if (add.length === 0) continue;
    out ??= { ...m };
    out[field] = [...((mine as unknown[] | undefined) ?? []), ...add];
  }
  return (out as AppState | null) ?? main;
}

/**
 * True when the stored text names no account, or names `uid`. Matches the
 * settings field as JSON writes it; an escaped "accountUid" inside user text
 * (\"accountUid\") is not a field and is not taken for one.
 */
export function copyOf(text: string, uid: string): boolean {
  const re = /(\\*)"accountUid"\s*:\s*"((?:[^"\\]|\\.)*)"/g;
  let found = false;
  for (let m = re.exec(text); m; m = re.exec(text)) {
    if (m[1].length % 2 === 1) continue; // inside a JSON string
    let value: string;
    try {
      value = JSON.parse('"' + m[2] + '"') as string;
    } catch {
      continue;
    }
    if (value === '') continue;
    found = true;
    if (value === uid) return true;
  }
  return !found;
}

export interface PersisterOptions {
  protect?: boolean;
  dropRecovery?: boolean;
  delay?: number;
  retry?: number;
  onFail?: () => void;
  now?: () => number;
  /** Turns the document into text; JSON by default. */
  serialize?: (doc: AppState) => string;
}

export interface Persister {
  schedule(doc: AppState): void;
  flush(): Promise<boolean>;
  allowReplace(flag: boolean): void;
}

export function createPersister(storage: KeyValueStore, options: PersisterOptions = {}): Persister {
  const delay = options.delay ?? SAVE_DELAY;
  const retry = options.retry ?? RETRY_STEP;
  const now = options.now ?? Date.now;
  const serialize = options.serialize ?? ((d: AppState) => JSON.stringify(d));
  const createdAt = now();
  let protect = !!options.protect;
  let dropRecovery = !!options.dropRecovery;
  let replaceAllowed = false;
  let pending: AppState | null = null;
  let dirty = false;
  let failures = 0;
  let alerted = false;
  let timer: ReturnType<typeof setTimeout> | null = null;
  let writing: Promise<boolean> | null = null;

  const clearTimer = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  const startTimer = (ms: number) => {
    if (timer !== null) return;
    timer = setTimeout(() => {
      timer = null;
      void flush();
    }, ms);
  };

  const writeLoop = async (): Promise<boolean> => {
    let ok = true;
    while (dirty && pending) {
      dirty = false;
      const doc = pending;
      let text: string;
      try {
        text = serialize(doc);
      } catch {
        // A document that cannot be written as text is not saved; keep the last good copy.
        ok = false;
        break;
      }
      const key = protect ? REC_KEY : STATE_KEY;
      if (await tryWrite(storage, key, text)) {
        failures = 0;
        ok = true;
        if (!protect && dropRecovery && (await tryWrite(storage, REC_KEY, ''))) dropRecovery = false;
      } else {
        dirty = true;
        failures++;
        if (failures >= 2 && !alerted) {
          alerted = true;
          try {
            options.onFail?.();
          } catch {
            // The alert is a courtesy; a failing one must not stop the retries.
          }
        }
        return false;
      }
    }
    return ok;
  };

  const flush = (): Promise<boolean> => {
    clearTimer();
    if (writing) return writing;
    if (!dirty) return Promise.resolve(true);
    const w = writeLoop().then((ok) => {
      writing = null;
      if (dirty) startTimer(Math.min(RETRY_MAX, retry * Math.max(1, failures)));
      return ok;
    });
    writing = w;
    return w;
  };

  const schedule = (doc: AppState) => {
    const prev = pending;
    pending = doc;
    dirty = true;
    const reset =
      typeof doc.lastResetAt === 'string' &&
      doc.lastResetAt !== prev?.lastResetAt &&
      !(Date.parse(doc.lastResetAt) < createdAt);
    const signOut = !!prev?.settings?.accountUid && !doc.settings?.accountUid;
    if (reset || (signOut && replaceAllowed)) {
      if (protect) dropRecovery = true;
      protect = false;
      replaceAllowed = false;
    }
    if (reset || signOut) {
      clearTimer();
      if (writing) {
        // The running loop picks the new document up; make sure it is written right after.
        void writing.then(() => {
          if (dirty) void flush();
        });
      } else void flush();
      return;
    }
    startTimer(delay);
  };

  return {
    schedule,
    flush,
    allowReplace: (flag: boolean) => {
      replaceAllowed = flag;
    },
  };
}

let current: Persister | null = null;

export function setPersister(p: Persister | null): void {
  current = p;
}
export function scheduleSave(doc: AppState): void {
  current?.schedule(doc);
}
export function flushNow(): Promise<boolean> {
  return current ? current.flush() : Promise.resolve(true);
}
export function allowReplace(flag: boolean): void {
  current?.allowReplace(flag);
}

const leaveHooks = new Set<() => void>();

/**
 * Writes that wait on a timer but must not be lost when the page goes away
 * (the sync book's records of what the cloud holds). They run right after
 * the state is written, never before: a record of a sync must not outlive
 * the state it describes.
 */
export function onLeave(fn: () => void): () => void {
  leaveHooks.add(fn);
  return () => void leaveHooks.delete(fn);
}

function runLeaveHooks(): void {
  for (const fn of [...leaveHooks]) {
    try {
      fn();
    } catch {
      // One failing writer must not keep the others from writing.
    }
  }
}

/**
 * Writes the pending document now; false when that takes more than 3 s (the write goes on).
 * `leaving`: the page is about to reload, so the writes waiting on timers go too.
 */
export async function flushState(options: { settle?: boolean; leaving?: boolean } = {}): Promise<boolean> {
  if (options.settle) await new Promise<void>((r) => setTimeout(r, SETTLE_WAIT));
  const p = current;
  let ok = true;
  if (p) {
    let t: ReturnType<typeof setTimeout> | null = null;
    const timeout = new Promise<boolean>((r) => {
      t = setTimeout(() => r(false), FLUSH_TIMEOUT);
    });
    try {
      ok = await Promise.race([p.flush(), timeout]);
    } finally {
      if (t !== null) clearTimeout(t);
    }
  }
  if (ok && options.leaving) runLeaveHooks();
  return ok;
}
