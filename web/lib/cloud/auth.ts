// Accounts: guests, e-mail links, the review password, e-mail change,
// tokens kept fresh, and a session that survives restarts.
import { call, CloudApp, CloudError, errorOf, getApp, kvStore, NetworkError, service } from './app';

export interface UserMetadata {
  creationTime?: string;
  lastSignInTime?: string;
}

export interface User {
  uid: string;
  isAnonymous: boolean;
  email: string | null;
  emailVerified: boolean;
  metadata: UserMetadata;
  providerId: string;
  getIdToken(forceRefresh?: boolean): Promise<string>;
}

export interface UserCredential {
  user: User;
  providerId: string | null;
  operationType: 'signIn' | 'link';
}

interface WireUser {
  uid: string;
  isAnonymous: boolean;
  email: string | null;
  emailVerified: boolean;
  creationTime: number;
}

interface Session {
  idToken: string | null;
  expiresAt: number;
  refreshToken: string;
  user: WireUser;
}

type Listener = (u: User | null) => void;

export interface ActionCodeSettings {
  url: string;
  handleCodeInApp?: boolean;
  iOS?: { bundleId: string };
  android?: { packageName: string; installApp?: boolean; minimumVersion?: string };
}

const REFRESH_MARGIN_MS = 5 * 60 * 1000;
const owners = new WeakMap<object, Auth>();

export class Auth {
  app: CloudApp;
  languageCode: string | null = null;
  currentUser: User | null = null;
  /** @internal */ _session: Session | null = null;
  private stateListeners = new Set<Listener>();
  private tokenListeners = new Set<Listener>();
  private refreshing: Promise<string> | null = null;
  private ready: Promise<void>;

  constructor(app: CloudApp) {
    this.app = app;
    const saved = kvStore(app).getItem(this.key());
    if (saved) {
      try {
        const s = JSON.parse(saved) as Session;
        if (s && typeof s.refreshToken === 'string' && s.user?.uid) this.adopt({ ...s, idToken: null, expiresAt: 0 }, false);
      } catch {
        kvStore(app).removeItem(this.key());
      }
    }
    this.ready = Promise.resolve();
  }

  private key() {
    return `tallora.cloud.session:${this.app.options.projectId ?? 'default'}:${this.app.name}`;
  }

  authStateReady(): Promise<void> {
    return this.ready;
  }

  /** @internal */
  _adoptWire(body: any, notify = true) {
    this.adopt(
      { idToken: body.idToken, refreshToken: body.refreshToken, expiresAt: Date.now() + (body.expiresIn ?? 3600) * 1000, user: body.user },
      notify,
    );
  }

  private refreshTimer: ReturnType<typeof setTimeout> | null = null;

  // Tokens are renewed 5 minutes before they expire, so listeners never hold a stale one.
  private schedule() {
    if (this.refreshTimer) clearTimeout(this.refreshTimer);
    this.refreshTimer = null;
    const s = this._session;
    if (!s?.idToken) return;
    const wait = Math.max(1000, s.expiresAt - Date.now() - REFRESH_MARGIN_MS + 1000);
    const t = setTimeout(() => {
      this.refreshTimer = null;
      this._token().catch(() => {});
    }, wait);
    (t as { unref?: () => void }).unref?.();
    this.refreshTimer = t;
  }

  /** @internal */ _close() {
    if (this.refreshTimer) clearTimeout(this.refreshTimer);
    this.refreshTimer = null;
  }

  private adopt(s: Session | null, notify = true) {
    const ident = (u: User | null) => (u ? `${u.uid}|${u.isAnonymous}|${u.email}|${u.emailVerified}` : '');
    const before = ident(this.currentUser);
    this._session = s;
    const store = kvStore(this.app);
    if (s) store.setItem(this.key(), JSON.stringify({ refreshToken: s.refreshToken, user: s.user }));
    else store.removeItem(this.key());
    this.currentUser = s ? this.makeUser(s.user) : null;
    this.schedule();
    if (!notify) return;
    for (const l of [...this.tokenListeners]) l(this.currentUser);
    if (ident(this.currentUser) !== before) for (const l of [...this.stateListeners]) l(this.currentUser);
  }

  private makeUser(w: WireUser): User {
    const u: User = {
      uid: w.uid,
      isAnonymous: !!w.isAnonymous,
      email: w.email ?? null,
      emailVerified: !!w.emailVerified,
      metadata: { creationTime: new Date(w.creationTime).toUTCString() },
      providerId: 'cloud',
      getIdToken: (force?: boolean) => this._token(force),
    };
    owners.set(u, this);
    return u;
  }

  /** @internal A valid id token, refreshed 5 minutes before it expires. */
  async _token(force = false): Promise<string> {
    const s = this._session;
    if (!s) throw new CloudError('auth/no-current-user', 'Nobody is signed in.');
    if (!force && s.idToken && s.expiresAt - Date.now() > REFRESH_MARGIN_MS) return s.idToken;
    if (this.refreshing) return this.refreshing;
    this.refreshing = (async () => {
      try {
        const r = await call(this.app, 'POST', '/v1/auth/token', { body: { refreshToken: s.refreshToken } });
        if (r.status !== 200) {
          const e = errorOf(r);
          // The session ended on the server (signed out elsewhere, device revoked).
          this.adopt(null);
          throw new CloudError(e.code, e.message);
        }
        this._adoptWire(r.body, true);
        return this._session!.idToken!;
      } catch (e) {
        if (e instanceof NetworkError) throw new CloudError('auth/network-request-failed', 'The server cannot be reached.');
        throw e;
      } finally {
        this.refreshing = null;
      }
    })();
    return this.refreshing;
  }

  /** @internal */
  async _post(path: string, body: unknown, withToken = false): Promise<any> {
    let token: string | null = null;
    if (withToken) token = await this._token();
    let r;
    try {
      r = await call(this.app, 'POST', path, { body, token });
    } catch (e) {
      if (e instanceof NetworkError) throw new CloudError('auth/network-request-failed', 'The server cannot be reached.');
      throw e;
    }
    if (r.status !== 200) {
      const e = errorOf(r);
      throw new CloudError(e.code.startsWith('auth/') ? e.code : `auth/${e.code}`, e.message);
    }
    return r.body;
  }

  /** @internal */ _onState(l: Listener) {
    this.stateListeners.add(l);
    return () => void this.stateListeners.delete(l);
  }
  /** @internal */ _onToken(l: Listener) {
    this.tokenListeners.add(l);
    return () => void this.tokenListeners.delete(l);
  }
  /** @internal */ _signOutLocal() {
    this.adopt(null);
  }
}

export function getAuth(app: CloudApp = getApp()): Auth {
  return service(app, 'auth', () => new Auth(app));
}

function listen(auth: Auth, next: Listener | { next: Listener }, on: (fn: Listener) => () => void): () => void {
  const fn = typeof next === 'function' ? next : next.next.bind(next);
  const off = on(fn);
  // Like the hosted SDK: the current state is reported once, asynchronously.
  let live = true;
  queueMicrotask(() => live && fn(auth.currentUser));
  return () => {
    live = false;
    off();
  };
}

export function onAuthStateChanged(auth: Auth, next: Listener | { next: Listener }): () => void {
  return listen(auth, next, (fn) => auth._onState(fn));
}

export function onIdTokenChanged(auth: Auth, next: Listener | { next: Listener }): () => void {
  return listen(auth, next, (fn) => auth._onToken(fn));
}

function cred(auth: Auth, op: 'signIn' | 'link', providerId: string | null): UserCredential {
  return { user: auth.currentUser!, providerId, operationType: op };
}

export async function signInAnonymously(auth: Auth): Promise<UserCredential> {
  auth._adoptWire(await auth._post('/v1/auth/anonymous', {}));
  return cred(auth, 'signIn', null);
}

export async function sendSignInLinkToEmail(auth: Auth, email: string, settings: ActionCodeSettings): Promise<void> {
  await auth._post('/v1/auth/sendLink', { email, continueUrl: settings.url, lang: auth.languageCode ?? '' });
}

/** The value of a parameter, looked up in nested "link" or "deep_link_id" links up to 3 levels deep. */
export function linkParam(link: string, name: string, depth = 0): string | null {
  if (depth > 3 || typeof link !== 'string') return null;
  const q = link.indexOf('?');
  if (q < 0) return null;
  const hash = link.indexOf('#', q);
  const query = link.slice(q + 1, hash < 0 ? undefined : hash);
  const params = new Map<string, string>();
  for (const pair of query.split('&')) {
    const eq = pair.indexOf('=');
    const dec = (s: string) => {
      try {
        return decodeURIComponent(s.replace(/\+/g, ' '));
      } catch {
        return s;
      }
    };
    const k = dec(eq < 0 ? pair : pair.slice(0, eq));
    if (!params.has(k)) params.set(k, eq < 0 ? '' : dec(pair.slice(eq + 1)));
  }
  const v = params.get(name);
  if (v) return v;
  const inner = params.get('link') || params.get('deep_link_id');
  return inner && depth < 3 ? linkParam(inner, name, depth + 1) : null;
}

function codeOf(link: string): { mode: string | null; code: string | null } {
  return { mode: linkParam(link, 'mode'), code: linkParam(link, 'oobCode') };
}

export function isSignInWithEmailLink(_auth: Auth, link: string): boolean {
  const { mode, code } = codeOf(link);
  return mode === 'signIn' && !!code;
}

export async function signInWithEmailLink(auth: Auth, email: string, link?: string): Promise<UserCredential> {
  const { code } = codeOf(link ?? (globalThis as any).location?.href ?? '');
  if (!code) throw new CloudError('auth/argument-error', 'Not a sign-in link.');
  auth._adoptWire(await auth._post('/v1/auth/signInWithLink', { email, oobCode: code }));
  return cred(auth, 'signIn', 'emailLink');
}

export interface AuthCredential {
  providerId: 'password' | 'emailLink';
  signInMethod: string;
  email: string;
  link?: string;
  password?: string;
}

export const EmailAuthProvider = {
  PROVIDER_ID: 'password',
  EMAIL_LINK_SIGN_IN_METHOD: 'emailLink',
  credentialWithLink(email: string, link: string): AuthCredential {
    return { providerId: 'emailLink', signInMethod: 'emailLink', email, link };
  },
  credential(email: string, password: string): AuthCredential {
    return { providerId: 'password', signInMethod: 'password', email, password };
  },
};

export async function linkWithCredential(user: User, credential: AuthCredential): Promise<UserCredential> {
  const auth = authOfUser(user);
  if (credential.signInMethod !== 'emailLink' || !credential.link)
    throw new CloudError('auth/operation-not-allowed', 'Only e-mail links can be linked.');
  const { code } = codeOf(credential.link);
  if (!code) throw new CloudError('auth/argument-error', 'Not a sign-in link.');
  auth._adoptWire(await auth._post('/v1/auth/linkWithLink', { email: credential.email, oobCode: code }, true));
  return cred(auth, 'link', 'emailLink');
}

export async function signInWithEmailAndPassword(auth: Auth, email: string, password: string): Promise<UserCredential> {
  auth._adoptWire(await auth._post('/v1/auth/signInWithPassword', { email, password }));
  return cred(auth, 'signIn', 'password');
}

export async function verifyBeforeUpdateEmail(user: User, newEmail: string, settings?: ActionCodeSettings | null): Promise<void> {
  const auth = authOfUser(user);
  await auth._post('/v1/auth/verifyBeforeUpdateEmail', { newEmail, continueUrl: settings?.url ?? '', lang: auth.languageCode ?? '' }, true);
}

export async function applyActionCode(auth: Auth, oobCode: string): Promise<void> {
  await auth._post('/v1/auth/applyActionCode', { oobCode });
}

export async function reload(user: User): Promise<void> {
  const auth = authOfUser(user);
  await auth._token(true);
}

export async function signOut(auth: Auth): Promise<void> {
  if (auth._session) {
    // The local sign-out happens even when the server cannot be reached.
    try {
      const token = await auth._token();
      await call(auth.app, 'POST', '/v1/auth/signOut', { body: {}, token });
    } catch {
      /* offline, or the session had ended already */
    }
  }
  auth._signOutLocal();
}

function authOfUser(user: User): Auth {
  const known = owners.get(user);
  if (!known) throw new CloudError('auth/no-current-user', 'This user is not signed in here.');
  return known;
}
