// Feeds the page's one account value from the account service. A token
// refresh that changes nothing the interface shows keeps the same value, so
// screens do not redraw for it.
import { setAccount, getAccount, type AccountUser } from '../router/account';
import type { Account as User } from './service';

export function accountView(u: User | null): AccountUser | null {
  if (!u) return null;
  return {
    uid: u.uid,
    isAnonymous: !!u.isAnonymous,
    email: u.email ?? null,
    creationTime: u.metadata?.creationTime ?? null,
  };
}

function same(a: AccountUser | null | undefined, b: AccountUser | null): boolean {
  if (!a || !b) return a === b;
  return a.uid === b.uid && a.isAnonymous === b.isAnonymous && a.email === b.email;
}

export function bindAccountSource(service: { subscribe(fn: (u: User | null) => void): () => void }): () => void {
  return service.subscribe((u) => {
    const next = accountView(u);
    if (getAccount() === undefined && typeof performance !== 'undefined') performance.mark?.('tallora-account-known');
    if (!same(getAccount(), next)) setAccount(next);
  });
}
