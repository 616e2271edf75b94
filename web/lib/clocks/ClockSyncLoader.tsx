// Mounted once by the root layout: loads the clocks and keeps them joined
// with the synced copy for as long as the page lives.
import { useEffect } from 'react';
import { getPageStore } from '../store/store';
import { startClockSync } from './sync';

export function ClockSyncLoader(): null {
  useEffect(() => startClockSync(getPageStore()), []);
  return null;
}
