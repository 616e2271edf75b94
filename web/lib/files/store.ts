// The bound account's FilesState: loaded from and saved to the account's local
// key, with every change told to subscribers. Changes made while the account
// is still loading are replayed on the loaded state, so none is lost. A stored
// text that cannot be read is never written over.
import { webStorage, type KeyValueStore } from '../store/persist';
import { FILES_SAVE_DELAY, filesKey } from './constants';
import { emptyFiles, type FilesState } from './types';

export type FilesUpdater = (state: FilesState) => FilesState;
export type FilesListener = (state: FilesState) => void;
type Status = 'none' | 'loading' | 'loaded' | 'failed';

const RETRY_STEP = 5000;
const RETRY_MAX = 60_000;

let storage: KeyValueStore = webStorage();
let state: FilesState = emptyFiles();
let uid: string | null = null;
let status: Status = 'none';
let completion: Promise<void> = Promise.resolve();
let generation = 0;
let queued: FilesUpdater[] = [];
const listeners = new Set<FilesListener>();
let saveTimer: ReturnType<typeof setTimeout> | null = null;
let dirty = false;
// Texts not yet written, by key: kept until a write succeeds, read before the
// storage so a quick switch back to the account sees its latest state.
const unsaved = new Map<string, string>();
let writing: Promise<void> | null = null;
let retryTimer: ReturnType<typeof setTimeout> | null = null;
let retryWait = 0;

/** Where the files index is kept (the web view's local storage unless set). */
export function setFilesStorage(next: KeyValueStore): void {
  storage = next;
}

function notify(): void {
  for (const l of [...listeners]) {
    try {
      l(state);
    } catch {
      // One listener's fault must not keep the others from hearing.
    }
  }
}

function isStateObject(v: unknown): v is FilesState {
  const isObj = (x: unknown) => !!x && typeof x === 'object' && !Array.isArray(x);
  return isObj(v) && isObj((v as FilesState).cards) && isObj((v as FilesState).blobs);
}

async function writeOut(): Promise<void> {
  for (const [key, text] of [...unsaved]) {
    try {
      await storage.setItem(key, text);
      // Only forget it when no newer text came in during the write.
      if (unsaved.get(key) === text) unsaved.delete(key);
      retryWait = 0;
    } catch {
      retryWait = Math.min(retryWait ? retryWait * 2 : RETRY_STEP, RETRY_MAX);
      if (!retryTimer) {
        retryTimer = setTimeout(() => {
          retryTimer = null;
          void drain();
        }, retryWait);
      }
      return;
    }
  }
}

function drain(): Promise<void> {
  if (writing) return writing.then(() => (unsaved.size ? drain() : undefined));
  writing = writeOut().finally(() => {
    writing = null;
  });
  return writing;
}

function takeSnapshot(): void {
  if (!dirty || !uid || status !== 'loaded') return;
  dirty = false;
  unsaved.set(filesKey(uid), JSON.stringify(state));
}

function scheduleSave(): void {
  if (status !== 'loaded') return;
  dirty = true;
  if (saveTimer) clearTimeout(saveTimer);
  saveTimer = setTimeout(() => {
    saveTimer = null;
    takeSnapshot();
    void drain();
  }, FILES_SAVE_DELAY);
}

/** Writes any pending change at once; resolves when the storage took it (or refused it). */
export function flushFiles(): Promise<void> {
  if (saveTimer) {
    clearTimeout(saveTimer);
    saveTimer = null;
  }
  takeSnapshot();
  return unsaved.size ? drain() : Promise.resolve();
}

async function load(forUid: string, gen: number): Promise<void> {
  let loaded: FilesState | null = null;
  const pending = unsaved.get(filesKey(forUid));
  try {
    const text = pending ?? (await storage.getItem(filesKey(forUid)));
    if (text === null || text === undefined) loaded = emptyFiles();
    else {
      const v = JSON.parse(text) as unknown;
      if (isStateObject(v)) loaded = v;
    }
  } catch {
    loaded = null;
  }
  if (gen !== generation) return;
  const replay = queued;
  queued = [];
  if (loaded) {
    let s = loaded;
    for (const fn of replay) {
      try {
        s = fn(s);
      } catch {
        // An updater that cannot apply to the loaded state is skipped.
      }
    }
    state = s;
    status = 'loaded';
    scheduleSave();
  } else {
    status = 'failed';
  }
  notify();
}

/** Binds the store to an account (or none); resolves when its files are loaded. */
export function bindFilesAccount(next: string | null | undefined): Promise<void> {
  const want = next || null;
  if (want && want === uid && status !== 'none') return completion;
  if (!want && !uid) return completion;
  void flushFiles();
  generation++;
  queued = [];
  state = emptyFiles();
  uid = want;
  dirty = false;
  status = want ? 'loading' : 'none';
  notify();
  completion = want ? load(want, generation) : Promise.resolve();
  return completion;
}

/** The account the store is bound to. */
export function filesAccount(): string | null {
  return uid;
}

/** True once the bound account's load has ended (also when it failed). */
export function filesLoaded(): boolean {
  return status === 'loaded' || status === 'failed';
}

/** True when the bound account's stored files could not be read. */
export function filesLoadFailed(): boolean {
  return status === 'failed';
}

export function getFiles(): FilesState {
  return state;
}

/** Applies a change; while the account loads it is also kept for the replay. */
export function setFiles(updater: FilesUpdater): void {
  const next = updater(state);
  if (status === 'loading') queued.push(updater);
  if (next === state) return;
  state = next;
  scheduleSave();
  notify();
}

export function subscribeFiles(listener: FilesListener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** For tests: back to a fresh page with the given storage. */
export function resetFilesStore(nextStorage: KeyValueStore = webStorage()): void {
  if (saveTimer) clearTimeout(saveTimer);
  if (retryTimer) clearTimeout(retryTimer);
  saveTimer = retryTimer = null;
  storage = nextStorage;
  state = emptyFiles();
  uid = null;
  status = 'none';
  completion = Promise.resolve();
  generation++;
  queued = [];
  dirty = false;
  unsaved.clear();
  writing = null;
  retryWait = 0;
  listeners.clear();
}
