// The app colour the popup kit paints with; the settings owner keeps it current.
import { useSyncExternalStore } from 'react';
import { DEFAULT_APP_COLOR, shadeOf, type Shade } from '../theme/palette';

let current = DEFAULT_APP_COLOR;
const subs = new Set<() => void>();

export function setKitAppColor(key: string | null | undefined): void {
  const next = key || DEFAULT_APP_COLOR;
  if (next === current) return;
  current = next;
  for (const fn of [...subs]) fn();
}

export function useKitShade(): Shade {
  const key = useSyncExternalStore(
    (fn) => { subs.add(fn); return () => { subs.delete(fn); }; },
    () => current,
    () => current,
  );
  return shadeOf(key);
}
