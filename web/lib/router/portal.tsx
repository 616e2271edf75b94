// Nodes drawn above every screen, in the order they were added.
import { Fragment, useSyncExternalStore, type ReactNode } from 'react';

interface Item {
  id: string;
  node: ReactNode;
}

let items: readonly Item[] = [];
const listeners = new Set<() => void>();

function emit(): void {
  for (const fn of [...listeners]) fn();
}

/** Adds or replaces (in place) the node under id; null removes it. */
export function setPortal(id: string, node: ReactNode | null): void {
  const i = items.findIndex((x) => x.id === id);
  if (node === null || node === undefined) {
    if (i < 0) return;
    items = items.filter((x) => x.id !== id);
  } else if (i < 0) {
    items = [...items, { id, node }];
  } else {
    const next = items.slice();
    next[i] = { id, node };
    items = next;
  }
  emit();
}

export function getPortals(): readonly Item[] {
  return items;
}

export function subscribePortals(fn: () => void): () => void {
  listeners.add(fn);
  return () => {
    listeners.delete(fn);
  };
}

const get = () => items;

export function PortalHost() {
  const list = useSyncExternalStore(subscribePortals, get, get);
  return (
    <>
      {list.map((x) => (
        <Fragment key={x.id}>{x.node}</Fragment>
      ))}
    </>
  );
}
