// The cloud sync provider as the root layout mounts it: renders nothing,
// runs for the whole page.
import { useEffect } from 'react';
import { pageAccount, type AccountService } from '../account/service';
import { showAlert } from '../alerts/queue';
import { getPageStore } from '../store/store';
import { translate } from '../store/t';
import type { RecordStore } from '../store/core';
import { SyncProvider } from './provider';

export function CloudSyncProvider({ account = pageAccount(), store = getPageStore() }: { account?: AccountService; store?: RecordStore }) {
  useEffect(() => {
    const p = new SyncProvider({ account, store, onKeepFailed: () => {
      const { language, gender } = store.getState().settings;
      const t = (k: string) => translate(language ?? 'en', k, undefined, gender as string | undefined);
      showAlert(t('x149f.keptTitle'), t('x149f.keptBody'));
    } });
    p.start();
    return () => p.stop();
  }, [account, store]);
  return null;
}
