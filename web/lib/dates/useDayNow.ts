// The current date-time for screens that show "today", refreshed at each date
// boundary and whenever the page becomes active again.
import { useEffect, useState } from 'react';
import { boundaryDelay } from './boundary';

export function useDayNow(sunsetMode: boolean): Date {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const arm = () => {
      if (timer !== undefined) clearTimeout(timer);
      timer = setTimeout(refresh, boundaryDelay(new Date(), sunsetMode));
    };
    const refresh = () => {
      setNow(new Date());
      arm();
    };
    const onActive = () => {
      if (typeof document === 'undefined' || document.visibilityState !== 'hidden') refresh();
    };
    arm();
    if (typeof document !== 'undefined') document.addEventListener('visibilitychange', onActive);
    if (typeof window !== 'undefined') window.addEventListener('focus', onActive);
    return () => {
      if (timer !== undefined) clearTimeout(timer);
      if (typeof document !== 'undefined') document.removeEventListener('visibilitychange', onActive);
      if (typeof window !== 'undefined') window.removeEventListener('focus', onActive);
    };
  }, [sunsetMode]);
  return now;
}
