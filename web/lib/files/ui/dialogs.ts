// The files dialogs are drawn once by the files host; anything may open them.
import { useSyncExternalStore } from 'react';

export type FilesDialog = { kind: 'pages'; cardId: string } | { kind: 'notes'; cardId: string } | { kind: 'share'; cardId: string } | null;

let current: FilesDialog = null;
const watchers = new Set<() => void>();

export function openFilesDialog(d: FilesDialog): void {
  current = d;
  for (const w of [...watchers]) w();
}

export const closeFilesDialog = () => openFilesDialog(null);

export function useFilesDialog(): FilesDialog {
  return useSyncExternalStore(
    (fn) => {
      watchers.add(fn);
      return () => void watchers.delete(fn);
    },
    () => current,
    () => current,
  );
}
