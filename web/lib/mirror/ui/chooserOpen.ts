// One page-wide flag: the folder chooser is open.
import { useSyncExternalStore } from 'react';

let open = false;
const listeners = new Set<() => void>();
const set = (v: boolean) => {
  if (open === v) return;
  open = v;
  for (const l of [...listeners]) l();
};

export const openCloudChooser = (): void => set(true);
export const closeCloudChooser = (): void => set(false);
export const cloudChooserOpen = (): boolean => open;
const subscribe = (fn: () => void) => {
  listeners.add(fn);
  return () => listeners.delete(fn);
};
export const useCloudChooserOpen = (): boolean => useSyncExternalStore(subscribe, cloudChooserOpen, cloudChooserOpen);
