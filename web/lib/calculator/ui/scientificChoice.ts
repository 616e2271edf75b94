// Whether the calculator shows its scientific pad: kept on the device and
// shared with the user's other devices as a synced preference.
import { useEffect, useState } from 'react';
import { notePref, onRemotePref, prefsReady, prefsSnapshot } from '../../syncedPrefs';

export const CALC_SCI_KEY = 'tallora.calcScientific.v1';

function stored(): boolean {
  try {
    return localStorage.getItem(CALC_SCI_KEY) === '1';
  } catch {
    return false;
  }
}

export function useScientificChoice(): [boolean, (on: boolean) => void] {
  const [on, setOn] = useState(stored);
  useEffect(() => {
    let live = true;
    void prefsReady().then(() => {
      const v = prefsSnapshot().calcSci;
      if (live && (v === '1' || v === '0')) setOn(v === '1');
    });
    const off = onRemotePref('calcSci', (v) => setOn(v === '1'));
    return () => {
      live = false;
      off();
    };
  }, []);
  const choose = (next: boolean) => {
    setOn(next);
    try {
      localStorage.setItem(CALC_SCI_KEY, next ? '1' : '0');
    } catch {
      // The choice still holds for this run.
    }
    notePref('calcSci', next ? '1' : '0');
  };
  return [on, choose];
}
