// The one sync status of the page and the word the interface shows for it.
import { useSyncExternalStore } from 'react';

export interface SyncStatusState {
  online: boolean;
  /** Pushes under way. */
  pending: number;
  error: boolean;
  lastAt: number | undefined;
}
export type SyncWord = 'offline' | 'saving' | 'error' | 'synced';

export class SyncStatus {
  private s: SyncStatusState = { online: true, pending: 0, error: false, lastAt: undefined };
  private listeners = new Set<() => void>();
  constructor(private readonly now: () => number = Date.now) {}

  get = (): SyncStatusState => this.s;
  subscribe = (fn: () => void): (() => void) => {
    this.listeners.add(fn);
    return () => this.listeners.delete(fn);
  };
  private set(p: Partial<SyncStatusState>): void {
    this.s = { ...this.s, ...p };
    for (const fn of [...this.listeners]) fn();
  }

  online(x: boolean): void {
    if (x === this.s.online) return;
    this.set(x && this.s.pending === 0 ? { online: x, lastAt: this.now() } : { online: x });
  }
  start(): void {
    this.set({ pending: this.s.pending + 1 });
  }
  done(ok: boolean): void {
    this.set({ pending: Math.max(0, this.s.pending - 1), error: !ok, ...(ok ? { lastAt: this.now() } : {}) });
  }
  reached(): void {
    if (this.s.pending === 0) this.set({ lastAt: this.now(), error: false });
  }
  reset(): void {
    this.set({ online: true, pending: 0, error: false, lastAt: undefined });
  }
}

export function statusWord(s: SyncStatusState): SyncWord {
  if (!s.online) return 'offline';
  if (s.pending > 0) return 'saving';
  if (s.error) return 'error';
  return 'synced';
}

export const syncStatus = new SyncStatus();

export function useSyncStatus(status: SyncStatus = syncStatus): { status: SyncWord; lastAt: number | undefined } {
  const s = useSyncExternalStore(status.subscribe, status.get, status.get);
  return { status: statusWord(s), lastAt: s.lastAt };
}
