// Connects the synchroniser to the store: when the stored state could not be
// trusted at load, what was believed synchronised is forgotten, so the next
// start loads every scope in full instead of deleting records in the cloud.
import { installStorePlugins } from '../store/plugins';
import { clearSynced } from './syncer';

export function installSync(): void {
  installStorePlugins({ forgetSynced: () => void clearSynced() });
}
