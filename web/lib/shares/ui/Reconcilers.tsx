// The always-mounted reconcilers: on every state change of a signed-in member
// they plan the drawer shares' children and send what the plan asks for.
import { useEffect } from 'react';
import { pageAccount } from '../../account/service';
import { useStore } from '../../store/store';
import { getMe } from '../me';
import type { AppState } from '../../store/types';
import { cabinetSyncPlan, listSharePlan, type ShareOp } from '../nested';
import { coreSyncPlan, orderCores } from '../coreShares';
import { PlanRunner } from '../reconcile';

function useReconciler(plan: (s: AppState, uid: string) => ShareOp[], prefix: string, before?: (s: AppState) => AppState) {
  const { store } = useStore();
  useEffect(() => {
    const runner = new PlanRunner({ db: () => pageAccount().db, getState: () => store.getState(), update: (fn, o) => { store.update(fn, o); } }, prefix);
    let last: unknown = null;
    const tick = () => {
      const me = getMe();
      if (!me || !store.isReady()) return;
      let s = store.getState();
      if (s === last) return;
      if (before) {
        const fixed = before(s);
        if (fixed !== s) { store.update(before, { remote: true }); s = store.getState(); }
      }
      last = s;
      void runner.run(plan(s, me.uid));
    };
    const off = store.subscribe(tick);
    // The member identity is set a moment after the account; look again now and then.
    const iv = setInterval(() => { last = null; tick(); }, 5_000);
    tick();
    return () => { off(); clearInterval(iv); };
  }, [store, plan, prefix, before]);
}

export function CoreShareReconciler() {
  useReconciler(coreSyncPlan, 'c', orderCores);
  return null;
}

export function CabinetShareReconciler() {
  useReconciler(cabinetSyncPlan, '');
  return <CoreShareReconciler />;
}

export function ListShareReconciler() {
  useReconciler(listSharePlan, 'l');
  return null;
}
