// The lock's two states for screens.
import { useSyncExternalStore } from 'react';
import { isLocked, lockEnabled, subscribeLock } from './lock';

export const useLockEnabled = () => useSyncExternalStore(subscribeLock, lockEnabled, lockEnabled);
export const useLocked = () => useSyncExternalStore(subscribeLock, isLocked, isLocked);
