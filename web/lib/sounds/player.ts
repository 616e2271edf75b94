// Plays the interface sounds from the files under /sounds/. Each sound has a
// small pool of players so quick repeats overlap instead of cutting off.
export const DINGS = ['ding1', 'ding2', 'ding3', 'ding4', 'ding5'] as const;
export const DING_KEYS = ['crystal', 'chime', 'double', 'marimba', 'glass'] as const;
export const DING_ORDER = [3, 0, 1, 2, 4] as const;
export const DEFAULT_DING = 3;
export const NOTIFY_SOUNDS = ['notify-1', 'notify-2', 'notify-3', 'notify-4', 'notify-5'] as const;
export const NOTIFY_COUNT = 5;
export const DEFAULT_NOTIFY_SOUND = 1;
export const DEFAULT_SOUND = 1;
export const DING_POOL = 3;
export const TICK_POOL = 4;
export const TICK_GAP_MS = 35;
/** Fired on window each time a sound starts, so the page (and its journeys) can see what played. */
export const SOUND_EVENT = 'tl-sound';

export interface SoundPlayer {
  paused: boolean;
  ended: boolean;
  currentTime: number;
  preload?: string;
  play(): Promise<void> | void;
  pause(): void;
}
interface SoundEnv {
  make: (url: string) => SoundPlayer | null;
  now: () => number;
}

function pageAudio(url: string): SoundPlayer | null {
  try {
    if (typeof Audio === 'undefined') return null;
    const a = new Audio(url);
    a.preload = 'auto';
    return a;
  } catch {
    return null;
  }
}

const env: SoundEnv = { make: pageAudio, now: () => performance.now() };
const pools = new Map<string, { players: SoundPlayer[]; next: number }>();
let preview: SoundPlayer | null = null;
let alarm: SoundPlayer | null = null;
let lastTick = -Infinity;

/** Test seam: how players are made and where time is read. Forgets every pool. */
export function configureSounds(e: Partial<SoundEnv>): void {
  Object.assign(env, e);
  pools.clear();
  preview = null;
  alarm = null;
  lastTick = -Infinity;
}

export const soundUrl = (name: string) => `/sounds/${name}.wav`;

export function dingIndex(v: unknown): number {
  const n = typeof v === 'string' && v.trim() !== '' ? Number(v) : v;
  return typeof n === 'number' && Number.isInteger(n) && n >= 0 && n < DINGS.length ? n : DEFAULT_DING;
}
export function notifySoundOf(v: unknown): number {
  const n = typeof v === 'string' && v.trim() !== '' ? Number(v) : v;
  if (typeof n !== 'number' || !Number.isFinite(n)) return DEFAULT_NOTIFY_SOUND;
  const r = Math.round(n);
  return r >= 1 && r <= NOTIFY_COUNT ? r : DEFAULT_NOTIFY_SOUND;
}
export const soundOf = notifySoundOf;

function announce(name: string): void {
  try {
    if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent(SOUND_EVENT, { detail: { name } }));
  } catch {
    // Nothing listens where events cannot be made.
  }
}

function start(p: SoundPlayer, name: string): void {
  try {
    p.currentTime = 0;
    const r = p.play();
    if (r && typeof r.catch === 'function') r.catch(() => undefined);
  } catch {
    // A sound that cannot play is skipped; nothing waits for it.
  }
  announce(name);
}

function pool(name: string, size: number) {
  let p = pools.get(name);
  if (!p) {
    const players: SoundPlayer[] = [];
    for (let i = 0; i < size; i++) {
      const a = env.make(soundUrl(name));
      if (a) players.push(a);
    }
    p = { players, next: 0 };
    pools.set(name, p);
  }
  return p;
}

function playFromPool(name: string, size: number, preferFree: boolean): void {
  const p = pool(name, size);
  if (!p.players.length) return announce(name);
  let player = preferFree ? p.players.find((a) => a.paused && (a.currentTime === 0 || a.ended)) : undefined;
  if (!player) {
    player = p.players[p.next];
    p.next = (p.next + 1) % p.players.length;
  }
  start(player, name);
}

export function preloadDing(index?: unknown): void {
  pool(DINGS[dingIndex(index)], DING_POOL);
}
export function playDing(index?: unknown): void {
  playFromPool(DINGS[dingIndex(index)], DING_POOL, true);
}

export function preloadTick(): void {
  pool('tick', TICK_POOL);
}
export function playTick(): void {
  const t = env.now();
  if (t - lastTick < TICK_GAP_MS) return;
  lastTick = t;
  playFromPool('tick', TICK_POOL, false);
}

/** Previews notification sound n (the settings' choice); a previous preview stops. */
export function playNotifySound(n?: unknown): void {
  try {
    preview?.pause();
  } catch {
    // Already gone.
  }
  const name = NOTIFY_SOUNDS[notifySoundOf(n) - 1];
  preview = env.make(soundUrl(name));
  if (preview) start(preview, name);
  else announce(name);
}

/** The alarm's sound, once; a ring already playing is not doubled. */
export function playAlarmOnce(): void {
  const name = NOTIFY_SOUNDS[NOTIFY_COUNT - 1];
  if (alarm && !alarm.paused && !alarm.ended) return;
  alarm ??= env.make(soundUrl(name));
  if (alarm) start(alarm, name);
}
