// The one account of the page as the root layout and every screen see it:
// undefined while it is not yet known, null when signed out, else the user.
// The account service feeds it (bindAccountSource, web/lib/account/source).
import { useSyncExternalStore } from 'react';

export interface AccountUser {
  uid: string;
  isAnonymous: boolean;
  email: string | null;
  [key: string]: unknown;
}
export type Account = AccountUser | null | undefined;

let account: Account = undefined;
const listeners = new Set<() => void>();

export function setAccount(next: Account): void {
  if (next === account) return;
  account = next;
  for (const fn of [...listeners]) fn();
}

export function getAccount(): Account {
  return account;
}

export function subscribeAccount(fn: () => void): () => void {
  listeners.add(fn);
  return () => {
    listeners.delete(fn);
  };
}

export function useAccount(): Account {
  return useSyncExternalStore(subscribeAccount, getAccount, getAccount);
}
