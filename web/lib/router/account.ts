// The account as the root layout sees it: undefined while it is not yet
// known, null when signed out, else the user. The account service sets it.
import { useSyncExternalStore } from 'react';

export interface AccountUser {
  uid: string;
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
