// Glyph sizes for the layout the window is in.
import { useCallback } from 'react';
import { useWide } from '../wide/hooks';
import { cardGlyphSizes, cardWords, treeGlyphSizes, treeK, DESKTOP_HOST, type WordStyle } from './glyphs';

export const useCardGlyph = () => cardGlyphSizes(useWide());
export const useTreeGlyph = (kind: 'list' | 'folder') => treeGlyphSizes(useWide(), kind, DESKTOP_HOST);
export const useTreeK = () => treeK(useWide());

export function useCardWords(): <T extends WordStyle>(style: T) => T {
  const wide = useWide();
  return useCallback(<T extends WordStyle>(style: T) => cardWords(style, wide), [wide]);
}
