// Contexts through which a split view's list and its cards talk.
import { createContext, useContext, useMemo, type ReactNode } from 'react';

export interface SplitHost {
  sel: string | null;
  tap: ((id: string) => void) | null;
}
export const SplitHostContext = createContext<SplitHost | null>(null);
export const useSplitHost = () => useContext(SplitHostContext);

export interface SplitCard {
  press: () => void;
  marked: boolean;
}
export const SplitCardContext = createContext<SplitCard | null>(null);
export const useSplitCard = () => useContext(SplitCardContext);

export const SplitContentContext = createContext<unknown>(null);
export const useSplitContent = () => useContext(SplitContentContext);

/** Gives its children the card press and mark of the host, when the host takes taps. */
export function SplitChild({ id, children }: { id: string; children?: ReactNode }) {
  const host = useSplitHost();
  const tap = host?.tap;
  const sel = host?.sel ?? null;
  const value = useMemo(() => (tap ? { press: () => tap(id), marked: sel === id } : null), [tap, sel, id]);
  if (!value) return <>{children}</>;
  return <SplitCardContext.Provider value={value}>{children}</SplitCardContext.Provider>;
}
