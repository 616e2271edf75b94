// Views of the split screens (two columns, one, cards only), the shared cards
// width, work modes that set several screens at once, and the device kind.
import { useSyncExternalStore } from 'react';
import { notePref, pagePrefs } from '../syncedPrefs/registry';
import { showAlert } from '../alerts/queue';

export const SPLIT_CARDS = 40;
export const SPLIT_TOP = 16;
export const SPLIT_HEAD_H = 75;
export const SPLIT_MIN = 20;
export const SPLIT_MAX = 80;
export const SPLIT_MIN_CONTENT = 300;
export const SPLIT_CARDS_KEY = 'tallora.splitCards';
export const SPLIT_VIEW_KEY = 'tallora.splitView';
export const SPLIT_ONE_KEY = 'tallora.splitOne';
export const WORK_MODE_KEY = 'tallora.workMode.v1';
export const PORTRAIT_KEY = 'tallora.portraitLock';
export const PHONE_MAX_SIDE = 600;
export const IS_COMPUTER = true;

export const VIEWS = ['two', 'one', 'none'] as const;
export type SplitViewKind = (typeof VIEWS)[number];
export const WORK_MODES = ['menu', 'two', 'default'] as const;
export type WorkMode = (typeof WORK_MODES)[number];

const isView = (v: unknown): v is SplitViewKind => typeof v === 'string' && (VIEWS as readonly string[]).includes(v);
const isMode = (v: unknown): v is WorkMode => typeof v === 'string' && (WORK_MODES as readonly string[]).includes(v);

/** Screens a work mode sets: the views it may choose there, and the screen's default. */
export const WORK_SCREENS: Readonly<Record<string, { views: readonly SplitViewKind[]; def: SplitViewKind }>> = {
  shared: { views: ['two', 'one', 'none'], def: 'two' },
  recent: { views: ['two', 'one', 'none'], def: 'none' },
  events: { views: ['two', 'one', 'none'], def: 'two' },
  reminders: { views: ['two', 'none'], def: 'two' },
  rules: { views: ['two', 'none'], def: 'two' },
};

export const defaultView = (screen: string): SplitViewKind => (screen === 'recent' ? 'none' : 'two');

type Store = Pick<Storage, 'getItem' | 'setItem'>;
let storage: Store | null = typeof localStorage !== 'undefined' ? localStorage : null;

let views: Record<string, SplitViewKind> = {};
let cards = SPLIT_CARDS;
let mode: WorkMode = 'default';
let portrait = false;
const allowed = new Map<string, readonly SplitViewKind[]>();
const narrowScreens = new Set<string>();
const inline = new Set<string>();
const subs = new Set<() => void>();
let version = 0;

function emit(): void {
  version++;
  for (const fn of [...subs]) fn();
}
function subscribe(fn: () => void): () => void {
  subs.add(fn);
  return () => {
    subs.delete(fn);
  };
}
const getVersion = () => version;
const useVersion = () => useSyncExternalStore(subscribe, getVersion, getVersion);

function write(key: string, value: string): void {
  try {
    storage?.setItem(key, value);
  } catch {
    // a full or refused storage keeps the value for this page only
  }
}
function readJson(key: string): unknown {
  try {
    const raw = storage?.getItem(key);
    return raw == null ? undefined : JSON.parse(raw);
  } catch {
    return undefined;
  }
}

/** Cards percentage kept to one decimal within 20..80. */
export function clampCards(p: number): number {
  if (!Number.isFinite(p)) return SPLIT_CARDS;
  return Math.round(Math.min(SPLIT_MAX, Math.max(SPLIT_MIN, p)) * 10) / 10;
}

/** Reads the stored views, cards width and work mode; views set meanwhile win. */
export function loadSplitViews(set: Record<string, SplitViewKind> = {}): void {
  let stored = readJson(SPLIT_VIEW_KEY);
  if (stored === undefined) {
    const legacy = readJson(SPLIT_ONE_KEY);
    const migrated: Record<string, SplitViewKind> = {};
    if (legacy && typeof legacy === 'object') for (const [k, v] of Object.entries(legacy)) if (v) migrated[k] = 'one';
    if (Object.keys(migrated).length) write(SPLIT_VIEW_KEY, JSON.stringify(migrated));
    stored = migrated;
  }
  const next: Record<string, SplitViewKind> = {};
  if (stored && typeof stored === 'object') for (const [k, v] of Object.entries(stored as Record<string, unknown>)) if (isView(v)) next[k] = v;
  views = { ...next, ...set };
  const c = Number(storage?.getItem(SPLIT_CARDS_KEY) ?? NaN);
  if (Number.isFinite(c)) cards = clampCards(c);
  const m = storage?.getItem(WORK_MODE_KEY);
  if (isMode(m)) mode = m;
  emit();
}

export function registerSplitViews(screen: string, list: readonly SplitViewKind[]): void {
  allowed.set(screen, list);
}

export function splitViewOf(screen: string): SplitViewKind {
  return views[screen] ?? defaultView(screen);
}

export function useSplitView(screen: string): SplitViewKind {
  useVersion();
  return splitViewOf(screen);
}

export function useSplitOne(screen: string): boolean {
  return useSplitView(screen) === 'one';
}

export function setSplitView(screen: string, view: SplitViewKind): void {
  if (!isView(view)) return;
  views = { ...views, [screen]: view };
  write(SPLIT_VIEW_KEY, JSON.stringify(views));
  emit();
}

/** Marks a screen as too narrow for two columns (its split reports it). */
export function setSplitNarrow(screen: string, narrow: boolean): void {
  if (narrow === narrowScreens.has(screen)) return;
  if (narrow) narrowScreens.add(screen);
  else narrowScreens.delete(screen);
}

/** The next allowed view after the current one, or null when none is allowed. */
export function nextView(current: SplitViewKind, allow: readonly SplitViewKind[], tooNarrow: boolean): SplitViewKind | null {
  const ok = allow.filter((v) => !(tooNarrow && v === 'two'));
  if (!ok.length) return null;
  const start = VIEWS.indexOf(current);
  for (let i = 1; i <= VIEWS.length; i++) {
    const v = VIEWS[(start + i) % VIEWS.length];
    if (ok.includes(v)) return v;
  }
  return null;
}

export function cycleSplitView(screen: string, translate: (k: string) => string): void {
  const next = nextView(splitViewOf(screen), allowed.get(screen) ?? VIEWS, narrowScreens.has(screen));
  if (next === null) {
    showAlert(translate('x148d.switchView'), translate('x147d.notHere'), [{ text: translate('x98.gotIt') }]);
    return;
  }
  setSplitView(screen, next);
}

export function resetSplitViews(): void {
  views = {};
  write(SPLIT_VIEW_KEY, '{}');
  setSplitCards(SPLIT_CARDS, true);
  emit();
}

export function getSplitCards(): number {
  return cards;
}
export function useSplitCardsPercent(): number {
  useVersion();
  return cards;
}
/** Applies a cards percentage; saves it when asked. */
export function setSplitCards(p: number, save = false): void {
  const next = clampCards(p);
  if (next !== cards) {
    cards = next;
    emit();
  }
  if (save) write(SPLIT_CARDS_KEY, String(cards));
}

export function getWorkMode(): WorkMode {
  return mode;
}
export function useWorkMode(): WorkMode {
  useVersion();
  return mode;
}

export function setWorkMode(next: WorkMode): void {
  if (!isMode(next)) return;
  if (next === 'default') resetSplitViews();
  else {
    const set: Record<string, SplitViewKind> = { ...views };
    for (const [screen, w] of Object.entries(WORK_SCREENS)) {
      if (next === 'two') set[screen] = 'two';
      else set[screen] = w.views.includes('one') ? 'one' : w.def;
    }
    views = set;
    write(SPLIT_VIEW_KEY, JSON.stringify(views));
  }
  mode = next;
  emit();
  write(WORK_MODE_KEY, next);
  notePref('workMode', next);
}

let remoteOff: (() => void) | null = null;
/** Follows the work mode chosen on other devices. */
export function followRemoteWorkMode(): () => void {
  remoteOff?.();
  const off = pagePrefs().onRemotePref('workMode', (v) => {
    if (isMode(v) && v !== mode) setWorkMode(v);
  });
  remoteOff = off;
  return off;
}

// Device kind and the scroll mode of card lists.
export type DeviceKind = 'computer' | 'phone' | 'tablet';
export function deviceKindOf(width: number, height: number, computer = IS_COMPUTER): DeviceKind {
  if (computer) return 'computer';
  return Math.min(width, height) < PHONE_MAX_SIDE ? 'phone' : 'tablet';
}
export function useDeviceKind(): DeviceKind {
  return deviceKindOf(typeof window === 'undefined' ? 0 : window.innerWidth, typeof window === 'undefined' ? 0 : window.innerHeight);
}
export const scrollModePhone = (s: { scrollModePhone?: boolean } | null | undefined): boolean => s?.scrollModePhone ?? true;
export const scrollModeTablet = (s: { scrollModeTablet?: boolean } | null | undefined): boolean => s?.scrollModeTablet ?? false;

export function isInlineOpen(key: string): boolean {
  return inline.has(key);
}
export function setInlineOpen(key: string, open: boolean): void {
  if (open === inline.has(key)) return;
  if (open) inline.add(key);
  else inline.delete(key);
  emit();
}
export function useInlineOpen(key: string): [boolean, () => void] {
  useVersion();
  return [inline.has(key), () => setInlineOpen(key, !inline.has(key))];
}
export function clearInlineOpen(): void {
  if (!inline.size) return;
  inline.clear();
  emit();
}

export function usePortraitLock(): boolean {
  useVersion();
  return portrait;
}
export function setPortraitLock(flag: boolean): void {
  portrait = !!flag;
  write(PORTRAIT_KEY, flag ? '1' : '0');
  emit();
}

export function resetSplitForTests(s: Store | null = null): void {
  storage = s;
  views = {};
  cards = SPLIT_CARDS;
  mode = 'default';
  portrait = false;
  allowed.clear();
  narrowScreens.clear();
  inline.clear();
  emit();
}
