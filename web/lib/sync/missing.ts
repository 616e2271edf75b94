// A delta that would leave many synced records missing locally is not
// trusted: the scope loads in full instead of deleting them in the cloud.
import type { AppState } from '../store/types';
import { heldUserKeys, isKnownDocKey, userDocKeys, type HeldKeys } from './docs';

export const MISSING_MIN = 20;
export const MISSING_SHARE = 0.1;

/** The device's side of a delta's check, worked out while the delta is on its way. */
export interface DeltaCheck {
  state: AppState;
  local: Pick<HeldKeys, 'has'>;
  /** Synced keys the state lacks, whatever the delta brings. */
  missing: string[];
}

export function prepareDeltaCheck(state: AppState, synced: ReadonlyMap<string, string>): DeltaCheck {
  const held = heldUserKeys(state);
  if (held) {
    // Usually every synced key is held here: then nothing is missing, and the
    // synced map's own keys need no reading.
    let present = 0;
    held.forEach((k) => {
      if (synced.has(k)) present++;
    });
    if (present === synced.size) return { state, local: held, missing: [] };
  }
  const local = held ?? userDocKeys(state);
  const missing: string[] = [];
  for (const k of synced.keys()) if (!local.has(k) && isKnownDocKey(k)) missing.push(k);
  return { state, local, missing };
}

/** The prepared check while the state is the one it was made for, else one made now. */
export function deltaCheckFor(prep: DeltaCheck | null, state: AppState, synced: ReadonlyMap<string, string>): DeltaCheck {
  return prep && prep.state === state ? prep : prepareDeltaCheck(state, synced);
}

/** Too many synced keys missing, not explained by the delta's gone keys; keys the synced map lost since the check was made no longer count. */
export function tooManyMissingIn(check: DeltaCheck, synced: ReadonlyMap<string, string>, gone: Iterable<string>): boolean {
  const g = new Set(gone);
  let n = 0;
  for (const k of check.missing) if (synced.has(k) && !g.has(k)) n++;
  // More than max(20, 10 % of the synced map) missing: refuse the delta.
  return n > Math.max(MISSING_MIN, MISSING_SHARE * synced.size);
}
