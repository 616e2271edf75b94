// Changes to the stored repetition presets made in the settings: which preset
// or personal schedule is the default, the preset times and "Only once".
import { type Preset, type RepeatPrefs, type RepeatRule, PRESETS, addMine, removeMine } from './repeat';
import { cleanTimes } from './routine';

/** A preset on or off; the last one stays on, and choosing one drops the chosen personal schedules. */
export function togglePresetPref(prefs: RepeatPrefs, p: Preset): RepeatPrefs {
  const on = prefs.on.includes(p);
  if (prefs.picks.length) return { ...prefs, picks: [], on: on ? prefs.on : [...prefs.on, p] };
  if (on && prefs.on.length <= 1) return prefs;
  return { ...prefs, on: on ? prefs.on.filter((x) => x !== p) : PRESETS.filter((x) => x === p || prefs.on.includes(x)) };
}

/** The first personal schedule chosen becomes the only default; further presses add or remove. */
export function pickMinePref(prefs: RepeatPrefs, id: string): RepeatPrefs {
  if (!prefs.mine.some((m) => m.id === id)) return prefs;
  if (!prefs.picks.length) return { ...prefs, picks: [id] };
  return { ...prefs, picks: prefs.picks.includes(id) ? prefs.picks.filter((x) => x !== id) : [...prefs.picks, id] };
}

export function presetTimes(prefs: RepeatPrefs, p: Preset): string[] {
  const own = cleanTimes(prefs.times?.[p] ?? []);
  if (own.length) return own;
  return [p === 'daily' ? prefs.daily : p === 'monthly' ? prefs.monthly : '08:00'];
}

export function setPresetTimes(prefs: RepeatPrefs, p: Preset, times: string[]): RepeatPrefs {
  const ts = cleanTimes(times);
  if (!ts.length) return prefs;
  const out: RepeatPrefs = { ...prefs, times: { ...(prefs.times ?? {}), [p]: ts } };
  if (p === 'daily') out.daily = ts[0];
  if (p === 'monthly') out.monthly = ts[0];
  return out;
}

export function toggleOncePref(prefs: RepeatPrefs): RepeatPrefs {
  const out = { ...prefs };
  if (prefs.once) delete out.once;
  else out.once = true;
  return out;
}

export { addMine, removeMine };
export type { RepeatRule };
