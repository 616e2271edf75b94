// The device check that runs at sign-in and on return to the foreground, and
// the origin mark written once per account.
import { useEffect } from 'react';
import { pageAccount, type AccountService } from './service';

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
