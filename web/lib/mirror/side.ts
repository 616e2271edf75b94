// Small text files the chosen folder carries in its side folder: the
// bookkeeping ledger's shards and each account's accounting side data.
import { useSyncExternalStore } from 'react';
import { exportAcctSide, applyAcctSide, parseSide, mergeSide, sameSide, normSide, type AcctSide } from '../acct/side';
import { ledgerNs } from '../acct/ledgerFs';
import type { LedgerTransport } from '../acct/ledger';
import { cloudSide, cloudStatus, onCloudSideNudge, subscribeCloudStatus } from './controller';
import { SIDE_DIR } from './names';

const SEG_MAX = 120;
// eslint-disable-next-line no-control-regex
const BAD_SEG = /[\\:*?"<>|\u0000-\u001f\u007f]/;

/** A shard path the side folder may hold: 1 to 4 plain segments. */
export function isLedgerShardPath(path: string): boolean {
  if (typeof path !== 'string' || !path) return false;
  const segs = path.split('/');
  if (segs.length < 1 || segs.length > 4) return false;
  return segs.every((s) => s !== '' && !s.startsWith('.') && [...s].length <= SEG_MAX && !BAD_SEG.test(s));
}

export const ledgerDir = (uid: string): string => `${SIDE_DIR}/ledger/${ledgerNs(uid)}/`;
export const acctSidePath = (uid: string): string => `${SIDE_DIR}/acct-side/${ledgerNs(uid)}.json`;

/** The ledger's shards in the folder, or none while the mirror is not ready. */
export function cloudLedgerTransport(uid: string): LedgerTransport | null {
  const side = cloudSide();
  if (!side) return null;
  const dir = ledgerDir(uid);
  return {
    async list() {
      const all = await side.list(dir);
      if (!all) throw new Error('cloud list failed');
      return all.map((p) => p.slice(dir.length)).filter(isLedgerShardPath);
    },
    async get(path) {
      if (!isLedgerShardPath(path)) return null;
      return side.readText(dir + path);
    },
    async put(path, text) {
      if (!isLedgerShardPath(path)) throw new Error('bad ledger path');
      if (!(await side.writeText(dir + path, text))) throw new Error('cloud write failed');
    },
  };
}

const readyNow = () => cloudStatus().state === 'ready';
/** True while the mirror is ready (the ledger may sync through the folder). */
export const useLedgerCloudReady = (): boolean => useSyncExternalStore(subscribeCloudStatus, readyNow, readyNow);
/** Told after ready passes, at most once a minute. */
export const onLedgerCloudNudge = onCloudSideNudge;

export interface SideFile {
  /** true / false, or null when it cannot be told. */
  exists(): Promise<boolean | null>;
  read(): Promise<string | null>;
  write(text: string): Promise<boolean>;
}

export type SideSync = 'skip' | 'same' | 'pulled' | 'pushed';

/** One exchange of the accounting side data with its file. */
export async function syncSideOnce(file: SideFile, getLocal: () => AcctSide | null, applyLocal: (side: AcctSide) => void): Promise<SideSync> {
  const exists = await file.exists();
  if (exists === null) return 'skip';
  let remote: AcctSide | null = null;
  if (exists) {
    const text = await file.read();
    const parsed = text ? parseSide(text) : null;
    if (!parsed || parsed.v !== 1 || !parsed.setups || typeof parsed.setups !== 'object') return 'skip';
    remote = parsed;
  }
  const local = getLocal();
  if (!local) return 'skip';
  const merged = remote ? mergeSide(local, remote) : local;
  let result: SideSync = 'same';
  if (!sameSide(merged, local)) {
    applyLocal(merged);
    result = 'pulled';
  }
  if (!remote || !sameSide(merged, remote)) {
    if (!(await file.write(JSON.stringify(normSide(merged))))) return 'skip';
    return 'pushed';
  }
  return result;
}

/** Exchanges the account's accounting side data with the folder. */
export async function syncAcctSideCloud(uid: string): Promise<SideSync> {
  const side = cloudSide();
  if (!side) return 'skip';
  const path = acctSidePath(uid);
  const file: SideFile = {
    async exists() {
      const list = await side.list(SIDE_DIR + '/acct-side/');
      return list ? list.includes(path) : null;
    },
    read: () => side.readText(path),
    write: (text) => side.writeText(path, text),
  };
  return syncSideOnce(
    file,
    () => {
      const text = exportAcctSide(uid);
      return text ? parseSide(text) : null;
    },
    (merged) => void applyAcctSide(merged, uid),
  );
}
