// Colour grouping of favourites as screens use it.
import { useMemo } from 'react';
import type { AppState } from '../store/types';
import { favColor, groupByColor, type FavItem } from './index';

/** Groups items by colour (list, folder or app, card or its list) when on, newest usedAt first. */
export function colorGroupItems(s: AppState, items: readonly FavItem[], on: boolean, appColor?: string): FavItem[] {
  return groupByColor(items, (x) => favColor(s, x, appColor), (x) => x.at, on);
}

export function useColorGroupItems(s: AppState, items: readonly FavItem[], on: boolean, appColor?: string): FavItem[] {
  return useMemo(() => colorGroupItems(s, items, on, appColor), [s, items, on, appColor]);
}
