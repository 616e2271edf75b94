// Which popups are up, so that background dialogs do not pile onto each other.
import { useEffect, useState, useSyncExternalStore } from 'react';

const open = new Set<string>();
const anyListeners = new Set<() => void>();
const allListeners = new Set<() => void>();
let version = 0;
let counter = 0;

export function setOtherModalOpen(isOpen: boolean, name = 'tip'): void {
  const before = open.size > 0;
  const had = open.has(name);
  if (isOpen === had) return;
  if (isOpen) open.add(name);
  else open.delete(name);
  version++;
  if (before !== open.size > 0) for (const fn of [...anyListeners]) fn();
  for (const fn of [...allListeners]) fn();
}

export function anyModalOpen(): boolean {
  return open.size > 0;
}
export function othersOpenExcept(name: string): boolean {
  for (const n of open) if (n !== name) return true;
  return false;
}

/** Told only when "any open" flips. */
export function subscribeAnyOpen(fn: () => void): () => void {
  anyListeners.add(fn);
  return () => void anyListeners.delete(fn);
}
/** Told on every change of the set. */
export function subscribeModals(fn: () => void): () => void {
  allListeners.add(fn);
  return () => void allListeners.delete(fn);
}

export function useOtherModalOpen(): boolean {
  return useSyncExternalStore(subscribeAnyOpen, anyModalOpen, anyModalOpen);
}

export function useOthersOpenExcept(name: string): boolean {
  useSyncExternalStore(subscribeModals, () => version, () => version);
  return othersOpenExcept(name);
}

/** While open, the calling popup is counted as an open modal under a name of its own. */
export function useRegisterModal(isOpen: boolean): string {
  const [name] = useState(() => 'm' + ++counter);
  useEffect(() => {
    if (!isOpen) return;
    setOtherModalOpen(true, name);
    return () => setOtherModalOpen(false, name);
  }, [isOpen, name]);
  return name;
}

/** Empties the set (tests). */
export function resetModals(): void {
  open.clear();
  version++;
}
