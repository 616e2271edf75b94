import { useSyncExternalStore } from 'react';
import { getFiles, subscribeFiles } from './store';
import type { FilesState } from './types';

/** The bound account's files, redrawn on every change. */
export function useFiles(): FilesState {
  return useSyncExternalStore(subscribeFiles, getFiles, getFiles);
}
