// The cloud sync provider as the root layout mounts it: renders nothing,
// runs for the whole page.
import { useEffect } from 'react';
import { pageAccount, type AccountService } from '../account/service';
import { getPageStore } from '../store/store';
import type { RecordStore } from '../store/core';
import { SyncProvider } from './provider';

export function CloudSyncProvider({ account = pageAccount(), store = getPageStore() }: { account?: AccountService; store?: RecordStore }) {
  useEffect(() => {
    const p = new SyncProvider({ account, store });
    p.start();
    return () => p.stop();
  }, [account, store]);
  return null;
}
