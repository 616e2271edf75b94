// The repetition choice of both editors as a hook: its state, the plan it
// gives and the commit that keeps a manual schedule among the user's own.
import { useMemo, useState } from 'react';
import { showAlert } from '../../alerts/queue';
import { useStore } from '../../store/store';
import type { AppSettings } from '../../store/types';
import type { RepeatPlan } from '../editorRequests';
import { type RepeatPrefs, type Repetition, addMine, getPrefs, packPrefs } from '../repeat';
import { type RoutineState, initRoutine, routineDirty, routinePlan } from '../routine';

export function mineFullNotice(t: (k: string) => string): void {
  showAlert(t('remind.mineFullTitle'), t('remind.mineFullBody'), [{ text: t('remind.gotIt') }]);
}

export interface Routine {
  st: RoutineState;
  set: (fn: (s: RoutineState) => RoutineState) => void;
  prefs: RepeatPrefs;
  plan: RepeatPlan | null;
  dirty: boolean;
  /** Stores a manual schedule among the user's own when asked to; false when that was refused. */
  commit: () => boolean;
}

export function useRoutine(current: Repetition | undefined, list: boolean, now: Date): Routine {
  const { fullState, lang, t, updateSettings } = useStore();
  const prefs = useMemo(() => getPrefs(fullState.settings.repeatPrefs), [fullState.settings.repeatPrefs]);
  const [start] = useState(() => initRoutine(current, list, prefs, now));
  const [st, setSt] = useState(start);
  const plan = routinePlan(st, current, prefs, lang, now);
  const commit = () => {
    if (!st.saveToMine || !st.manualChosen || !st.manual) return true;
    const next = addMine(prefs, st.manual.rules);
    if (next === 'full') {
      mineFullNotice(t);
      return false;
    }
    if (next !== prefs) updateSettings({ repeatPrefs: packPrefs(next) } as Partial<AppSettings>);
    return true;
  };
  return { st, set: (fn) => setSt((s) => fn(s)), prefs, plan, dirty: routineDirty(start, st), commit };
}
