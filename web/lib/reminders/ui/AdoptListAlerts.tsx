// Tasks that arrive in a recurring list with reminders of their own (from
// another device, or from before the list became recurring) give them up, so
// the list reminds through its anchor only. Draws nothing.
import { useEffect } from 'react';
import { useStore } from '../../store/store';
import { adoptListAlerts } from '../recurringLists';

export function AdoptListAlerts(): null {
  const { ready, fullState, update } = useStore();
  useEffect(() => {
    if (!ready) return;
    if (adoptListAlerts(fullState) !== fullState) update(adoptListAlerts, { system: true, undo: false });
  }, [ready, fullState, update]);
  return null;
}
