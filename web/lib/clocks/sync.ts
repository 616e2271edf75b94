// Joins this device's clocks with the copy kept in the state document
// (`clockSync`), which the record synchroniser carries between devices.
import { installDocHooks } from '../sync/docs';
import type { AppState } from '../store/types';
import type { UpdateOptions } from '../store/core';
import { mergeClockSync, parseClockSync, sameClockSync } from './model';
import * as C from './store';

type Rec = Record<string, unknown>;
const isObj = (v: unknown): v is Rec => !!v && typeof v === 'object' && !Array.isArray(v);

/** Plugs the clock rules into the record documents: validity and the first merge. */
export function installClockDocHooks(): void {
  installDocHooks({
    validClock: (doc: unknown): doc is Rec => parseClockSync(doc) !== null,
    mergeClock: (local, remote) => {
      const r = parseClockSync(remote);
      const l = parseClockSync(local);
      if (!r) return local;
      return (l ? mergeClockSync(r, l) : r) as unknown as Rec;
    },
  });
}

/** What the join needs of the record store (the page's RecordStore has it). */
export interface ClockDocStore {
  isReady(): boolean;
  getState(): AppState;
  subscribe(fn: () => void): () => void;
  update(fn: (s: AppState) => AppState, options?: UpdateOptions): boolean;
}

const SYSTEM: UpdateOptions = { system: true, undo: false };

/**
 * Runs the join once both stores are ready, then mirrors changes both ways.
 * Returns the function that stops it.
 */
export function startClockSync(rs: ClockDocStore): () => void {
  let joined = false;
  let stopped = false;
  let busy = false;
  let lastDoc: unknown = undefined;
  const offs: (() => void)[] = [];

  const writeDoc = (sync: unknown, flag: boolean) => {
    rs.update((s) => ({ ...s, clockSync: { ...(sync as Rec), joined: flag } }), SYSTEM);
  };

  const join = () => {
    busy = true;
    try {
      joinNow();
    } finally {
      busy = false;
    }
    lastDoc = rs.getState().clockSync;
    joined = true;
  };

  const joinNow = () => {
    const doc = rs.getState().clockSync;
    const local = C.clockSyncOf();
    if (isObj(doc) && doc.joined === true) {
      if (!sameClockSync(doc, local)) {
        const copy = parseClockSync(doc);
        if (copy) {
          if (C.clockLinked()) C.applyClockSync(copy);
          else {
            const merged = mergeClockSync(copy, local);
            C.applyClockSync(merged);
            writeDoc(merged, true);
          }
        }
      }
    } else if (!sameClockSync(doc, local)) {
      writeDoc(local, false);
    }
    C.markClockLinked();
  };

  const onClock = () => {
    if (stopped || busy) return;
    if (!joined) return tryJoin();
    const doc = rs.getState().clockSync;
    const local = C.clockSyncOf();
    if (!sameClockSync(doc, local)) writeDoc(local, isObj(doc) && doc.joined === true);
    lastDoc = rs.getState().clockSync;
  };

  const onRecords = () => {
    if (stopped || busy) return;
    if (!joined) return tryJoin();
    const doc = rs.getState().clockSync;
    if (doc === lastDoc) return;
    lastDoc = doc;
    if (!isObj(doc)) {
      writeDoc(C.clockSyncOf(), false);
      lastDoc = rs.getState().clockSync;
      return;
    }
    const copy = parseClockSync(doc);
    if (copy && !sameClockSync(copy, C.clockSyncOf())) C.applyClockSync(copy);
  };

  const tryJoin = () => {
    if (!joined && rs.isReady() && C.clockLoaded()) join();
  };

  offs.push(C.subscribeClock(onClock), rs.subscribe(onRecords));
  void C.loadClock().then(tryJoin);
  tryJoin();
  return () => {
    stopped = true;
    for (const off of offs) off();
  };
}
