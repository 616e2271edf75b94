// Sizes of card and tree glyphs, by layout.
import { MIN_FONT, roundHalf } from '../ui/textSize';
import {
  CARD_BOX_K,
  CARD_GLYPH_PHONE,
  CARD_GLYPH_WIDE,
  DESKTOP_ICON_K,
  FOLDER_ICON_UP_WIDE,
  PHONE_CARD_H_K,
  PHONE_CARD_H_K2,
  STAR_PER_PX,
  TREE_K_WIDE,
} from './palette';

/** This interface always runs in the desktop host. */
export const DESKTOP_HOST = true;

const TREE_BASE_WIDE = 32.76;
const TREE_BASE_PHONE = 24;

export interface CardGlyph {
  glyph: number;
  box: number;
  starScale: number;
}

export function cardGlyphSizes(wide: boolean): CardGlyph {
  const glyph = wide ? CARD_GLYPH_WIDE : CARD_GLYPH_PHONE;
  return { glyph, box: Math.round(glyph * CARD_BOX_K), starScale: glyph * STAR_PER_PX };
}

export interface TreeGlyph extends CardGlyph {
  base: number;
  cardHeight: number;
}

export function treeGlyphSizes(wide: boolean, kind: 'list' | 'folder', desktop: boolean = DESKTOP_HOST): TreeGlyph {
  const base = wide ? Math.round(TREE_BASE_WIDE * (kind === 'folder' ? FOLDER_ICON_UP_WIDE : 1)) : TREE_BASE_PHONE;
  const box = Math.round(base * CARD_BOX_K);
  const glyph = desktop && wide ? Math.round(base * DESKTOP_ICON_K) : base;
  const cardHeight = wide ? box : Math.round(box * PHONE_CARD_H_K * PHONE_CARD_H_K2);
  return { base, box, glyph, cardHeight, starScale: glyph * STAR_PER_PX };
}

export function treeK(wide: boolean): number {
  return wide ? TREE_K_WIDE : 1;
}

export interface WordStyle {
  fontSize?: number;
  lineHeight?: number;
  [k: string]: unknown;
}

/** Card texts: a little larger when wide; never below the minimum font on narrow windows. */
export function cardWords<T extends WordStyle>(style: T, wide: boolean, minFont: number = MIN_FONT): T {
  const out: WordStyle = { ...style };
  if (wide) {
    if (typeof out.fontSize === 'number') out.fontSize = roundHalf(out.fontSize * TREE_K_WIDE);
    if (typeof out.lineHeight === 'number') out.lineHeight = Math.round(out.lineHeight * TREE_K_WIDE);
  } else if (typeof out.fontSize === 'number' && out.fontSize < minFont) {
    out.fontSize = minFont;
    const floor = Math.ceil(1.2 * minFont);
    out.lineHeight = typeof out.lineHeight === 'number' ? Math.max(Math.round(out.lineHeight * 1.15), floor) : floor;
  }
  return out as T;
}
