// Invitation tokens and the links that carry them.
import { SITE_HOST } from '../cloudSettings';

export const TOKEN_LEN = 32;
const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';

function randomBytes(n: number): Uint8Array {
  const out = new Uint8Array(n);
  const c = (globalThis as { crypto?: Crypto }).crypto;
  if (c && typeof c.getRandomValues === 'function') c.getRandomValues(out);
  // No system source at all: the weak generator is better than no invitation.
  else for (let i = 0; i < n; i++) out[i] = Math.floor(Math.random() * 256);
  return out;
}

/** A fresh invitation token of 32 letters and digits. */
export function makeToken(bytes: Uint8Array = randomBytes(TOKEN_LEN), shift: number = randomBytes(1)[0] % 62): string {
  let s = '';
  for (let i = 0; i < TOKEN_LEN; i++) s += ALPHABET[(bytes[i] + shift) % 62];
  return s;
}

let siteHost = SITE_HOST;
/** The web site host of invitation links (the sign-in links' host). */
export function setSiteHost(host: string): void {
  siteHost = host;
}

export function inviteUrl(token: string): string {
  return `https://${siteHost}/share/${token}`;
}

// Anchored: the token runs from "/share/" to the end of the path, so a longer
// run of letters or some trailing path is not cut down to a valid-looking token.
const TOKEN_IN_URL = /\/share\/([A-Za-z0-9]{20,64})(?:[/?#]|$)/;

/** The token of an invitation link, or undefined. */
export function tokenFromUrl(url: string | null | undefined): string | undefined {
  if (typeof url !== 'string') return undefined;
  const m = TOKEN_IN_URL.exec(url);
  return m ? m[1] : undefined;
}
