// The store when the kit piece sits under one (tests and early hosts may not).
import { DEFAULT_STAR_COLOR, starHex } from '../theme/palette';
import { useStore, type StoreValue } from '../store/store';

export function useStoreMaybe(): StoreValue | null {
  try {
    return useStore();
  } catch {
    return null;
  }
}

export function useSheetStarColor(): string {
  const s = useStoreMaybe();
  return starHex(s?.fullState.settings?.favStarColor ?? DEFAULT_STAR_COLOR);
}
