// What this device keeps of an account's bookkeeping, when the account's data
// goes away: wiped with the device's data, or put aside by a reset of all data
// and brought back when the reset is taken back. The ledger shards and the
// recognition queue live in one store per user, so both go and come together.
import { invoke } from '../bridge';
import { closeLedger, initLedger, ledgerOwner } from './ledger';
import { deviceLedgerStore, ledgerNs, moveLedgerNs, resetLedgerNs, wipeAcctDevice, wipeLedgerNs } from './ledgerFs';
import { recognitionUid, startRecognition, stopRecognition } from './recognition';
import { unbindAcctSide } from './side';

export interface AcctDataDeps {
  /** Whose engine and ledger are open now. */
  running: () => string | null;
  ledgerOwner: () => string | null;
  stop: (uid: string) => Promise<void>;
  closeLedger: () => Promise<void>;
  /** Opens again what was open: the engine when it ran, else the ledger alone. */
  reopen: (uid: string, engine: boolean) => Promise<void>;
  wipe: (uid: string) => Promise<void>;
  wipeNs: (ns: string) => Promise<void>;
  move: (from: string, to: string) => Promise<number>;
  unbindSide: (uid: string) => void;
  dragClear: () => Promise<unknown>;
}

async function pageDeviceId(): Promise<string> {
  const { deviceId } = await import('../account');
  return deviceId();
}

export const defaultAcctDataDeps: AcctDataDeps = {
  running: recognitionUid,
  ledgerOwner,
  stop: (uid) => stopRecognition(uid),
  closeLedger,
  reopen: async (uid, engine) => {
    const device = await pageDeviceId();
    if (engine) await startRecognition(device, uid);
    else await initLedger(deviceLedgerStore(uid), device, uid);
  },
  wipe: (uid) => wipeAcctDevice(uid),
  wipeNs: (ns) => wipeLedgerNs(ns),
  move: (from, to) => moveLedgerNs(from, to),
  unbindSide: unbindAcctSide,
  dragClear: () => invoke('drag_clear'),
};

// One change at a time: a take-back must not meet the reset it undoes half done.
let chain: Promise<unknown> = Promise.resolve();
function serial<T>(fn: () => Promise<T>): Promise<T> {
  const next = chain.then(fn, fn);
  chain = next.catch(() => undefined);
  return next;
}

const quietly = async (fn: () => unknown): Promise<void> => {
  try {
    await fn();
  } catch {
    // each step goes on when another fails
  }
};

/** Stops the engine and closes the ledger when they belong to uid; says what was open. */
async function letGo(uid: string, d: AcctDataDeps): Promise<{ engine: boolean; ledger: boolean }> {
  const engine = d.running() === uid;
  const ledger = engine || d.ledgerOwner() === uid;
  if (engine) await quietly(() => d.stop(uid));
  if (d.ledgerOwner() === uid) await quietly(() => d.closeLedger());
  return { engine, ledger };
}

/** The device wipe of an account's bookkeeping: jobs stopped, ledger and queue removed, side data let go, drag files cleared. */
export function wipeAcctData(uid: string, d: AcctDataDeps = defaultAcctDataDeps): Promise<void> {
  return serial(async () => {
    if (!uid) return;
    await letGo(uid, d);
    await quietly(() => d.wipe(uid));
    await quietly(() => d.unbindSide(uid));
    await quietly(() => d.dragClear());
  });
}

/**
 * A reset of all data: the account's ledger and queue are put aside (a new reset copy unless the
 * reset kept an older backup), the live ones start empty, drag files are cleared.
 */
export function resetAcctData(uid: string, o: { fresh: boolean }, d: AcctDataDeps = defaultAcctDataDeps): Promise<void> {
  return serial(async () => {
    if (!uid) return;
    const open = await letGo(uid, d);
    if (o.fresh) await quietly(() => d.move(ledgerNs(uid), resetLedgerNs(uid)));
    await quietly(() => d.wipeNs(ledgerNs(uid)));
    await quietly(() => d.dragClear());
    if (open.ledger) await quietly(() => d.reopen(uid, open.engine));
  });
}

/** The reset taken back: the ledger and queue put aside by it replace the live ones. */
export function restoreAcctData(uid: string, d: AcctDataDeps = defaultAcctDataDeps): Promise<void> {
  return serial(async () => {
    if (!uid) return;
    const open = await letGo(uid, d);
    let moved = 0;
    try {
      moved = await d.move(resetLedgerNs(uid), ledgerNs(uid));
    } catch {
      moved = 0;
    }
    if (open.ledger || moved) await quietly(() => d.reopen(uid, open.engine));
  });
}

/** The reset can no longer be taken back: its copy goes. */
export function dropAcctReset(uid: string, d: AcctDataDeps = defaultAcctDataDeps): Promise<void> {
  return serial(async () => {
    if (uid) await quietly(() => d.wipeNs(resetLedgerNs(uid)));
  });
}
