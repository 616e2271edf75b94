// Removes what this device holds of one account; every step goes on when another fails.
import { FILES_KEY_PREFIX } from '../files/constants';
import { SIDE_KEY_PREFIX } from '../acct/side';
import { BAD_KEY_PREFIX, copyOf } from '../store/persist';
import { localCopies, type LocalCopies } from '../syncProvider/localCopy';
import { K_GUEST_BACKUP } from './rules';

export const LATE_WIPE_MS = 1_500;

export async function wipeDeviceData(
  uid: string,
  ls: Storage | null = typeof localStorage !== 'undefined' ? localStorage : null,
  copies: LocalCopies = localCopies(),
): Promise<void> {
  await copies.remove(uid).catch(() => {});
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
