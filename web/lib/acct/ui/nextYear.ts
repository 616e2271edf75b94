// The next tax year's core, made from the year-end offer and from a core's menu.
import type { StoreValue } from '../../store/store';
import { nextYearCore } from '../cores';
import { carryClasses } from '../side';
import { markPref } from './CreateSheet';

/** Makes the next tax year's core of a core, carrying its classes; the new core id or null. */
export function makeNextYear(st: StoreValue, coreId: string): string | null {
  let made: string | null = null;
  st.update((s) => {
    const r = nextYearCore(s, coreId, { lang: st.lang });
    if (!r) return s;
    made = r.coreId;
    return r.state;
  });
  if (made) {
    carryClasses(coreId, made);
    markPref(st, 'acct.dec.' + coreId);
  }
  return made;
}
