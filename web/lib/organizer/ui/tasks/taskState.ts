// Process-wide task selection, the task edited in place and the one open swipe.
import { useSyncExternalStore } from 'react';

function cell<T>(initial: T) {
  let v = initial;
  const subs = new Set<() => void>();
  return {
    get: () => v,
    set: (x: T) => {
      if (Object.is(x, v)) return;
      v = x;
      for (const f of [...subs]) f();
    },
    subscribe: (f: () => void) => {
      subs.add(f);
      return () => void subs.delete(f);
    },
  };
}

const selected = cell<string | null>(null);
const editing = cell<string | null>(null);
const swipeOpen = cell<string | null>(null);

export const setSelectedTask = (id: string | null) => selected.set(id);
export const getSelectedTask = () => selected.get();
export const useSelectedTask = () => useSyncExternalStore(selected.subscribe, selected.get, selected.get);

// Starting to edit another task ends the first; its card saves on losing the edit.
export const setEditingTask = (id: string | null) => editing.set(id);
export const getEditingTask = () => editing.get();
export const useEditingTask = () => useSyncExternalStore(editing.subscribe, editing.get, editing.get);

export const setSwipeOpen = (id: string | null) => swipeOpen.set(id);
export const useSwipeOpen = () => useSyncExternalStore(swipeOpen.subscribe, swipeOpen.get, swipeOpen.get);
