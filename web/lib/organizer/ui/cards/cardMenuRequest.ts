// Opens a smart card's menu from screens that draw their own card rows
// (the home favourites, History): one open menu at a time.
import { useSyncExternalStore } from 'react';

export interface CardMenuRequest {
  cardId: string;
  /** Shown among the home favourites: the row pins it there. */
  onHomeFav?: boolean;
  /** Shown in History: the row takes it out of the history. */
  onRecent?: boolean;
}

let current: CardMenuRequest | null = null;
const listeners = new Set<() => void>();
const emit = () => listeners.forEach((l) => l());

export function openCardMenu(req: CardMenuRequest): void {
  current = req;
  emit();
}

export function closeCardMenu(): void {
  if (!current) return;
  current = null;
  emit();
}

export function useCardMenuRequest(): CardMenuRequest | null {
  return useSyncExternalStore(
    (l) => (listeners.add(l), () => listeners.delete(l)),
    () => current,
    () => current,
  );
}
