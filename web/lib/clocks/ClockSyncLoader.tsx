// Mounted once by the root layout: loads the clocks and keeps them joined
// with the synced copy for as long as the page lives; given the device's
// preferences, joins them with the synced preferences the same way.
import { useEffect } from 'react';
import { getPageStore } from '../store/store';
import { startClockSync } from './sync';
import { startPrefsSync, type DevicePrefs } from './prefsSync';

export function ClockSyncLoader({ prefs }: { prefs?: DevicePrefs }): null {
  useEffect(() => startClockSync(getPageStore()), []);
  useEffect(() => (prefs ? startPrefsSync(getPageStore(), prefs) : undefined), [prefs]);
  return null;
}
