import { useCallback, useSyncExternalStore } from 'react';
import { i18n } from './state';
import { isRtl } from './languages';
import type { Params } from './translate';

/** Current language, gender, direction and a `t` that re-renders on change. */
export function useI18n() {
  const snap = useSyncExternalStore(i18n.subscribe, i18n.snapshot, i18n.snapshot);
  const t = useCallback((key: string, params?: Params) => i18n.t(key, params), [snap]);
  return { t, lang: snap.lang, gender: snap.gender, rtl: isRtl(snap.lang) };
}

export function useT() {
  return useI18n().t;
}
