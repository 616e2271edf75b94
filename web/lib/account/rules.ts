// Pure account rules: addresses, error codes, device names and ids, the
// inactivity limit and the owner-mark press counter.

export const INACTIVE_MS = 2_592_000_000;
export const REGISTER_EVERY_MS = 21_600_000;
export const REMOVE_WAIT_MS = 3_000;
export const NEW_ACCOUNT_MS = 1_800_000;
export const OWNER_TAP_GAP_MS = 1_500;
export const OWNER_TAPS = 7;
export const REVOKED_TOAST_MS = 4_000;

export const K_PENDING_EMAIL = 'tallora.pendingEmail';
export const K_PENDING_EXISTING = 'tallora.pendingSignInExisting';
export const K_GUEST_BACKUP = 'tallora.guestBackup.';
export const K_DEVICE_ID = 'tallora.deviceId';
export const K_LAST_USE = 'tallora.lastUse';
export const K_ORIGIN_OWNER = 'tallora.originOwner';

export const APP_ID = 'com.pellwick.tallora';
export const FUNCTIONS_REGION = 'europe-west1';

export function errorCode(e: unknown): string {
  const c = (e as { code?: unknown } | null)?.code;
  return typeof c === 'string' ? c : '';
}

export function normalizeEmail(text: string | null | undefined): string {
  return String(text ?? '').trim().toLowerCase();
}

export function isValidEmail(text: string | null | undefined): boolean {
  return /^[^\s@]+@[^\s@]+\.[^\s@]{2,}$/.test(normalizeEmail(text));
}

/** The code the guest sign-in failure becomes. */
export function guestErrorCode(code: string): string {
  return code === 'auth/operation-not-allowed' || code === 'auth/admin-restricted-operation' ? 'tallora/guest-disabled' : code;
}

export const TAKEN_CODES = new Set(['auth/email-already-in-use', 'auth/credential-already-in-use', 'auth/account-exists-with-different-credential']);

export function makeDeviceId(now: number, random: () => number = Math.random): string {
  let tail = '';
  for (let i = 0; i < 8; i++) tail += Math.floor(random() * 36).toString(36);
  return now.toString(36) + tail;
}

export function deviceInfoFor(userAgent: string, desktop: boolean): { name: string; platform: string } {
  const mac = /Mac/i.test(userAgent);
  if (desktop) return mac ? { name: 'Mac', platform: 'macos' } : { name: 'Windows', platform: 'windows' };
  const system = /Windows/i.test(userAgent) ? 'Windows' : mac ? 'Mac' : /Android/i.test(userAgent) ? 'Android' : 'Web';
  const browser = /Edg\//.test(userAgent)
    ? 'Edge'
    : /Chrome\//.test(userAgent)
      ? 'Chrome'
      : /Firefox\//.test(userAgent)
        ? 'Firefox'
        : /Safari\//.test(userAgent)
          ? 'Safari'
          : '';
  return { name: browser ? `${system} \u00b7 ${browser}` : system, platform: 'web' };
}

/** What the device check does: sign out after 30 days unused, else note the use and maybe register. */
export function deviceCheckStep(
  lastUse: number | null,
  now: number,
  forced: boolean,
  lastRegistered: number | null,
): 'signOut' | 'register' | 'touch' {
  if (lastUse !== null && now - lastUse >= INACTIVE_MS) return 'signOut';
  if (forced || lastRegistered === null || now - lastRegistered >= REGISTER_EVERY_MS) return 'register';
  return 'touch';
}

/** The continue address of every e-mail link. */
export function continueUrl(desktop: boolean, origin: string | null, siteHost: string): string {
  if (desktop || !origin) return `https://${siteHost}/auth`;
  return `${origin}/auth`;
}

/** Presses of the version label: seven quick presses set the owner mark. */
export class OwnerTaps {
  private count = 0;
  private last = -Infinity;
  /** true when this press completes the seven. */
  press(now: number): boolean {
    this.count = now - this.last < OWNER_TAP_GAP_MS ? this.count + 1 : 1;
    this.last = now;
    if (this.count >= OWNER_TAPS) {
      this.count = 0;
      return true;
    }
    return false;
  }
}
