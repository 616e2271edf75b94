// The cloud-folder mirror of one page: which folder is used, the connection
// to it through the host, the scheduling of passes, the status and the
// per-account memory. Runs only in the desktop host, for signed-in members.
import { useSyncExternalStore } from 'react';
import { IS_DESKTOP } from '../bridge';
import { addNamedBytes } from '../files/add';
import { hasLocal, writeLocal } from '../files/bytes';
import { markHere, trashMany } from '../files/changes';
import { sha256Hex } from '../files/identity';
import { filesAccount, filesLoadFailed, filesLoaded, flushFiles, getFiles, setFiles, subscribeFiles } from '../files/store';
import type { FileCard, FilesState } from '../files/types';
import type { AppState } from '../store/types';
import { emptyCfg, normCfg, type CloudSyncCfg } from './cfg';
import { makeHooks, setCardCloud, type MirrorWorld } from './hooks';
import { hostFolder, pageHost, type HostCalls, type HostFolder } from './hostFolder';
import { buildModel, cardCloud } from './model';
import { folderLang, SIDE_DIR, type LangRecord } from './names';
import { syncPass, type SyncPassReport } from './pass';
import { twinsToTrash } from './twins';
import { loadSynced } from '../sync/syncer';
import { isSyncPaused } from '../sync/pause';

export type CloudState = 'unavailable' | 'off' | 'guest' | 'choose' | 'connecting' | 'prev' | 'ready' | 'error';
export type CloudProvider = 'icloud' | 'gdrive';
export type CloudError = 'generic' | 'icloudOff' | 'denied';

export interface CloudStatus {
  state: CloudState;
  files: number;
  pending: number;
  gone: number;
  full: number;
  routes: string[];
  canPick: boolean;
  mixed: boolean;
  readOnly: false;
  where?: string;
  kind?: string;
  via?: 'desktop';
  provider?: CloudProvider;
  error?: CloudError;
}

export interface CloudBridge {
  getState(): AppState;
  update(fn: (s: AppState) => AppState): void;
  lang(): string;
  newId(): string;
  /** Writes the organizer's pending changes out (before the mirror's memory names them). */
  flush?(): Promise<unknown>;
}

export type CloudEvent = { type: 'migrated' | 'full' | 'gone'; count: number } | { type: 'prev' };

interface DeviceRoute {
  uid: string;
  via: 'desktop';
  provider?: CloudProvider;
  saved?: string;
}

interface Memory {
  sync: CloudSyncCfg;
  lang: LangRecord;
  rootKey?: string;
  migrated?: boolean;
  migWrote?: number;
  goneShownAt?: number;
  mixShownAt?: number;
  mixNever?: boolean;
  fullShownAt?: number;
  noCloudShownAt?: number;
  chooseShownAt?: number;
  chooseShownFiles?: number;
}

export const DEVICE_KEY = 'tallora.cloud17.device';
export const CFG_PREFIX = 'tallora.cloud17.cfg:';
export const OWNER_PATH = SIDE_DIR + '/owner.json';
export const PREF_PREFIX = 'cloud17:';
export const DELAY = { files: 1500, hierarchy: 3000, foreground: 800, connected: 200, gone: 300, periodic: 100 } as const;
export const PERIODIC_MS = 120_000;
export const RETRY_HELD_MS = 60_000;
export const RETRY_FAILED_MS = 300_000;
export const GONE_POP_GAP_MS = 43_200_000;
export const MIX_POP_GAP_MS = 86_400_000;
export const DAILY_MS = 86_400_000;
export const PREF_REWRITE_MS = 604_800_000;
const MIX_WINDOW_MS = 5_184_000_000;
const NUDGE_GAP_MS = 60_000;
export const SYNC_WAIT_STEP_MS = 5000;
export const SYNC_WAIT_MAX_MS = 1_800_000;
const MAX_BYTES = 104_857_600;

export type DailyKind = 'full' | 'noCloud' | 'choose';

/** Where the controller keeps its local keys (the page's local storage unless set). */
export interface LocalKeys {
  get(key: string): string | null;
  set(key: string, text: string): void;
}

const pageKeys: LocalKeys = {
  get: (k) => {
    try {
      return localStorage.getItem(k);
    } catch {
      return null;
    }
  },
  set: (k, t) => {
    try {
      localStorage.setItem(k, t);
    } catch {
      // A full storage keeps the memory for this run only.
    }
  },
};

interface Env {
  desktop: boolean;
  keys: LocalKeys;
  host: HostCalls;
  deviceId: () => string | null;
  /** True once the record sync and the file sync of the account have each synced once. */
  synced: (uid: string) => Promise<boolean>;
}

async function pageSynced(uid: string): Promise<boolean> {
  if (isSyncPaused()) return true;
  const [records, files] = await Promise.all([loadSynced(`users/${uid}/items`), loadSynced(`users/${uid}/fitems`)]);
  return !!records && !!files;
}

let env: Env = { desktop: IS_DESKTOP, keys: pageKeys, host: pageHost, deviceId: () => null, synced: pageSynced };

/** Replaces parts of the environment (tests; the account module gives the device id). */
export function configureCloud(next: Partial<Env>): void {
  env = { ...env, ...next };
}

const baseStatus = (state: CloudState): CloudStatus => ({
  state, files: 0, pending: 0, gone: 0, full: 0, routes: env.desktop ? ['desktop'] : [], canPick: false, mixed: false, readOnly: false,
});

let status: CloudStatus = baseStatus(IS_DESKTOP ? 'off' : 'unavailable');
const statusListeners = new Set<() => void>();
const eventListeners = new Set<(e: CloudEvent) => void>();
const nudgeListeners = new Set<() => void>();

let gen = 0;
let who: { uid: string | null; guest: boolean } | null = null;
let memory: Memory | null = null;
let route: DeviceRoute | null = null;
let folder: HostFolder | null = null;
let bridge: CloudBridge | null = null;
let passTimer: ReturnType<typeof setTimeout> | null = null;
let ticker: ReturnType<typeof setInterval> | null = null;
let nextPeriodic = 0;
let running = false;
let again = false;
let lastNudge = 0;
let stopFiles: (() => void) | null = null;
let stopForeground: (() => void) | null = null;
let lastReport: SyncPassReport | null = null;
let syncWaitSince: number | null = null;

function setStatus(patch: Partial<CloudStatus>): void {
  status = { ...status, ...patch };
  for (const l of [...statusListeners]) l();
}
function emit(e: CloudEvent): void {
  for (const l of [...eventListeners]) {
    try {
      l(e);
    } catch {
      // One listener's fault must not keep the others from hearing.
    }
  }
}

export const cloudStatus = (): CloudStatus => status;
export function subscribeCloudStatus(fn: () => void): () => void {
  statusListeners.add(fn);
  return () => statusListeners.delete(fn);
}
export const useCloudStatus = (): CloudStatus => useSyncExternalStore(subscribeCloudStatus, cloudStatus, cloudStatus);
export function onCloudEvent(fn: (e: CloudEvent) => void): () => void {
  eventListeners.add(fn);
  return () => eventListeners.delete(fn);
}
export function onCloudSideNudge(fn: () => void): () => void {
  nudgeListeners.add(fn);
  return () => nudgeListeners.delete(fn);
}
/** The last pass's report (tests and the benchmark). */
export const lastPassReport = (): SyncPassReport | null => lastReport;

// ---- memory

function readJson(key: string): unknown {
  const t = env.keys.get(key);
  if (!t) return null;
  try {
    return JSON.parse(t);
  } catch {
    return null;
  }
}

function loadMemory(uid: string): Memory {
  const v = readJson(CFG_PREFIX + uid) as Partial<Memory> | null;
  const m: Memory = { ...(v && typeof v === 'object' ? v : {}), sync: normCfg(v?.sync), lang: v?.lang && typeof v.lang === 'object' ? v.lang : {} };
  return m;
}
function saveMemory(): void {
  if (memory && who?.uid) env.keys.set(CFG_PREFIX + who.uid, JSON.stringify(memory));
}
function loadRoute(uid: string): DeviceRoute | null {
  const v = readJson(DEVICE_KEY) as DeviceRoute | null;
  return v && typeof v === 'object' && v.uid === uid && v.via === 'desktop' ? v : null;
}

// ---- generations

function clearTimers(): void {
  if (passTimer) clearTimeout(passTimer);
  if (ticker) clearInterval(ticker);
  passTimer = null;
  ticker = null;
}

function stopAll(): void {
  gen++;
  clearTimers();
  stopFiles?.();
  stopForeground?.();
  stopFiles = stopForeground = null;
  folder = null;
  memory = null;
  route = null;
  running = false;
  again = false;
  syncWaitSince = null;
}

/** Starts the mirror for an account (none: signed out); answers the stop. */
export function startCloudFolder(uid: string | null, guest: boolean): () => void {
  if (who && who.uid === uid && who.guest === guest) return () => stopCloudFolder(uid);
  stopAll();
  who = { uid, guest };
  if (!env.desktop) {
    status = baseStatus('unavailable');
    setStatus({});
    return () => stopCloudFolder(uid);
  }
  if (!uid) setStatus({ ...baseStatus('off') });
  else if (guest) setStatus({ ...baseStatus('guest') });
  else {
    memory = loadMemory(uid);
    route = loadRoute(uid);
    setStatus({ ...baseStatus(route ? 'connecting' : 'choose'), provider: route?.provider, via: route ? 'desktop' : undefined });
    stopFiles = subscribeFiles(() => requestPass(DELAY.files));
    if (route) void connect(false, false, route, gen);
  }
  return () => stopCloudFolder(uid);
}

function stopCloudFolder(uid: string | null): void {
  if (who?.uid !== uid) return;
  stopAll();
  who = null;
  setStatus({ ...baseStatus(env.desktop ? 'off' : 'unavailable') });
}

// ---- connecting

interface CloudRootAnswer {
  kind: string;
  path: string;
}

async function connect(ask: boolean, fresh: boolean, r: DeviceRoute, g: number): Promise<boolean> {
  if (g !== gen || !who?.uid || !memory) return false;
  const uid = who.uid;
  setStatus({ state: 'connecting', error: undefined });
  const root = await env.host.invoke<CloudRootAnswer>('cloud_root', { provider: r.provider ?? null, saved: r.saved ?? null, ask }).catch(() => null);
  if (g !== gen) return false;
  if (!root || typeof root.path !== 'string') {
    setStatus({ state: 'error', error: ask ? 'denied' : 'generic' });
    return false;
  }
  route = { uid, via: 'desktop', provider: r.provider, saved: root.path };
  env.keys.set(DEVICE_KEY, JSON.stringify(route));
  setStatus({ kind: root.kind, where: root.path, canPick: true, provider: r.provider, via: 'desktop' });
  const rootKey = 'desktop|' + root.path;
  if (fresh && memory.rootKey && memory.rootKey !== rootKey) memory.sync = { ...emptyCfg(), mine: memory.sync.mine };
  memory.rootKey = rootKey;
  saveMemory();
  const f = hostFolder(env.host, () => g === gen);
  folder = f;
  let owner: { uid?: string } | null = null;
  try {
    const text = await f.readText(OWNER_PATH);
    owner = text ? (JSON.parse(text) as { uid?: string }) : null;
  } catch {
    owner = null;
  }
  if (g !== gen) return false;
  const mapsNothing = !Object.keys(memory.sync.files).length && !Object.keys(memory.sync.dirs).length;
  if (owner?.uid && owner.uid !== uid && mapsNothing) {
    setStatus({ state: 'prev' });
    emit({ type: 'prev' });
    return true;
  }
  if (owner?.uid !== uid) await writeOwner(f, uid);
  becomeReady(g);
  return true;
}

async function writeOwner(f: HostFolder, uid: string): Promise<void> {
  await f.writeText(OWNER_PATH, JSON.stringify({ app: 'Tallora', uid, at: new Date().toISOString() })).catch(() => false);
}

function becomeReady(g: number): void {
  if (g !== gen) return;
  setStatus({ state: 'ready', error: undefined });
  nextPeriodic = Date.now() + PERIODIC_MS;
  if (!ticker) {
    // Checked against the clock rather than one long timer: a page that slept, or a moved clock, still gets its pass.
    ticker = setInterval(() => {
      if (status.state !== 'ready' || Date.now() < nextPeriodic) return;
      nextPeriodic = Date.now() + PERIODIC_MS;
      requestPass(DELAY.periodic);
    }, 1000);
  }
  if (!stopForeground && typeof document !== 'undefined') {
    const onVisible = () => {
      if (document.visibilityState === 'visible') requestPass(DELAY.foreground);
    };
    document.addEventListener('visibilitychange', onVisible);
    stopForeground = () => document.removeEventListener('visibilitychange', onVisible);
  }
  requestPass(DELAY.connected);
}

/** Chooses the folder: iCloud tries the automatic folder first, the rest ask with the folder picker. */
export async function chooseCloud(via: 'desktop', provider: CloudProvider | undefined, pick = false): Promise<boolean> {
  if (!who?.uid || who.guest || !memory) return false;
  const g = gen;
  const before = route;
  const same = !!before && before.provider === provider;
  const auto = provider === 'icloud' && !pick;
  const next: DeviceRoute = { uid: who.uid, via, provider, saved: same && !auto ? before?.saved : undefined };
  folder = null;
  let ok = await connect(!auto, true, next, g);
  if (!ok && auto && g === gen) ok = await connect(true, true, next, g);
  if (!ok && before && g === gen) {
    route = before;
    env.keys.set(DEVICE_KEY, JSON.stringify(before));
    await connect(false, false, before, g);
  }
  return ok;
}

/** Picks another folder with the same provider. */
export const pickCloudFolder = (): Promise<boolean> => chooseCloud('desktop', route?.provider, true);

/** The answer to "this folder belongs to another account". */
export async function answerPrevFolder(yes: boolean): Promise<void> {
  const f = folder;
  const g = gen;
  if (!f || !who?.uid || !memory || status.state !== 'prev') return;
  if (!yes) {
    const tree = await f.tree().catch(() => null);
    if (g !== gen) return;
    if (!tree) {
      setStatus({ state: 'error', error: 'generic' });
      const r = route;
      passTimer = setTimeout(() => r && void connect(false, false, r, g), RETRY_HELD_MS);
      return;
    }
    // Keep out of what is there: its folders hold no lists, its files are not imported.
    for (const e of tree) {
      if (e.path === SIDE_DIR || e.path.startsWith(SIDE_DIR + '/')) continue;
      if (e.dir) memory.sync.flat[e.path] = 1;
      else memory.sync.ignore[e.path] = e.size;
    }
  }
  await writeOwner(f, who.uid);
  saveMemory();
  becomeReady(g);
}

// ---- passes

/** Asks for a pass after `delay` ms (one timer; a request during a pass runs it once more). */
export function requestPass(delay: number): void {
  if (!who?.uid || who.guest || !folder) return;
  if (passTimer) clearTimeout(passTimer);
  passTimer = setTimeout(() => {
    passTimer = null;
    void runPass();
  }, delay);
}

/** Asks for a pass after a hierarchy or language change. */
export const cloudAppChanged = (): void => requestPass(DELAY.hierarchy);

async function runPass(): Promise<void> {
  if (running) {
    again = true;
    return;
  }
  running = true;
  const g = gen;
  try {
    await passOnce(g);
  } catch {
    if (g === gen) {
      setStatus({ state: 'error', error: 'generic' });
      requestPass(RETRY_FAILED_MS);
    } else requestPass(DELAY.connected);
  } finally {
    if (g === gen) {
      running = false;
      if (again) {
        again = false;
        requestPass(DELAY.periodic);
      }
    }
  }
}

function worldFor(uid: string, b: CloudBridge, g: number): MirrorWorld {
  // A pass of an older generation (another account, another folder) changes nothing.
  const current = () => g === gen && filesAccount() === uid;
  return {
    uid,
    getApp: () => b.getState(),
    updateApp: (fn) => {
      if (current()) b.update(fn);
    },
    getFiles,
    setFiles: (fn) => {
      if (current()) setFiles(fn);
    },
    writeLocal: async (hash, kind, bytes) => (current() ? writeLocal(hash, kind, bytes) : false),
    newId: () => b.newId(),
    now: () => Date.now(),
    provider: route?.provider,
    addNamed: async (name, bytes, place) => (current() ? addNamedBytes(name, bytes, place) : { ok: false, error: 'stale' }),
  };
}

const liveCards = (s: FilesState): FileCard[] => Object.values(s.cards).filter((c) => !c.deletedAt);

/** Trashes further cards of one document at one place that the mirror made (here or on another installation). */
function dupsToTrash(m: Memory, app: AppState): void {
  const drop = twinsToTrash(liveCards(getFiles()), app, m.sync.mine);
  if (drop.length) setFiles((s) => trashMany(s, drop));
  const live = new Set(liveCards(getFiles()).map((c) => c.id));
  for (const id of Object.keys(m.sync.mine)) if (!live.has(id)) delete m.sync.mine[id];
}

async function passOnce(g: number): Promise<void> {
  const f = folder;
  const b = bridge;
  const m = memory;
  const uid = who?.uid;
  if (!f || !b || !m || !uid || status.state === 'prev' || status.state === 'connecting') return;
  if (!filesLoaded() || filesLoadFailed() || filesAccount() !== uid) return;
  const now = Date.now();
  // Before anything is mapped, wait for the account's records and cards to
  // arrive, so documents of another device are not taken for new ones.
  if (!Object.keys(m.sync.dirs).length && !Object.keys(m.sync.files).length) {
    syncWaitSince ??= now;
    if (now - syncWaitSince < SYNC_WAIT_MAX_MS && !(await env.synced(uid).catch(() => false))) {
      if (g === gen) requestPass(SYNC_WAIT_STEP_MS);
      return;
    }
  }
  if (g !== gen) return;
  const lang = folderLang(m.lang, b.lang(), now);
  m.lang = lang.rec;
  if (lang.next !== null) {
    const at = Math.max(lang.next + 500 - now, 1000);
    setTimeout(() => g === gen && requestPass(0), at);
  }
  const app = b.getState();
  dupsToTrash(m, app);
  const files = getFiles();
  const local = new Set<string>();
  for (const c of liveCards(files)) {
    const h = c.files?.[0]?.hash;
    if (h && !local.has(h) && (await hasLocal(h, c.files[0].kind))) local.add(h);
  }
  if (g !== gen) return;
  const model = buildModel(b.getState(), getFiles(), lang.lang, local);
  const hooks = { ...makeHooks(worldFor(uid, b, g)), maxBytes: MAX_BYTES };
  const { cfg, rep } = await syncPass({ ops: f, model, cfg: m.sync, hooks, now });
  if (g !== gen) return;
  lastReport = rep;
  m.sync = cfg;
  const iso = new Date(now).toISOString();
  for (const h of rep.goneNew) {
    const gone = cfg.gone[h];
    if (!gone) continue;
    setFiles((s) => {
      const c = s.cards[gone.card];
      if (!c) return s;
      return setCardCloud(s, gone.card, { ...cardCloud(c), state: 'gone', path: gone.path, at: iso, goneAt: iso });
    });
  }
  if (rep.goneExpired.length) setFiles((s) => trashMany(s, rep.goneExpired.map((x) => x.card)));
  // The memory may only name cards and lists that are already stored: a
  // program ended right after this pass must not find mappings of cards it
  // never saved (their files would look like deleted documents).
  await Promise.all([flushFiles().catch(() => {}), b.flush?.().catch(() => {})]);
  if (g !== gen) return;
  if (!rep.ok) {
    saveMemory();
    if (rep.held) requestPass(RETRY_HELD_MS);
    else {
      setStatus({ state: 'error', error: 'generic' });
      requestPass(RETRY_FAILED_MS);
    }
    return;
  }
  if (!m.migrated) {
    m.migWrote = (m.migWrote ?? 0) + rep.wrote;
    if (rep.pending === 0 && rep.failed === 0 && rep.full.length === 0) {
      m.migrated = true;
      if (m.migWrote > 0) emit({ type: 'migrated', count: m.migWrote });
    }
  }
  if (rep.full.length) emit({ type: 'full', count: rep.full.length });
  const goneN = Object.keys(cfg.gone).length;
  if (goneN) emit({ type: 'gone', count: goneN });
  saveMemory();
  if (now - lastNudge >= NUDGE_GAP_MS) {
    lastNudge = now;
    for (const l of [...nudgeListeners]) {
      try {
        l();
      } catch {
        // ignored
      }
    }
  }
  setStatus({
    state: 'ready',
    error: undefined,
    files: Object.values(cfg.files).filter((x) => !x.trashPath).length,
    pending: rep.pending,
    gone: goneN,
    full: rep.full.length,
    mixed: mixedClouds(b.getState(), now),
  });
  writeDevicePref(b, now);
}

// ---- the bridge to the organizer

export function registerCloudBridge(b: CloudBridge | null): void {
  const first = !bridge && !!b;
  bridge = b;
  if (first) requestPass(DELAY.foreground);
}

// ---- gone files

export const goneCount = (): number => (memory ? Object.keys(memory.sync.gone).length : 0);
export const goneShouldShow = (now = Date.now()): boolean =>
  status.state === 'ready' && goneCount() > 0 && (!memory?.goneShownAt || now - memory.goneShownAt >= GONE_POP_GAP_MS);
export function markGoneShown(now = Date.now()): void {
  if (!memory) return;
  memory.goneShownAt = now;
  saveMemory();
}

/** The user's answer about files deleted from the folder. */
export async function answerGone(answer: 'approve' | 'restore' | 'dontShow'): Promise<{ manual: number }> {
  const m = memory;
  if (!m) return { manual: 0 };
  const gone = Object.entries(m.sync.gone);
  let manual = 0;
  if (answer === 'restore') {
    for (const [h, g] of gone) {
      if (await hasLocal(h, 'pdf')) {
        delete m.sync.gone[h];
        setFiles((s) => (s.cards[g.card] ? setCardCloud(s, g.card, { state: 'pending', at: new Date().toISOString() }) : s));
      } else manual++;
    }
    requestPass(DELAY.gone);
  } else {
    setFiles((s) => trashMany(s, gone.map(([, g]) => g.card)));
  }
  saveMemory();
  return { manual };
}

// ---- mixed clouds, daily prompts, the device preference

function mixedClouds(app: AppState, now: number): boolean {
  const seen = new Set<string>();
  for (const [k, v] of Object.entries(app.prefs ?? {})) {
    if (!k.startsWith(PREF_PREFIX) || typeof v !== 'string') continue;
    const [prov, day] = v.split('|');
    const at = Date.parse(day ?? '');
    if (!prov || prov === 'none' || Number.isNaN(at) || now - at > MIX_WINDOW_MS) continue;
    seen.add(prov);
  }
  return seen.size > 1;
}

export const mixShouldShow = (now = Date.now()): boolean =>
  status.mixed && !!memory && !memory.mixNever && (!memory.mixShownAt || now - memory.mixShownAt >= MIX_POP_GAP_MS);
export function markMixShown(never: boolean, now = Date.now()): void {
  if (!memory) return;
  memory.mixShownAt = now;
  if (never) memory.mixNever = true;
  saveMemory();
}

export function devicePrefValue(now = Date.now()): string {
  return (route?.provider ?? 'device') + '|' + new Date(now).toISOString().slice(0, 10);
}
export const devicePrefKey = (deviceId: string): string => PREF_PREFIX + deviceId;

function writeDevicePref(b: CloudBridge, now: number): void {
  const id = env.deviceId();
  if (!id) return;
  const key = devicePrefKey(id);
  const have = b.getState().prefs?.[key];
  const value = devicePrefValue(now);
  if (have) {
    const [prov, day] = have.split('|');
    if (prov === value.split('|')[0] && now - Date.parse(day) < PREF_REWRITE_MS) return;
  }
  b.update((s) => ({ ...s, prefs: { ...(s.prefs ?? {}), [key]: value } }));
}

export function dailyDue(kind: DailyKind, now = Date.now()): boolean {
  const at = memory?.[`${kind}ShownAt` as const];
  return !!memory && (!at || now - at >= DAILY_MS);
}
export function markDaily(kind: DailyKind, files?: number, now = Date.now()): void {
  if (!memory) return;
  memory[`${kind}ShownAt` as const] = now;
  if (kind === 'choose' && files !== undefined) memory.chooseShownFiles = files;
  saveMemory();
}
export const chooseShownFiles = (): number => memory?.chooseShownFiles ?? 0;

// ---- the documents' bytes and names

/** Reads a card's file from the folder into the bytes store; true when it did. */
export async function cloudFetchLocal(card: FileCard): Promise<boolean> {
  const f = folder;
  const file = card.files?.[0];
  if (!f || status.state !== 'ready' || !file || !memory || !who?.uid) return false;
  const path = memory.sync.files[file.hash]?.path ?? cardCloud(card).path;
  if (!path) return false;
  const bytes = await f.readFile(path).catch(() => null);
  if (!bytes || (await sha256Hex(bytes)) !== file.hash) return false;
  await writeLocal(file.hash, file.kind, bytes);
  const uid = who.uid;
  setFiles((s) => markHere(s, uid, [file.hash]));
  return true;
}

/** The folder path of a mirrored live file. */
export function cloudNameOf(hash: string): string | null {
  const m = memory?.sync.files[hash];
  return m && !m.trashPath ? m.path : null;
}

/** Why a card's bytes are not on this device. */
export function awayWhy(card: FileCard, st: CloudStatus = status): 'noCloud' | 'cloud' | 'wait' {
  if (st.state !== 'ready') return 'noCloud';
  const h = card.files?.[0]?.hash;
  if ((h && cloudNameOf(h)) || cardCloud(card).path) return 'cloud';
  return 'wait';
}

/** The side folder's text files, while the mirror is ready. */
export function cloudSide(): Pick<HostFolder, 'readText' | 'writeText' | 'list'> | null {
  const f = folder;
  if (!f || status.state !== 'ready') return null;
  return { readText: (p) => f.readText(p), writeText: (p, t) => f.writeText(p, t), list: (p) => f.list(p) };
}

/** For tests: back to a fresh page. */
export function resetCloudForTests(next: Partial<Env> = {}): void {
  stopAll();
  who = null;
  bridge = null;
  lastReport = null;
  lastNudge = 0;
  statusListeners.clear();
  eventListeners.clear();
  nudgeListeners.clear();
  env = { desktop: true, keys: pageKeys, host: pageHost, deviceId: () => null, synced: async () => true, ...next };
  status = baseStatus(env.desktop ? 'off' : 'unavailable');
}

/** True when a card's file is mapped in the folder (the document's cloud state reads "up"). */
export const isMirrored = (card: FileCard): boolean => !!card.files?.[0] && !!cloudNameOf(card.files[0].hash);

