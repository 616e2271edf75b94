// The always-mounted reconcilers: on every state change of a signed-in member
// they plan the drawer shares' children and send what the plan asks for.
import { useEffect } from 'react';
import { pageAccount } from '../../account/service';
import { useStore } from '../../store/store';
import { getMe } from '../me';
import { cabinetSyncPlan } from '../nested';
import { PlanRunner } from '../reconcile';

export function CabinetShareReconciler() {
  const { store } = useStore();
  useEffect(() => {
    const runner = new PlanRunner({ db: () => pageAccount().db, getState: () => store.getState(), update: (fn, o) => { store.update(fn, o); } });
    let last: unknown = null;
    const tick = () => {
      const me = getMe();
      if (!me || !store.isReady()) return;
      const s = store.getState();
      if (s === last) return;
      last = s;
      void runner.run(cabinetSyncPlan(s, me.uid));
    };
    const off = store.subscribe(tick);
    // The member identity is set a moment after the account; look again now and then.
    const iv = setInterval(() => { last = null; tick(); }, 5_000);
    tick();
    return () => { off(); clearInterval(iv); };
  }, [store]);
  return null;
}
