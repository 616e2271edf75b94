// Which tips a language shows, and paging through them.
import { TIP_TEXTS, type TipText } from './tipTexts';

export function tipsFor(lang: string): TipText[] {
  return (TIP_TEXTS as Record<string, TipText[]>)[lang] ?? TIP_TEXTS.he;
}

/** The next index after a step, wrapping at both ends. */
export function stepTip(index: number, step: number, count: number): number {
  return (((index + step) % count) + count) % count;
}

export const PHONE_TIPS_WIDTH = 600;

/** The popup's size for a window. */
export function tipsSize(winW: number, winH: number, edgeGap: number, standard: { width: number; height: number }): { width: number; height: number } {
  if (winW < PHONE_TIPS_WIDTH) return { width: standard.width, height: standard.height - 40 };
  return { width: Math.min(760, winW - 2 * edgeGap), height: Math.max(320, winH - 2 * edgeGap) };
}
