// Joins the device's synced preferences with the state document's `prefs`,
// the same way the clocks are joined: device keys the document lacks are
// added, then the document is applied to the device and both are kept equal.
import { sameJson, type UpdateOptions } from '../store/core';
import type { ClockDocStore } from './sync';

export interface DevicePrefs {
  /** Resolves once the device's preferences are read. */
  loaded(): Promise<void>;
  all(): Record<string, string>;
  apply(prefs: Record<string, string>): void;
  subscribe(fn: () => void): () => void;
}

const SYSTEM: UpdateOptions = { system: true, undo: false };
type Prefs = Record<string, string>;

function docPrefs(rs: ClockDocStore): Prefs | undefined {
  const p = rs.getState().prefs;
  return p && typeof p === 'object' && !Array.isArray(p) ? p : undefined;
}

export function startPrefsSync(rs: ClockDocStore, device: DevicePrefs): () => void {
  let joined = false;
  let stopped = false;
  let loaded = false;
  let lastDoc: Prefs | undefined;
  const write = (p: Prefs) => rs.update((s) => ({ ...s, prefs: p }), SYSTEM);

  const join = () => {
    if (joined || stopped || !loaded || !rs.isReady()) return;
    joined = true;
    const local = device.all();
    const doc = docPrefs(rs) ?? {};
    const missing = Object.keys(local).filter((k) => !(k in doc));
    let prefs = doc;
    if (missing.length || !docPrefs(rs)) {
      prefs = { ...doc };
      for (const k of missing) prefs[k] = local[k];
      write(prefs);
    }
    lastDoc = docPrefs(rs);
    if (!sameJson(local, { ...local, ...prefs })) device.apply(prefs);
  };

  const onDevice = () => {
    if (!joined || stopped) return;
    const doc = docPrefs(rs) ?? {};
    const next = { ...doc, ...device.all() };
    if (!sameJson(doc, next)) write(next);
    lastDoc = docPrefs(rs);
  };

  const onRecords = () => {
    if (stopped) return;
    if (!joined) return join();
    const doc = docPrefs(rs);
    if (doc === lastDoc) return;
    lastDoc = doc;
    if (!doc) {
      write({ ...device.all() });
      lastDoc = docPrefs(rs);
      return;
    }
    const local = device.all();
    if (!sameJson(local, { ...local, ...doc })) device.apply(doc);
  };

  const offs = [device.subscribe(onDevice), rs.subscribe(onRecords)];
  void device.loaded().then(() => {
    loaded = true;
    join();
  });
  return () => {
    stopped = true;
    offs.forEach((off) => off());
  };
}
