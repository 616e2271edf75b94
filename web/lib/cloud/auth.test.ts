// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  applyActionCode, EmailAuthProvider, getAuth, getFunctions, httpsCallable, isSignInWithEmailLink, linkWithCredential,
  reload, sendSignInLinkToEmail, signInAnonymously, signInWithEmailAndPassword, signInWithEmailLink, signOut,
  verifyBeforeUpdateEmail, onAuthStateChanged, onIdTokenChanged, getFirestore, doc, getDoc, onSnapshot, collection, setDoc, serverTimestamp, query, where,
} from './index';
import WebSocket from 'ws';
import { device, eventually, startServer, TestServer } from './testServer';

let server: TestServer;
beforeAll(async () => {
  server = await startServer();
});
afterAll(async () => server?.dispose());

const linkTo = { url: 'app://localhost/auth', handleCodeInApp: true };

async function codeError(p: Promise<unknown>): Promise<string> {
  try {
    await p;
    return 'none';
  } catch (e) {
    return (e as { code: string }).code;
  }
}

describe('auth listeners', () => {
  it('report the current user once, asynchronously, then each change until unsubscribed', async () => {
    for (const on of [onAuthStateChanged, onIdTokenChanged]) {
      const auth = getAuth(device(server));
      const seen: (string | null)[] = [];
      const off = on(auth, { next: (u) => seen.push(u?.uid ?? null) });
      expect(seen).toEqual([]);
      await Promise.resolve();
      expect(seen).toEqual([null]);
      const { user } = await signInAnonymously(auth);
      await eventually(() => seen.includes(user.uid));
      off();
      const before = seen.length;
      await signOut(auth);
      expect(seen.length).toBe(before);
      const early = on(auth, () => seen.push('late'));
      early();
      await Promise.resolve();
      expect(seen).not.toContain('late');
    }
  });
});

describe('e-mail links', () => {
  it('a guest linked to an address keeps its uid, and the link then works no more', async () => {
    const app = device(server);
    const auth = getAuth(app);
    const guest = (await signInAnonymously(auth)).user;
    expect(guest.isAnonymous).toBe(true);
    const seen: string[] = [];
    const errors: string[] = [];
    const stop = onSnapshot(collection(getFirestore(app), 'users', guest.uid, 'items'), (s) => s.docChanges().forEach((c) => seen.push(c.doc.id)), (e) => errors.push(e.code));
    await sendSignInLinkToEmail(auth, 'Ann@Example.org ', linkTo);
    const link = await server.lastLink('ann@example.org');
    expect(link).toMatch(/^https:\/\/[^/]+\/auth\?mode=signIn&oobCode=[A-Za-z0-9_-]{40,}&continueUrl=/);
    expect(isSignInWithEmailLink(auth, link)).toBe(true);
    const linked = await linkWithCredential(auth.currentUser!, EmailAuthProvider.credentialWithLink('ann@example.org', link));
    expect(linked.user.uid).toBe(guest.uid);
    expect(linked.user).toMatchObject({ isAnonymous: false, email: 'ann@example.org', emailVerified: true });
    // The guest's listeners go on across the link.
    await setDoc(doc(getFirestore(app), 'users', guest.uid, 'items', 'after-link'), { j: '{}', at: serverTimestamp() });
    await eventually(() => seen.includes('after-link'));
    expect(errors).toEqual([]);
    stop();
    const other = getAuth(device(server));
    expect(await codeError(signInWithEmailLink(other, 'ann@example.org', link))).toBe('auth/invalid-action-code');
  });

  it('linking to a taken address fails without spending the code, which then signs in', async () => {
    const first = getAuth(device(server));
    await sendSignInLinkToEmail(first, 'bob@example.org', linkTo);
    const bob = await signInWithEmailLink(first, 'bob@example.org', await server.lastLink('bob@example.org'));

    const guestAuth = getAuth(device(server));
    const guest = (await signInAnonymously(guestAuth)).user;
    await sendSignInLinkToEmail(guestAuth, 'bob@example.org', linkTo);
    const link = await server.lastLink('bob@example.org');
    expect(await codeError(linkWithCredential(guest, EmailAuthProvider.credentialWithLink('bob@example.org', link)))).toBe(
      'auth/email-already-in-use',
    );
    const again = await signInWithEmailLink(guestAuth, 'bob@example.org', link);
    expect(again.user.uid).toBe(bob.user.uid);
  });

  it('a code is bound to its address and nested links are recognised three levels deep only', async () => {
    const auth = getAuth(device(server));
    await sendSignInLinkToEmail(auth, 'cy@example.org', linkTo);
    const link = await server.lastLink('cy@example.org');
    expect(await codeError(signInWithEmailLink(auth, 'someone@example.org', link))).toBe('auth/invalid-email');
    const wrap = (l: string) => `https://tallora.app/?link=${encodeURIComponent(l)}`;
    expect(isSignInWithEmailLink(auth, wrap(wrap(wrap(link))))).toBe(true);
    expect(isSignInWithEmailLink(auth, wrap(wrap(wrap(wrap(link)))))).toBe(false);
    expect(await codeError(sendSignInLinkToEmail(auth, 'cy@example.org', { url: 'https://evil.example/auth' }))).toBe(
      'auth/unauthorized-continue-uri',
    );
    expect(await codeError(sendSignInLinkToEmail(auth, 'not an address', linkTo))).toBe('auth/invalid-email');
  });

  it('an e-mail change needs the link sent to the new address', async () => {
    const app = device(server);
    const auth = getAuth(app);
    await sendSignInLinkToEmail(auth, 'dee@example.org', linkTo);
    const user = (await signInWithEmailLink(auth, 'dee@example.org', await server.lastLink('dee@example.org'))).user;
    await verifyBeforeUpdateEmail(user, 'dee.new@example.org', linkTo);
    expect(auth.currentUser!.email).toBe('dee@example.org');
    const link = await server.lastLink('dee.new@example.org');
    expect(link).toContain('mode=verifyAndChangeEmail');
    const code = new URL(link).searchParams.get('oobCode')!;
    // A listener on offers to the old address ends with the change.
    const offerErrors: string[] = [];
    onSnapshot(query(collection(getFirestore(app), 'fshares'), where('email', '==', 'dee@example.org')), () => {}, (e) => offerErrors.push(e.code));
    await new Promise((r) => setTimeout(r, 100));
    expect(offerErrors).toEqual([]);
    await applyActionCode(auth, code);
    await eventually(() => offerErrors.includes('permission-denied'));
    await reload(auth.currentUser!);
    expect(auth.currentUser!.email).toBe('dee.new@example.org');
    expect(await codeError(applyActionCode(auth, code))).toBe('auth/invalid-action-code');
  });
});

describe('review account and sessions', () => {
  it('the review password works only once an admin has set it', async () => {
    const auth = getAuth(device(server));
    expect(await codeError(signInWithEmailAndPassword(auth, 'review@example.org', 'correct horse'))).toBe(
      'auth/invalid-credential',
    );
    const r = server.admin(['set-review-password', '--email', 'review@example.org'], 'correct horse\n');
    expect(r.status).toBe(0);
    expect(r.stdout + r.stderr).not.toContain('correct horse');
    expect(await codeError(signInWithEmailAndPassword(auth, 'review@example.org', 'wrong horse'))).toBe('auth/invalid-credential');
    const ok = await signInWithEmailAndPassword(auth, 'review@example.org', 'correct horse');
    expect(ok.user.email).toBe('review@example.org');
  });

  it('a removed device loses its session; sign-out ends the token', async () => {
    const appA = device(server);
    const a = getAuth(appA);
    await sendSignInLinkToEmail(a, 'eve@example.org', linkTo);
    const link = await server.lastLink('eve@example.org');
    await signInWithEmailLink(a, 'eve@example.org', link);
    const appB = device(server);
    const b = getAuth(appB);
    await sendSignInLinkToEmail(b, 'eve@example.org', linkTo);
    await signInWithEmailLink(b, 'eve@example.org', await server.lastLink('eve@example.org'));

    const register = (app: typeof appA) => httpsCallable(getFunctions(app, 'europe-west1'), 'registerDevice');
    expect((await register(appB)({ id: 'dev-b', name: 'B', platform: 'linux' })).data).toEqual({ ok: true });
    const errors: string[] = [];
    const snaps: unknown[] = [];
    onSnapshot(collection(getFirestore(appB), 'users', b.currentUser!.uid, 'items'), (s) => snaps.push(s), (e) => errors.push(e.code));
    await eventually(() => snaps.length > 0);
    await httpsCallable(getFunctions(appA), 'removeDevice')({ id: 'dev-b', self: false });
    // B's open listener ends at once.
    const refreshB = b._session!.refreshToken;
    await eventually(() => errors.includes('permission-denied'));
    // B finds its session gone and is signed out locally; its refresh token is dead.
    await eventually(() => b.currentUser === null);
    const r0 = await fetch(`${server.url}/v1/auth/token`, { method: 'POST', body: JSON.stringify({ refreshToken: refreshB }) });
    expect((await r0.json()).error.code).toBe('auth/invalid-refresh-token');

    const token = await a.currentUser!.getIdToken();
    await signOut(a);
    expect(a.currentUser).toBeNull();
    const r = await fetch(`${server.url}/v1/auth/me`, { headers: { Authorization: `Bearer ${token}` } });
    expect(r.status).toBe(401);
  });

  it('account deletion is marked by the server and can be undone', async () => {
    const app = device(server);
    const auth = getAuth(app);
    const user = (await signInAnonymously(auth)).user;
    const fns = getFunctions(app);
    await httpsCallable(fns, 'requestAccountDeletion')({});
    const snap = await getDoc(doc(getFirestore(app), 'users', user.uid));
    expect(snap.get('deleteAt').toMillis()).toBeGreaterThan(Date.now() + 29 * 86400000);
    expect((await httpsCallable(fns, 'restoreAccount')({})).data).toEqual({ restored: true });
    expect((await getDoc(doc(getFirestore(app), 'users', user.uid))).get('deleteAt')).toBeUndefined();
  });

  it('the site stand-in pages forward to the app and the outbox answers on loopback', async () => {
    const r = await fetch(`${server.url}/share/abcdefghijklmnopqrstuvwx`);
    expect(r.headers.get('content-security-policy')).toContain("default-src 'none'");
    expect(await r.text()).toContain('tallora://open?link=');
    const cross = await fetch(`${server.url}/v1/health`, { headers: { Origin: 'https://evil.example' } });
    expect(cross.status).toBe(403);
    const own = await fetch(`${server.url}/v1/health`, { headers: { Origin: 'app://localhost' } });
    expect(own.headers.get('access-control-allow-origin')).toBe('app://localhost');
    const preflight = await fetch(`${server.url}/v1/db/commit`, {
      method: 'OPTIONS',
      headers: { Origin: 'app://localhost', 'Access-Control-Request-Method': 'POST', 'Access-Control-Request-Headers': 'authorization,content-type' },
    });
    expect(preflight.status).toBe(204);
    expect(preflight.headers.get('access-control-allow-headers')).toContain('Authorization');
    // A page of another origin cannot open the listener socket either.
    const status = await new Promise<number>((done) => {
      const ws = new WebSocket(`${server.url.replace('http', 'ws')}/v1/db/listen`, { origin: 'https://evil.example' });
      ws.on('unexpected-response', (_req, res) => done(res.statusCode ?? 0));
      ws.on('open', () => done(101));
      ws.on('error', () => {});
    });
    expect(status).toBe(403);
  });
});
