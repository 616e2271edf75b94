// Bookkeeping's part of the page start: the structure guard in the record store.
import { installStorePlugins } from '../store/plugins';
import { acctGuardPlugin } from './guard';
import { flushAcctSide } from './side';

let installed = false;

/** Call once at page start, before the store takes local changes. */
export function installAcct(): void {
  installStorePlugins({ accountingGuard: acctGuardPlugin });
  if (installed) return;
  installed = true;
  // A pending save of the side data must not wait for a timer that never fires.
  if (typeof window !== 'undefined') window.addEventListener('pagehide', () => flushAcctSide());
}
