// A delta that would leave many synced records missing locally is not
// trusted: the scope loads in full instead of deleting them in the cloud.
import { isKnownDocKey } from './docs';

export const MISSING_MIN = 20;
export const MISSING_SHARE = 0.1;

/** Synced keys the local documents lack, not explained by the delta's gone keys. */
export function missingCount(
  local: { has(key: string): boolean },
  synced: ReadonlyMap<string, string>,
  gone: Iterable<string>,
): number {
  const g = new Set(gone);
  let n = 0;
  for (const k of synced.keys()) if (!local.has(k) && !g.has(k) && isKnownDocKey(k)) n++;
  return n;
}

/** More than max(20, 10 % of the synced map) missing: refuse the delta. */
export function tooManyMissing(
  local: { has(key: string): boolean },
  synced: ReadonlyMap<string, string>,
  gone: Iterable<string>,
): boolean {
  return missingCount(local, synced, gone) > Math.max(MISSING_MIN, MISSING_SHARE * synced.size);
}
