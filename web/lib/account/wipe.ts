// Removes what this device holds of one account; every step goes on when another fails.
import { removeLocal } from '../files/bytes';
import { FILES_KEY_PREFIX } from '../files/constants';
import { SIDE_KEY_PREFIX } from '../acct/side';
import { wipeAcctData } from '../acct/deviceData';
import { BAD_KEY_PREFIX, copyOf } from '../store/persist';
import { localCopies, type LocalCopies } from '../syncProvider/localCopy';
import { K_GUEST_BACKUP } from './rules';

export const LATE_WIPE_MS = 1_500;

type FileIds = Set<string>;

/** The file identities (hash and kind) a files index names, through its cards and blobs. */
function filesNamed(json: string | null): FileIds {
  const out: FileIds = new Set();
  try {
    const o = JSON.parse(json ?? '') as { cards?: Record<string, { files?: { hash?: unknown; kind?: unknown }[] }>; blobs?: Record<string, { hash?: unknown; kind?: unknown }> };
    for (const c of Object.values(o?.cards ?? {})) for (const f of c?.files ?? []) if (typeof f?.hash === 'string' && typeof f.kind === 'string') out.add(f.hash + '.' + f.kind);
    for (const b of Object.values(o?.blobs ?? {})) if (typeof b?.hash === 'string' && typeof b.kind === 'string') out.add(b.hash + '.' + b.kind);
  } catch {
    // an unreadable index names nothing
  }
  return out;
}

/** Stored file bytes of this account that no other account on the device holds. */
async function removeOwnFileBytes(uid: string, ls: Storage | null, removeBytes: (hash: string, kind: string) => Promise<void>): Promise<void> {
  let mine: FileIds;
  const others: FileIds = new Set();
  try {
    mine = filesNamed(ls?.getItem(FILES_KEY_PREFIX + uid) ?? null);
    for (let i = 0; ls && i < ls.length; i++) {
      const k = ls.key(i);
      if (!k || !k.startsWith(FILES_KEY_PREFIX) || k === FILES_KEY_PREFIX + uid) continue;
      for (const id of filesNamed(ls.getItem(k))) others.add(id);
    }
  } catch {
    return;
  }
  for (const id of mine) {
    if (others.has(id)) continue;
    const dot = id.lastIndexOf('.');
    await removeBytes(id.slice(0, dot), id.slice(dot + 1)).catch(() => {});
  }
}

export async function wipeDeviceData(
  uid: string,
  ls: Storage | null = typeof localStorage !== 'undefined' ? localStorage : null,
  copies: LocalCopies = localCopies(),
  removeBytes: (hash: string, kind: string) => Promise<void> = removeLocal,
  wipeAcct: (uid: string) => Promise<void> = wipeAcctData,
): Promise<void> {
  await copies.remove(uid).catch(() => {});
  await removeOwnFileBytes(uid, ls, removeBytes);
  // Bookkeeping first lets go of the side record, so no pending save writes its key again.
  await wipeAcct(uid).catch(() => {});
  const drop = (k: string) => {
    try {
      ls?.removeItem(k);
    } catch {
      // next step
    }
  };
  drop(FILES_KEY_PREFIX + uid);
  drop(SIDE_KEY_PREFIX + uid);
  const keys: string[] = [];
  try {
    for (let i = 0; ls && i < ls.length; i++) {
      const k = ls.key(i);
      if (k) keys.push(k);
    }
  } catch {
    // what was listed is enough
  }
  for (const k of keys) {
    try {
      const v = ls?.getItem(k) ?? '';
      if (k.startsWith(BAD_KEY_PREFIX) && copyOf(v, uid) && v.includes(uid)) drop(k);
      else if (k.startsWith(K_GUEST_BACKUP)) {
        const b = JSON.parse(v) as { uid?: string; into?: string } | null;
        if (k === K_GUEST_BACKUP + uid || b?.uid === uid || b?.into === uid) drop(k);
      }
    } catch {
      // an unreadable entry is left alone
    }
  }
  // A late save may write these again.
  setTimeout(() => {
    drop(FILES_KEY_PREFIX + uid);
    drop(SIDE_KEY_PREFIX + uid);
  }, LATE_WIPE_MS);
}
