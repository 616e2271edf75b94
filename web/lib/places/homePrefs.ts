// The home favourites' three display choices, page-wide, mirrored to other devices.
import { useEffect, useState } from 'react';
import { COLOR_GROUP_PREF, createPref, FAV_FILTER_PREF, FAV_HIDDEN_PREF, type Pref, type PrefSpec } from '../favourites/prefs';
import { isPrefKey, pagePrefs } from '../syncedPrefs';

function synced<T>(spec: PrefSpec<T>): Pref<T> {
  const reg = pagePrefs();
  const p = createPref(spec, { notePref: (name, value) => isPrefKey(name) && reg.notePref(name, value) });
  if (isPrefKey(spec.pref)) reg.onRemotePref(spec.pref, (v) => p.remote(v));
  return p;
}

let prefs: { filter: Pref<import('../favourites').FavFilter>; hidden: Pref<boolean>; colorGroup: Pref<boolean> } | null = null;

export function homePrefs() {
  prefs ??= { filter: synced(FAV_FILTER_PREF), hidden: synced(FAV_HIDDEN_PREF), colorGroup: synced(COLOR_GROUP_PREF) };
  return prefs;
}

export function usePref<T>(p: Pref<T>): [T, (v: T) => void] {
  const [v, setV] = useState(p.get());
  useEffect(() => p.subscribe(setV), [p]);
  return [v, p.set];
}
