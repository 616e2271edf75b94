// The signed-in member as other members see it; set by the sync provider.
export interface Me {
  uid: string;
  name: string;
  email: string;
}

let me: Me | null = null;

export function getMe(): Me | null {
  return me;
}

/** name falls back to the part of the address before the at sign. */
export function setMe(next: { uid: string; name?: string | null; email?: string | null } | null): void {
  if (!next) {
    me = null;
    return;
  }
  const email = (next.email ?? '').trim();
  const name = (next.name ?? '').trim() || email.split('@')[0] || '';
  me = { uid: next.uid, name, email };
}
