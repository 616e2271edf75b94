// One text size for the whole interface, fixed at start. Every style sheet the
// program creates passes through the patched StyleSheet.create below, which caps
// declared font sizes, scales them and raises them to the minimum; a new choice
// takes effect by saving it and reloading the page.
import { StyleSheet } from 'react-native';
import { flushState } from '../store/persist';

export const TEXT_SIZES = ['small', 'normal', 'large', 'xlarge'] as const;
export type TextSize = (typeof TEXT_SIZES)[number];
export const canChooseTextSize = true;
export const TEXT_SIZE_KEY = 'tallora.textSize';
export const TEXT_SCALES: Record<TextSize, number> = { small: 0.9, normal: 1, large: 1.15, xlarge: 1.3 };
export const MAX_TEXT = 13;
export const PHONE_WIDTH = 700;
const PHONE_RAISE = 1.15;

/** To the nearest half pixel, halves going up. */
export function roundHalf(x: number): number {
  return Math.floor(x * 2 + 0.5 + 1e-9) / 2;
}
/** To the nearest integer, halves going up. */
export function roundInt(x: number): number {
  return Math.floor(x + 0.5 + 1e-9);
}

export interface TextMetrics {
  textSize: TextSize;
  TEXT_SCALE: number;
  MAX_FONT: number;
  PHONE_TEXT: boolean;
  MIN_FONT: number;
}

export function asTextSize(word: unknown): TextSize {
  return (TEXT_SIZES as readonly unknown[]).includes(word) ? (word as TextSize) : 'normal';
}

/** The stored choice; a missing, unreadable or unknown value counts as normal. */
export function readTextSize(storage: Pick<Storage, 'getItem'> | null | undefined): TextSize {
  try {
    return asTextSize(storage?.getItem(TEXT_SIZE_KEY));
  } catch {
    return 'normal';
  }
}

export function textMetrics(textSize: TextSize, windowWidth: number | null | undefined): TextMetrics {
  const TEXT_SCALE = TEXT_SCALES[textSize];
  const MAX_FONT = roundHalf(MAX_TEXT * TEXT_SCALE);
  const PHONE_TEXT = typeof windowWidth === 'number' && Number.isFinite(windowWidth) && windowWidth > 0 && windowWidth < PHONE_WIDTH;
  const MIN_FONT = PHONE_TEXT ? roundHalf(PHONE_RAISE * MAX_FONT) : MAX_FONT;
  return { textSize, TEXT_SCALE, MAX_FONT, PHONE_TEXT, MIN_FONT };
}

export interface AdjustSwitches {
  cap: boolean;
  min: boolean;
}

type Style = Record<string, unknown>;

/** Adjusts one style object in place (font cap, scale, minimum, line height). */
export function adjustStyle(style: Style, m: TextMetrics, sw: AdjustSwitches): void {
  let raisedTo: number | null = null;
  if (typeof style.fontSize === 'number') {
    let f = style.fontSize;
    if (sw.cap && f > MAX_TEXT) {
      if (typeof style.lineHeight === 'number') style.lineHeight = (style.lineHeight * MAX_TEXT) / f;
      f = MAX_TEXT;
    }
    let s = roundHalf(f * m.TEXT_SCALE);
    if (sw.min && s > 0 && s < m.MIN_FONT) {
      s = m.MIN_FONT;
      raisedTo = s;
    }
    style.fontSize = s;
  }
  if (typeof style.lineHeight === 'number') {
    let h = roundInt(style.lineHeight * m.TEXT_SCALE);
    if (raisedTo !== null && h < 1.2 * raisedTo) h = Math.ceil(1.2 * raisedTo);
    style.lineHeight = h;
  }
}

/** Adjusts every named plain-object style of a sheet in place. */
export function adjustSheet<T extends Record<string, unknown>>(styles: T, m: TextMetrics, sw: AdjustSwitches): T {
  if (!styles || typeof styles !== 'object') return styles;
  for (const k of Object.keys(styles)) {
    const st = styles[k];
    if (st && typeof st === 'object' && !Array.isArray(st)) adjustStyle(st as Style, m, sw);
  }
  return styles;
}

// ---- page-wide values, fixed by setupTextSize at start

let metrics: TextMetrics = textMetrics('normal', null);
let switches: AdjustSwitches = { cap: true, min: true };
let originalCreate: ((s: never) => unknown) | null = null;

export let textSize: TextSize = metrics.textSize;
export let TEXT_SCALE = metrics.TEXT_SCALE;
export let MAX_FONT = metrics.MAX_FONT;
export let PHONE_TEXT = metrics.PHONE_TEXT;
export let MIN_FONT = metrics.MIN_FONT;
export const IS_WIN = typeof navigator !== 'undefined' && /Windows NT/.test(navigator.userAgent ?? '');

function applyMetrics(m: TextMetrics): void {
  metrics = m;
  textSize = m.textSize;
  TEXT_SCALE = m.TEXT_SCALE;
  MAX_FONT = m.MAX_FONT;
  PHONE_TEXT = m.PHONE_TEXT;
  MIN_FONT = m.MIN_FONT;
}

function windowWidth(): number | null {
  try {
    return typeof window !== 'undefined' && typeof window.innerWidth === 'number' ? window.innerWidth : null;
  } catch {
    return null;
  }
}
function localStore(): Storage | null {
  try {
    return typeof localStorage !== 'undefined' ? localStorage : null;
  } catch {
    return null;
  }
}

/**
 * Reads the choice, fixes the sizes and patches StyleSheet.create. Runs once,
 * before any other module creates a style sheet.
 */
export function setupTextSize(opts: { storage?: Pick<Storage, 'getItem'> | null; width?: number | null } = {}): TextMetrics {
  const storage = opts.storage === undefined ? localStore() : opts.storage;
  applyMetrics(textMetrics(readTextSize(storage), opts.width === undefined ? windowWidth() : opts.width));
  if (!originalCreate) {
    const sheet = StyleSheet as unknown as { create: (s: never) => unknown };
    originalCreate = sheet.create.bind(StyleSheet);
    sheet.create = ((styles: Record<string, unknown>) => {
      adjustSheet(styles, metrics, switches);
      return originalCreate!(styles as never);
    }) as never;
  }
  return metrics;
}

function withSwitches<T>(sw: AdjustSwitches, styles: T): T {
  const saved = switches;
  switches = sw;
  try {
    return StyleSheet.create(styles as never) as T;
  } finally {
    switches = saved;
  }
}
export const uncappedStyles = <T>(styles: T): T => withSwitches({ cap: false, min: true }, styles);
export const noMinStyles = <T>(styles: T): T => withSwitches({ cap: true, min: false }, styles);
export const glyphStyles = <T>(styles: T): T => withSwitches({ cap: false, min: false }, styles);

export const capFont = (size: number): number => Math.min(size, MAX_FONT);
export const minFont = (size: number): number => Math.max(size, MIN_FONT);
export const fitFont = (size: number): number => minFont(capFont(size));

/** How much drawn content beside minimum-size text must shrink. */
export function minScale(style: unknown): number {
  let flat: Record<string, unknown> | undefined;
  try {
    flat = StyleSheet.flatten(style as never) as Record<string, unknown> | undefined;
  } catch {
    flat = undefined;
  }
  const f = flat?.fontSize;
  return typeof f === 'number' && f > 0 ? Math.min(1, MIN_FONT / f) : 1;
}

export function saveTextSize(size: TextSize, storage: Pick<Storage, 'setItem'> | null = localStore()): void {
  try {
    storage?.setItem(TEXT_SIZE_KEY, size);
  } catch {
    // A failed save keeps the old size after the reload.
  }
}

/** Saves the document (after a short settle), then reloads the page. */
export async function reloadApp(reload: () => void = () => window.location.reload()): Promise<void> {
  try {
    await flushState({ settle: true, leaving: true });
  } finally {
    reload();
  }
}

/** The settings' choice: a different size is saved and the page reloaded; the same one does nothing. */
export function chooseTextSize(size: TextSize, deps: { save?: typeof saveTextSize; reload?: () => Promise<void> | void } = {}): boolean {
  if (size === textSize) return false;
  (deps.save ?? saveTextSize)(size);
  void (deps.reload ?? reloadApp)();
  return true;
}

/** On a Windows host, the system's faces as the page font (installed by the root layout). */
export function installWinFonts(doc: Document | undefined = typeof document !== 'undefined' ? document : undefined, isWin = IS_WIN): void {
  if (!isWin || !doc || doc.getElementById('tl-win-fonts')) return;
  const faces: string[] = [];
  for (const family of ['-apple-system', 'Segoe UI']) {
    faces.push(
      `@font-face{font-family:"${family}";font-style:normal;font-weight:400 500;src:local("Segoe UI"),local("SegoeUI");}`,
      `@font-face{font-family:"${family}";font-style:normal;font-weight:600;src:local("Segoe UI Semibold"),local("SegoeUI-Semibold");}`,
      `@font-face{font-family:"${family}";font-style:normal;font-weight:700 900;src:local("Segoe UI Bold"),local("SegoeUI-Bold");}`,
    );
  }
  faces.push('body{font-family:"Segoe UI",Arial,sans-serif;}');
  const el = doc.createElement('style');
  el.id = 'tl-win-fonts';
  el.textContent = faces.join('\n');
  doc.head.appendChild(el);
}
