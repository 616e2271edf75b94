// The record store without React: the one document of the page, the guarded
// update every change goes through, notices, and the hand-off to saving.
import { initialState } from './initial';
import {
  STORE_SAVE_DELAY, createPersister, loadState, setPersister,
  type KeyValueStore, type LoadResult, type Persister,
} from './persist';
import { stateStorage, takePrimedStateStorage } from './kv';
import { parseStored } from './parse';
import { plugins } from './plugins';
import { RTL_LANGS, translate, type Params } from './t';
import type { AppSettings, AppState } from './types';
import { undoStack as sharedUndo, type UndoStack } from './undo';

export interface UpdateOptions {
  /** From the cloud: no guard, no repeating-list step, no undo step. */
  remote?: boolean;
  /** Made by the program itself: no accounting guard, no repeating-list step. */
  system?: boolean;
  /** false: record no undo step. */
  undo?: boolean;
}
export type Change = (state: AppState) => AppState;

export interface Notice {
  text: string;
  title?: string;
  icon: string;
}
export interface DoneFlash {
  id: number;
  x: number;
  y: number;
}

export type GuardDecision = { ok: true } | { ok: false; by: 'accounting'; reason: string } | { ok: false; by: 'share'; key: string };

export const REFUSAL_ACCT_MS = 3000;
export const REFUSAL_SHARE_MS = 3500;
export const REFUSAL_QUIET_MS = 1500;
export const NOTICE_MS = 2500;
export const RECUR_ALERT_DELAY = 300;
export const LOAD_WARN_DELAY = 1000;
export const DUPLICATE_DELAY = 350;

/** Deep equality of JSON-like values (snapshot comparison). */
export function sameJson(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== typeof b || a === null || b === null || typeof a !== 'object') return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  if (Array.isArray(a)) {
    const bb = b as unknown[];
    return a.length === bb.length && a.every((x, i) => sameJson(x, bb[i]));
  }
  const ao = a as Record<string, unknown>;
  const bo = b as Record<string, unknown>;
  const ak = Object.keys(ao).filter((k) => ao[k] !== undefined);
  const bk = Object.keys(bo).filter((k) => bo[k] !== undefined);
  return ak.length === bk.length && ak.every((k) => Object.prototype.hasOwnProperty.call(bo, k) && sameJson(ao[k], bo[k]));
}

/** Whether a change may stand, by the accounting and shared-data rules. */
export function guardDecision(prev: AppState, next: AppState, options: UpdateOptions = {}): GuardDecision {
  if (options.remote || next === prev) return { ok: true };
  if (!options.system && plugins.accountingGuard) {
    const reason = plugins.accountingGuard(prev, next);
    if (reason) return { ok: false, by: 'accounting', reason };
  }
  const shares = prev.shares ?? [];
  if (!shares.some((s) => s && s.role !== 'owner')) return { ok: true };
  const snap = plugins.shareSnapshots;
  if (!snap) return { ok: true };
  const a = snap.structure(prev);
  const b = snap.structure(next);
  if (!sameJson(a.gone, b.gone)) return { ok: false, by: 'share', key: 'share.ownerOnlyDeleteShort' };
  if (!sameJson(a.lists, b.lists)) return { ok: false, by: 'share', key: 'share.ownerOnlyMove' };
  if (!sameJson(snap.viewOnly(prev), snap.viewOnly(next))) return { ok: false, by: 'share', key: 'share.viewOnlyBlocked' };
  return { ok: true };
}

export interface StoreSnapshot {
  ready: boolean;
  fullState: AppState;
  state: AppState;
  lang: string;
  rtl: boolean;
  notice: Notice | null;
  doneFlash: DoneFlash | null;
}

export interface RecordStoreOptions {
  storage?: KeyValueStore;
  parse?: (text: string) => AppState;
  undo?: UndoStack;
  now?: () => number;
  /** Install the persister page-wide (flushState); the page's store does. */
  global?: boolean;
  readDelays?: readonly number[];
}

export class RecordStore {
  private full: AppState = initialState();
  private ready = false;
  private notice: Notice | null = null;
  private doneFlash: DoneFlash | null = null;
  private noticeTimer: ReturnType<typeof setTimeout> | null = null;
  private lastShareRefusal = -Infinity;
  private persister: Persister | null = null;
  private listeners = new Set<() => void>();
  private snap: StoreSnapshot | null = null;
  private viewCache: { full: AppState; view: AppState } | null = null;
  private started: Promise<LoadResult | null> | null = null;
  private disposers: (() => void)[] = [];
  readonly undo: UndoStack;
  private readonly now: () => number;

  constructor(private readonly opts: RecordStoreOptions = {}) {
    this.undo = opts.undo ?? sharedUndo;
    this.now = opts.now ?? Date.now;
  }

  // ---- reading

  getState = (): AppState => this.full;
  isReady = (): boolean => this.ready;

  getSnapshot = (): StoreSnapshot => {
    if (this.snap) return this.snap;
    const lang = (typeof this.full.settings?.language === 'string' && this.full.settings.language) || plugins.deviceLanguage();
    this.snap = {
      ready: this.ready,
      fullState: this.full,
      state: this.view(),
      lang,
      rtl: RTL_LANGS.has(lang),
      notice: this.notice,
      doneFlash: this.doneFlash,
    };
    return this.snap;
  };

  private view(): AppState {
    if (this.viewCache?.full === this.full) return this.viewCache.view;
    let view: AppState;
    try {
      view = plugins.withoutArchived(this.full);
    } catch {
      view = this.full;
    }
    this.viewCache = { full: this.full, view };
    return view;
  }

  subscribe = (fn: () => void): (() => void) => {
    this.listeners.add(fn);
    return () => this.listeners.delete(fn);
  };

  private emit(): void {
    this.snap = null;
    for (const fn of [...this.listeners]) fn();
  }

  t = (key: string, params?: Params): string => {
    const s = this.getSnapshot();
    return translate(s.lang, key, params, this.full.settings?.gender);
  };

  // ---- changing

  /** Applies a change; false when nothing changed or the change was refused. */
  update = (fn: Change, options: UpdateOptions = {}): boolean => {
    const prev = this.full;
    let next = fn(prev);
    if (!next || next === prev) return false;
    if (!options.remote && !options.system) {
      const r = plugins.recurringMoves(prev, next, new Date(this.now()));
      next = r.state;
      if (r.inEvents.length > 0) this.later(RECUR_ALERT_DELAY, () => this.alert('x98.recurInTitle', 'x98.recurInBody'));
    }
    const d = guardDecision(prev, next, options);
    if (!d.ok) {
      this.refused(d);
      return false;
    }
    if (!options.remote && options.undo !== false) this.undo.record(prev, next);
    this.commit(next);
    return true;
  };

  /** Lays a patch over the settings: no guard, no undo step. */
  updateSettings = (patch: Partial<AppSettings>): void => {
    this.commit({ ...this.full, settings: { ...this.full.settings, ...patch } as AppSettings });
  };

  private commit(next: AppState): void {
    this.full = next;
    this.emit();
    if (this.ready) this.persister?.schedule(next);
  }

  private refused(d: Exclude<GuardDecision, { ok: true }>): void {
    if (d.by === 'accounting') {
      this.later(0, () => this.notify(this.t('x17acct.lockedAction'), 'lock-closed-outline', REFUSAL_ACCT_MS));
      return;
    }
    const at = this.now();
    if (at - this.lastShareRefusal < REFUSAL_QUIET_MS) return;
    this.lastShareRefusal = at;
    // Words in the language and gender at the time of the refusal.
    const text = this.t(d.key);
    this.later(0, () => this.notify(text, 'people-outline', REFUSAL_SHARE_MS));
  }

  // ---- notices, flashes, alerts

  notify = (text: string, icon = 'trash-outline', ms = NOTICE_MS, title?: string): void => {
    if (this.noticeTimer !== null) clearTimeout(this.noticeTimer);
    this.notice = title === undefined ? { text, icon } : { text, icon, title };
    this.emit();
    this.noticeTimer = setTimeout(() => {
      this.noticeTimer = null;
      this.notice = null;
      this.emit();
    }, ms);
  };

  flashDone = (x: number, y: number): void => {
    this.doneFlash = { id: this.now(), x, y };
    this.emit();
  };
  clearFlash = (): void => {
    if (!this.doneFlash) return;
    this.doneFlash = null;
    this.emit();
  };

  /** Runs `proceed`, then warns that the name is already in use (a clash is allowed). */
  askDuplicate = (t: (k: string) => string, _name: string, proceed: () => void): void => {
    proceed();
    this.later(DUPLICATE_DELAY, () => this.warnDuplicate(t));
  };
  warnDuplicate = (t: (k: string) => string): void => {
    this.notify(t('x145a.dupBody'), 'copy-outline', NOTICE_MS, t('x145a.dupTitle'));
  };

  private alert(titleKey: string, bodyKey: string, params?: Params): void {
    try {
      plugins.showAlert({
        title: this.t(titleKey),
        body: this.t(bodyKey, params),
        buttons: [{ key: 'x98.gotIt', text: this.t('x98.gotIt') }],
        closable: true,
      });
    } catch {
      // An alert that cannot be shown must not break the store.
    }
  }

  private later(ms: number, fn: () => void): void {
    const id = setTimeout(() => {
      this.timers.delete(id);
      fn();
    }, ms);
    this.timers.add(id);
  }
  private timers = new Set<ReturnType<typeof setTimeout>>();

  // ---- life cycle

  /** Loads the stored document once, then saves every later change. */
  start(): Promise<LoadResult | null> {
    if (this.started) return this.started;
    this.started = this.load();
    return this.started;
  }

  private async load(): Promise<LoadResult | null> {
    const storage = this.opts.storage ?? (this.opts.global ? takePrimedStateStorage() : null) ?? stateStorage();
    let result: LoadResult;
    try {
      result = await loadState(storage, this.opts.parse ?? parseStored, { now: this.now, delays: this.opts.readDelays });
    } catch {
      // The load failing as a whole counts as nothing readable.
      result = { state: null, protect: true, dropRecovery: false, resync: true, warn: true, quarantined: [] };
    }
    if (result.quarantined.length > 0) {
      // Damaged or foreign copies are kept, not dropped; say where.
      console.warn('Stored data that could not be used was kept under: ' + result.quarantined.join(', '));
    }
    if (result.resync) {
      try {
        plugins.forgetSynced();
      } catch {
        // the synchroniser compares everything anyway at its next start
      }
    }
    this.persister = createPersister(storage, {
      protect: result.protect,
      dropRecovery: result.dropRecovery,
      delay: STORE_SAVE_DELAY,
      now: this.now,
      onFail: () => this.later(0, () => this.alert('x171e.saveTitle', 'x171e.saveBody')),
    });
    if (this.opts.global) setPersister(this.persister);
    const changedWhileLoading = this.full !== this.startState;
    if (result.state) this.full = result.state;
    this.ready = true;
    if (this.opts.global && typeof performance !== 'undefined') performance.mark?.('tallora-store-ready');
    this.emit();
    if (changedWhileLoading && !result.state) this.persister.schedule(this.full);
    if (result.warn) this.later(LOAD_WARN_DELAY, () => this.alert('x171e.loadTitle', 'x171e.loadBody', { email: plugins.supportEmail }));
    return result;
  }
  private readonly startState = this.full;

  /** Writes at once (blur, hide, unload). */
  flush = (): Promise<boolean> => this.persister?.flush() ?? Promise.resolve(true);

  /** Flush on blur, page hide, unload and when the document becomes hidden. */
  attachWindow(win: Window | undefined = typeof window !== 'undefined' ? window : undefined): void {
    if (!win) return;
    const onFlush = () => void this.flush();
    const onVis = () => {
      if (win.document?.visibilityState === 'hidden') void this.flush();
    };
    win.addEventListener('blur', onFlush);
    win.addEventListener('pagehide', onFlush);
    win.addEventListener('beforeunload', onFlush);
    win.document?.addEventListener('visibilitychange', onVis);
    this.disposers.push(() => {
      win.removeEventListener('blur', onFlush);
      win.removeEventListener('pagehide', onFlush);
      win.removeEventListener('beforeunload', onFlush);
      win.document?.removeEventListener('visibilitychange', onVis);
    });
  }

  /** Removes the window listeners (the provider unmounting). */
  detachWindow(): void {
    for (const d of this.disposers.splice(0)) d();
  }

  /** Ends the store: listeners, timers and the page-wide persister (tests, sign-out of a page). */
  dispose(): void {
    this.detachWindow();
    for (const id of this.timers) clearTimeout(id);
    this.timers.clear();
    if (this.noticeTimer !== null) clearTimeout(this.noticeTimer);
    if (this.opts.global) setPersister(null);
  }
}
