// What the root layout mounts for the account: the account value and the
// device check that runs at sign-in and on return to the foreground.
import { useEffect, useState, type ReactNode } from 'react';
import type { RecordStore } from '../store/core';
import { InstantFilesHost } from '../files/InstantFilesHost';
import { CloudSyncProvider } from '../syncProvider/CloudSyncProvider';
import { pageAccount, type Account, type AccountService } from './service';

/** undefined until the sign-in state is known, null when signed out. */
export function useAccount(service: AccountService = pageAccount()): Account | null | undefined {
  const [a, setA] = useState<Account | null | undefined>(undefined);
  useEffect(() => service.subscribe((u) => setA(u ? { ...u } as Account : null)), [service]);
  return a;
}

export function DeviceCheckHost({ service = pageAccount() }: { service?: AccountService }) {
  useEffect(() => {
    let uid: string | null = null;
    const off = service.subscribe((u) => {
      const now = u?.uid ?? null;
      if (now && now !== uid) void service.deviceCheck(true);
      uid = now;
    });
    const onVis = () => {
      if (typeof document !== 'undefined' && document.visibilityState === 'visible') void service.deviceCheck(false);
    };
    if (typeof document !== 'undefined') document.addEventListener('visibilitychange', onVis);
    const stopOrigin = service.startOriginWatch();
    return () => {
      off();
      stopOrigin();
      if (typeof document !== 'undefined') document.removeEventListener('visibilitychange', onVis);
    };
  }, [service]);
  return null;
}

/**
 * Everything the root layout mounts for the account, inside the store
 * provider: the device check and origin mark, the cloud sync provider, and
 * the files store bound to the account.
 */
export function AccountHosts({ service = pageAccount(), store, children }: { service?: AccountService; store?: RecordStore; children?: ReactNode }) {
  const account = useAccount(service);
  return (
    <>
      <DeviceCheckHost service={service} />
      <CloudSyncProvider account={service} {...(store ? { store } : {})} />
      <InstantFilesHost uid={account === undefined ? undefined : (account?.uid ?? null)}>{children}</InstantFilesHost>
    </>
  );
}
