// Accounting records are named by their fixed names in the current language,
// whatever language they were made in.
import type { AcctNamer } from '../store/names';
import type { AppState } from '../store/types';
import { acctDisplayName } from './cores';

/** The namer for a given state and language source. */
export function makeAcctNamer(langOf: () => string, stateOf: () => AppState): AcctNamer {
  return (_kind, record, state) => {
    const id = (record as { id?: unknown }).id;
    if (typeof id !== 'string') return undefined;
    try {
      return acctDisplayName(state ?? stateOf(), id, langOf()) || undefined;
    } catch {
      return undefined;
    }
  };
}

