// The account layer of the page: guests, e-mail links and the upgrade of a
// guest, sign-out, the review account, this device's registration and the
// origin mark. One service per page; tests make one per simulated page.
import {
  CloudError, EmailAuthProvider, doc, getAuth, getDoc, getFirestore, getFunctions, httpsCallable, initializeApp,
  isSignInWithEmailLink, linkWithCredential, onAuthStateChanged, onIdTokenChanged, reload, sendSignInLinkToEmail,
  serverTimestamp, setDoc, signInAnonymously, signInWithEmailAndPassword, signInWithEmailLink, signOut as authSignOut,
  verifyBeforeUpdateEmail, memoryStore, type Auth, type CloudApp, type Firestore, type KeyValueStore, type User,
} from '../cloud/index';
import { CLOUD_SERVER_URL, SITE_HOST } from '../cloudSettings';
import settings from '../../../config/settings.json';
import { IS_DESKTOP } from '../bridge';
import { flushState, STATE_KEY } from '../store/persist';
import { pauseSync, resumeSync } from '../sync/pause';
import { stateStorage } from '../store/kv';
import { getPageStore } from '../store/store';
import {
  APP_ID, FUNCTIONS_REGION, K_DEVICE_ID, K_GUEST_BACKUP, K_LAST_USE, K_ORIGIN_OWNER, K_PENDING_EMAIL, K_PENDING_EXISTING,
  NEW_ACCOUNT_MS, REMOVE_WAIT_MS, TAKEN_CODES, continueUrl, deviceCheckStep, deviceInfoFor, errorCode, guestErrorCode,
  makeDeviceId, normalizeEmail,
} from './rules';

export type Account = User;

export interface GuestBackup {
  at: number;
  uid: string;
  state: string;
  into?: string;
}

export interface AccountDeps {
  app: CloudApp;
  /** The web view's local key-value store (pending address, device id, last use...). */
  local?: KeyValueStore;
  /** Writes the state document out before it is read or replaced. */
  flush?: () => Promise<boolean>;
  /** The stored state text, for guest backups. */
  readState?: () => Promise<string | null | undefined>;
  desktop?: boolean;
  origin?: string | null;
  userAgent?: string;
  appVersion?: string;
  timeZone?: () => string;
  now?: () => number;
  /** Shows a short message (the revoked-device toast). */
  toast?: (key: string, ms: number) => void;
}

/** The one address that signs in with a password (app-store review); a setting. */
export const REVIEW_EMAIL = normalizeEmail((settings as { reviewEmail?: string }).reviewEmail ?? 'review@tallora.pellwick.com');

export class TalloraError extends CloudError {
  email?: string;
  link?: string;
}
function fail(code: string, extra: { email?: string; link?: string } = {}): never {
  const e = new TalloraError(code);
  Object.assign(e, extra);
  e.customData = extra;
  throw e;
}

export class AccountService {
  readonly app: CloudApp;
  readonly auth: Auth;
  readonly db: Firestore;
  readonly local: KeyValueStore;
  private readonly deps: AccountDeps;
  private guard: (() => boolean | Promise<boolean>) | null = null;
  private lastRegistered: number | null = null;
  private ownerFlag: boolean;
  private ownerListeners = new Set<(v: boolean) => void>();
  private originDone = new Set<string>();
  private originOff: (() => void) | null = null;

  constructor(deps: AccountDeps) {
    this.deps = deps;
    this.app = deps.app;
    this.auth = getAuth(deps.app);
    this.db = getFirestore(deps.app);
    this.local = deps.local ?? (globalThis as { localStorage?: KeyValueStore }).localStorage ?? memoryStore();
    this.ownerFlag = this.get(K_ORIGIN_OWNER) === '1';
  }

  now(): number {
    return (this.deps.now ?? Date.now)();
  }
  private get(k: string): string | null {
    try {
      return this.local.getItem(k);
    } catch {
      return null;
    }
  }
  private set(k: string, v: string): void {
    try {
      this.local.setItem(k, v);
    } catch {
      // A full or missing store must not stop the sign-in.
    }
  }
  private del(k: string): void {
    try {
      this.local.removeItem(k);
    } catch {
      // as above
    }
  }

  current(): Account | null {
    return this.auth.currentUser;
  }

  /** Called with the account on every sign-in change and token refresh. */
  subscribe(fn: (a: Account | null) => void): () => void {
    const a = onAuthStateChanged(this.auth, fn);
    const b = onIdTokenChanged(this.auth, fn);
    return () => {
      a();
      b();
    };
  }

  // ---------- links ----------

  private linkSettings() {
    return {
      url: continueUrl(!!this.deps.desktop, this.deps.origin ?? null, SITE_HOST),
      handleCodeInApp: true,
      iOS: { bundleId: APP_ID },
      android: { packageName: APP_ID, installApp: true },
    };
  }

  async startGuest(): Promise<Account> {
    try {
      return (await signInAnonymously(this.auth)).user;
    } catch (e) {
      const code = guestErrorCode(errorCode(e));
      if (code === 'tallora/guest-disabled') fail(code);
      throw e;
    }
  }

  async sendLoginLink(email: string, language: string, opts: { signInExisting?: boolean } = {}): Promise<void> {
    const address = normalizeEmail(email);
    this.auth.languageCode = language;
    await sendSignInLinkToEmail(this.auth, address, this.linkSettings());
    this.set(K_PENDING_EMAIL, address);
    if (opts.signInExisting) this.set(K_PENDING_EXISTING, address);
    else this.del(K_PENDING_EXISTING);
  }

  forgetPendingEmail(): void {
    this.del(K_PENDING_EMAIL);
    this.del(K_PENDING_EXISTING);
  }

  pendingEmail(): string | null {
    return this.get(K_PENDING_EMAIL) || null;
  }

  isLoginLink(url: string): boolean {
    try {
      return isSignInWithEmailLink(this.auth, url);
    } catch {
      return false;
    }
  }

  async completeLogin(link: string, email?: string | null): Promise<Account & { linked?: boolean }> {
    const address = normalizeEmail(email) || this.pendingEmail();
    if (!address) fail('tallora/missing-email');
    const cur = this.auth.currentUser;
    if (cur?.isAnonymous && this.get(K_PENDING_EXISTING) !== address) {
      try {
        await linkWithCredential(cur, EmailAuthProvider.credentialWithLink(address, link));
      } catch (e) {
        if (TAKEN_CODES.has(errorCode(e))) fail('tallora/email-taken', { email: address, link });
        throw e;
      }
      this.del(K_PENDING_EMAIL);
      try {
        await reload(this.auth.currentUser!);
      } catch {
        // The link stands; a fresh token comes later.
      }
      return Object.assign(this.auth.currentUser!, { linked: true });
    }
    const guest = cur?.isAnonymous ? cur.uid : null;
    if (guest) await this.backupGuestData(guest);
    const u = (await signInWithEmailLink(this.auth, address, link)).user;
    if (guest && u.uid !== guest) this.recordInto(guest, u.uid);
    this.del(K_PENDING_EMAIL);
    this.del(K_PENDING_EXISTING);
    return u;
  }

  async signInExisting(email: string, link: string, language: string): Promise<'signedIn' | 'linkSent'> {
    const address = normalizeEmail(email);
    const cur = this.auth.currentUser;
    const guest = cur?.isAnonymous ? cur.uid : null;
    if (guest) await this.backupGuestData(guest);
    try {
      const u = (await signInWithEmailLink(this.auth, address, link)).user;
      if (guest && u.uid !== guest) this.recordInto(guest, u.uid);
      this.del(K_PENDING_EMAIL);
      this.del(K_PENDING_EXISTING);
      return 'signedIn';
    } catch {
      await this.sendLoginLink(address, language, { signInExisting: true });
      return 'linkSent';
    }
  }

  guestBackup(uid: string): GuestBackup | null {
    try {
      const v = JSON.parse(this.get(K_GUEST_BACKUP + uid) ?? 'null');
      return v && typeof v === 'object' ? (v as GuestBackup) : null;
    } catch {
      return null;
    }
  }

  private recordInto(guest: string, into: string): void {
    const b = this.guestBackup(guest);
    if (b) this.set(K_GUEST_BACKUP + guest, JSON.stringify({ ...b, into }));
  }

  async backupGuestData(uid: string): Promise<void> {
    try {
      await this.deps.flush?.();
      const text = await this.deps.readState?.();
      if (text) this.set(K_GUEST_BACKUP + uid, JSON.stringify({ at: this.now(), uid, state: text }));
    } catch {
      // A backup never stops the sign-in.
    }
  }

  async changeEmail(email: string, language: string): Promise<void> {
    const u = this.auth.currentUser;
    if (!u) fail('tallora/no-user');
    this.auth.languageCode = language;
    await verifyBeforeUpdateEmail(u, normalizeEmail(email), this.linkSettings());
  }

  // ---------- review account ----------

  isReviewEmail(text: string): boolean {
    return normalizeEmail(text) === REVIEW_EMAIL;
  }
  async signInReview(email: string, password: string): Promise<Account> {
    return (await signInWithEmailAndPassword(this.auth, normalizeEmail(email), password)).user;
  }

  // ---------- sign-out ----------

  setSignOutGuard(fn: (() => boolean | Promise<boolean>) | null): void {
    this.guard = fn;
  }
  async runSignOutGuard(): Promise<boolean> {
    if (!this.guard) return true;
    try {
      return !!(await this.guard());
    } catch {
      return false;
    }
  }

  /** Marks the account for deletion on the back end and signs this device out; the guard is not asked. */
  async deleteAccount(): Promise<void> {
    if (!this.auth.currentUser) return;
    try {
      await this.deps.flush?.();
    } catch {
      // The deletion goes ahead with what was saved.
    }
    pauseSync();
    try {
      await this.callable('requestAccountDeletion')({});
      await Promise.race([this.removeDevice().catch(() => {}), new Promise((r) => setTimeout(r, REMOVE_WAIT_MS))]);
      this.clearUse();
      await this.endSession().catch(() => {});
    } finally {
      resumeSync();
    }
  }

  /** Takes back an account marked for deletion: "restored", "stale" (gone; signed out) or null. */
  async restoreIfMarked(uid: string): Promise<'restored' | 'stale' | null> {
    const snap = await getDoc(doc(this.db, 'users', uid));
    if (!snap.exists() || snap.get('deleteAt') === undefined) return null;
    const r = (await this.callable('restoreAccount')({})).data as { stale?: boolean; restored?: boolean } | null;
    if (r?.stale) {
      await this.endSession().catch(() => {});
      return 'stale';
    }
    return r?.restored ? 'restored' : null;
  }

  async signOut(): Promise<boolean> {
    try {
      await this.deps.flush?.();
    } catch {
      // The sign-out goes ahead; the state was saved as far as it could be.
    }
    if (!(await this.runSignOutGuard())) return false;
    const deadline = Date.now() + REMOVE_WAIT_MS;
    await Promise.race([this.removeDevice().catch(() => {}), new Promise((r) => setTimeout(r, REMOVE_WAIT_MS))]);
    this.clearUse();
    // The session's end on the server shares the same wait; when it cannot be reached the device signs out anyway.
    await this.endSession(Math.max(300, deadline - Date.now()));
    return true;
  }

  /** Signs out of authentication; an unreachable back end does not hold the device signed in. */
  private async endSession(wait = REMOVE_WAIT_MS): Promise<void> {
    await Promise.race([authSignOut(this.auth).catch(() => {}), new Promise((r) => setTimeout(r, wait))]);
    if (this.auth.currentUser) this.auth._signOutLocal();
  }

  // ---------- devices ----------

  deviceId(): string {
    let id = this.get(K_DEVICE_ID);
    if (!id) {
      id = makeDeviceId(this.now());
      this.set(K_DEVICE_ID, id);
    }
    return id;
  }
  deviceInfo(): { name: string; platform: string } {
    const ua = this.deps.userAgent ?? (typeof navigator !== 'undefined' ? navigator.userAgent : '');
    return deviceInfoFor(ua, !!this.deps.desktop);
  }
  private callable(name: string) {
    return httpsCallable(getFunctions(this.app, FUNCTIONS_REGION), name, { timeout: 15_000 });
  }
  async registerDevice(): Promise<unknown> {
    const r = await this.callable('registerDevice')({ id: this.deviceId(), ...this.deviceInfo() });
    this.lastRegistered = this.now();
    return r.data;
  }
  async removeDevice(id?: string | null): Promise<void> {
    await this.callable('removeDevice')(id ? { id, self: false } : { id: this.deviceId(), self: true });
  }
  markUse(): void {
    this.set(K_LAST_USE, String(this.now()));
  }
  lastUse(): number | null {
    const v = Number(this.get(K_LAST_USE));
    return this.get(K_LAST_USE) !== null && Number.isFinite(v) ? v : null;
  }
  clearUse(): void {
    this.del(K_LAST_USE);
  }

  /** At sign-in or start (forced) and on return to the foreground. */
  async deviceCheck(forced: boolean): Promise<'signedOut' | 'revoked' | 'registered' | 'touched' | 'none'> {
    if (!this.auth.currentUser) return 'none';
    try {
      const step = deviceCheckStep(this.lastUse(), this.now(), forced, this.lastRegistered);
      if (step === 'signOut') {
        await this.signOut();
        return 'signedOut';
      }
      this.markUse();
      if (step === 'touch') return 'touched';
      const answer = await this.registerDevice();
      if (answer && typeof answer === 'object' && 'revoked' in answer && (answer as { revoked: unknown }).revoked) {
        this.clearUse();
        await this.endSession();
        this.deps.toast?.('devices.revoked', 4_000);
        return 'revoked';
      }
      return 'registered';
    } catch (e) {
      // A revoked sign-in is refused outright; the refresh then ends the session here too.
      if (errorCode(e) === 'functions/unauthenticated' && this.auth.currentUser) {
        try {
          await this.auth.currentUser.getIdToken(true);
        } catch {
          // checked below
        }
        if (!this.auth.currentUser) {
          this.clearUse();
          this.deps.toast?.('devices.revoked', 4_000);
          return 'revoked';
        }
      }
      return 'none';
    }
  }

  // ---------- origin mark ----------

  getOwnerFlag(): boolean {
    return this.ownerFlag;
  }
  onOwnerFlag(fn: (v: boolean) => void): () => void {
    this.ownerListeners.add(fn);
    fn(this.ownerFlag);
    return () => void this.ownerListeners.delete(fn);
  }
  private originInfo(createdMs: number) {
    let tz = '';
    try {
      tz = this.deps.timeZone?.() ?? '';
    } catch {
      tz = '';
    }
    return {
      platform: 'web',
      model: '',
      appVersion: this.deps.appVersion ?? '',
      timeZone: tz,
      at: serverTimestamp(),
      atCreation: this.now() - createdMs < NEW_ACCOUNT_MS,
    };
  }
  private created(u: User): number {
    const t = Date.parse(u.metadata.creationTime ?? '');
    return Number.isFinite(t) ? t : 0;
  }
  async setOwnerFlag(): Promise<void> {
    this.ownerFlag = true;
    this.set(K_ORIGIN_OWNER, '1');
    for (const l of [...this.ownerListeners]) l(true);
    const u = this.auth.currentUser;
    if (!u) return;
    try {
      await setDoc(doc(this.db, 'users', u.uid), { origin: 'owner', originInfo: this.originInfo(this.created(u)) }, { merge: true });
    } catch {
      // The mark is kept on the device; the next sign-in writes it.
    }
  }
  startOriginWatch(): () => void {
    if (this.originOff) return this.originOff;
    const off = onAuthStateChanged(this.auth, (u) => {
      if (!u || this.originDone.has(u.uid)) return;
      this.originDone.add(u.uid);
      void (async () => {
        try {
          const ref = doc(this.db, 'users', u.uid);
          const s = await getDoc(ref);
          if (s.exists() && (s.data() as { origin?: unknown })?.origin !== undefined) return;
          await setDoc(ref, { origin: this.ownerFlag ? 'owner' : 'store', originInfo: this.originInfo(this.created(u)) }, { merge: true });
        } catch {
          this.originDone.delete(u.uid);
        }
      })();
    });
    this.originOff = () => {
      off();
      this.originOff = null;
    };
    return this.originOff;
  }
}

let page: AccountService | null = null;
/** The page's one account service, on the configured back end. */
export function pageAccount(): AccountService {
  if (!page) {
    const w = typeof window !== 'undefined' ? window : null;
    page = new AccountService({
      app: initializeApp({ serverUrl: CLOUD_SERVER_URL, projectId: 'tallora', siteHost: SITE_HOST }),
      desktop: IS_DESKTOP,
      origin: w?.location?.origin ?? null,
      flush: () => flushState({ settle: true }),
      readState: async () => (await stateStorage().getItem(STATE_KEY)) ?? null,
      timeZone: () => Intl.DateTimeFormat().resolvedOptions().timeZone ?? '',
      toast: (key, ms) => {
        const store = getPageStore();
        store.notify(key === 'devices.revoked' ? store.t('devices.revoked') : store.t(key), 'log-out-outline', ms);
      },
    });
  }
  return page;
}
/** Tests and the layout may set the page's service (a separate back end, a desktop flag). */
export function setPageAccount(s: AccountService | null): void {
  page = s;
}
