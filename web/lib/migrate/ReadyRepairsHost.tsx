// Mounted inside the store provider: once the document is ready, every
// repair whose condition holds runs as a change of the program itself,
// without an undo step. Repairs return the same document when they have
// nothing to do, so later documents (from sync, say) are checked too.
import { useEffect } from 'react';
import { useStore } from '../store/store';
import { READY_REPAIRS, type ReadyRepair } from './repairs';

export function ReadyRepairsHost({ repairs = READY_REPAIRS }: { repairs?: readonly ReadyRepair[] }) {
  const { ready, fullState, update } = useStore();
  useEffect(() => {
    if (!ready) return;
    for (const repair of repairs) {
      if (repair.run(fullState) !== fullState) update(repair.run, { system: true, undo: false });
    }
  }, [ready, fullState, update, repairs]);
  return null;
}
