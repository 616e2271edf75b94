// Mounted by the root layout inside the store provider. Whenever the document
// holds loose folders or lists it wraps them, as a change of the program
// itself without an undo step. The last key handled is remembered, so one
// arrangement is never wrapped twice; a new arrangement (from sync, say) is.
import { useEffect, useRef } from 'react';
import { useStore } from '../store/store';
import { GENERAL_NAME_KEY, hierarchyKey811, wrap811 } from './wrap';

export function HierarchyWrapRunner() {
  const { ready, fullState, update, t } = useStore();
  const key = hierarchyKey811(fullState);
  const done = useRef('');
  useEffect(() => {
    if (!ready || !key || key === done.current) return;
    done.current = key;
    const name = t(GENERAL_NAME_KEY);
    update((s) => wrap811(s, name), { system: true, undo: false });
  }, [ready, key, update, t]);
  return null;
}
