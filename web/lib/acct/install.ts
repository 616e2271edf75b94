// Bookkeeping's part of the page start: the structure guard in the record store.
import { installStorePlugins } from '../store/plugins';
import { acctGuardPlugin } from './guard';
import { ledgerDb } from './ledger';
import { flushAcctSide } from './side';
import { makeAcctNamer } from './displayNames';
import { getPageStore } from '../store/store';

let installed = false;

/** Call once at page start, before the store takes local changes. */
export function installAcct(): void {
  installStorePlugins({
    accountingGuard: acctGuardPlugin,
    acctName: makeAcctNamer(
      () => getPageStore().getSnapshot().lang,
      () => getPageStore().getSnapshot().fullState,
    ),
  });
  if (installed) return;
  installed = true;
  // Pending saves must not wait for timers that never fire once the page goes.
  if (typeof window !== 'undefined') {
    window.addEventListener('pagehide', () => {
      flushAcctSide();
      ledgerDb()?.flush().catch(() => undefined);
    });
  }
}
