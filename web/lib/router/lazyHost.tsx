// A root-layout service whose code is a script of its own, loaded when its
// slot first mounts (idle slots mount after the first screen is painted).
// A load that fails is announced with the way to try again, never silently.
import { useEffect, useState, type ComponentType } from 'react';
import { showAlert } from '../alerts/queue';
import { getPageStore } from '../store/store';
import type { HostProps } from './hosts';

export type HostLoader = () => Promise<ComponentType<HostProps>>;

/** Tells the user a part did not load; "try again" calls retry. */
export function announceLoadFailure(error: unknown, retry: () => void): void {
  const store = getPageStore();
  const t = (k: string) => store.t(k);
  const detail = error instanceof Error ? error.message : String(error);
  showAlert(t('loading.partFailed'), detail, [{ text: t('frame.tryAgain'), onPress: retry }]);
}

export function lazyHost(load: HostLoader): ComponentType<HostProps> {
  let loaded: ComponentType<HostProps> | null = null;
  let pending: Promise<ComponentType<HostProps>> | null = null;
  const start = () => {
    pending ??= load().then(
      (c) => (loaded = c),
      (e: unknown) => {
        pending = null;
        throw e;
      },
    );
    return pending;
  };
  function LazyHost(props: HostProps) {
    const [Host, setHost] = useState<ComponentType<HostProps> | null>(() => loaded);
    const [round, setRound] = useState(0);
    useEffect(() => {
      if (Host) return;
      let alive = true;
      start().then(
        (c) => {
          if (alive) setHost(() => c);
        },
        (e: unknown) => {
          if (alive) announceLoadFailure(e, () => setRound((r) => r + 1));
        },
      );
      return () => {
        alive = false;
      };
    }, [Host, round]);
    return Host ? <Host {...props} /> : null;
  }
  return LazyHost;
}
