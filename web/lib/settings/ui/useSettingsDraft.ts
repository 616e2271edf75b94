// The working copy behind the settings screen, kept across visits while unsaved.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useStore } from '../../store/store';
import { chooseLanguage } from '../../i18n/languages';
import { chooseTextSize, textSize } from '../../ui/textSize';
import { homePrefs, usePref } from '../../places/homePrefs';
import { draftFrom, follow, changedFields, planSave, type DraftField, type SettingsDraft } from '../draft';

// A draft left unsaved when the screen closes comes back when it reopens.
let kept: { draft: SettingsDraft; touched: Set<DraftField> } | null = null;

/** An unsaved working copy waits from an earlier visit. */
export const hasKeptDraft = (): boolean => kept !== null;

export function useSettingsDraft() {
  const { fullState, updateSettings } = useStore();
  const [colorGroup, setColorGroup] = usePref(homePrefs().colorGroup);
  const base = useMemo(() => draftFrom(fullState.settings, textSize, chooseLanguage(undefined), colorGroup), [fullState.settings, colorGroup]);
  const [draft, setDraft] = useState<SettingsDraft>(() => (kept ? follow(kept.draft, kept.touched, base) : base));
  const touched = useRef<Set<DraftField>>(kept?.touched ?? new Set());
  const [doneAt, setDoneAt] = useState(0);

  useEffect(() => {
    setDraft((d) => follow(d, touched.current, base));
  }, [base]);

  const changed = changedFields(draft, base);
  const dirty = changed.length > 0;

  useEffect(() => {
    kept = dirty ? { draft, touched: touched.current } : null;
  }, [draft, dirty]);

  const edit = useCallback((next: SettingsDraft) => {
    setDraft((d) => {
      for (const k of Object.keys(next) as DraftField[]) if (JSON.stringify(next[k]) !== JSON.stringify(d[k])) touched.current.add(k);
      return next;
    });
  }, []);

  const discard = useCallback(() => {
    touched.current = new Set();
    kept = null;
    setDraft(base);
  }, [base]);

  /** False when the name is blank (the caller warns). */
  const save = useCallback((): boolean => {
    const plan = planSave(draft, base);
    if (!plan.ok) return false;
    if (Object.keys(plan.patch).length) updateSettings(plan.patch);
    if (plan.colorGroup !== undefined) setColorGroup(plan.colorGroup);
    touched.current = new Set();
    kept = null;
    setDoneAt(Date.now());
    if (plan.reload) chooseTextSize(draft.textSize);
    return true;
  }, [draft, base, updateSettings, setColorGroup]);

  return { draft, base, edit, dirty, changed, save, discard, doneAt };
}
