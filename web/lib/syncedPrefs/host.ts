// Runs the preference bridge on the page's store while mounted.
import { useEffect } from 'react';
import { useStore } from '../store/store';
import { startPrefsBridge } from './bridge';
import { pagePrefs, type PrefsRegistry } from './registry';

/** Mount inside the store provider (where cloud sync runs); renders nothing. */
export function SyncedPrefsHost({ registry }: { registry?: PrefsRegistry } = {}): null {
  const { store } = useStore();
  useEffect(() => startPrefsBridge(store, registry ?? pagePrefs()), [store, registry]);
  return null;
}
