// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import WebSocket from 'ws';
import { collection, deleteApp, doc, getDoc, getDocs, getFirestore, initializeApp, linkParam, memoryStore, serverTimestamp, setDoc } from '../cloud/index';
import { device, eventually, startServer, type TestServer } from '../cloud/testServer';
import { NetSwitch } from '../sync/simDevice';
import { K_GUEST_BACKUP, K_LAST_USE, K_PENDING_EMAIL, K_PENDING_EXISTING, INACTIVE_MS } from './rules';
import { AccountService, type AccountDeps } from './service';

let server: TestServer;
const made: AccountService[] = [];
beforeAll(async () => {
  server = await startServer();
});
afterAll(async () => {
  for (const s of made) await deleteApp(s.app);
  await server?.dispose();
});

function page(extra: Partial<AccountDeps> = {}): AccountService {
  const s = new AccountService({ app: device(server), local: memoryStore(), origin: 'http://127.0.0.1:5173', ...extra });
  made.push(s);
  return s;
}

async function codeOf(p: Promise<unknown>): Promise<string> {
  try {
    await p;
    return 'none';
  } catch (e) {
    return (e as { code?: string }).code ?? String(e);
  }
}

async function signInByMail(s: AccountService, email: string) {
  await s.sendLoginLink(email, 'en');
  return s.completeLogin(await server.lastLink(email.trim().toLowerCase()));
}

describe('guests and e-mail links', () => {
  it('a guest starts with an anonymous account', async () => {
    const s = page();
    const u = await s.startGuest();
    expect(u.isAnonymous).toBe(true);
    expect(s.current()?.uid).toBe(u.uid);
  });

  it('a sign-in link through the outbox signs in with the normalised address and clears the pending keys', async () => {
    const s = page();
    await s.sendLoginLink('  Cleo.Link@Example.ORG ', 'he', { signInExisting: true });
    expect(s.local.getItem(K_PENDING_EMAIL)).toBe('cleo.link@example.org');
    expect(s.local.getItem(K_PENDING_EXISTING)).toBe('cleo.link@example.org');
    const mail = (await server.outbox('cleo.link@example.org'))[0];
    expect(linkParam(mail.link, 'continueUrl')).toBe('http://127.0.0.1:5173/auth');
    expect(s.isLoginLink(mail.link)).toBe(true);
    expect(s.isLoginLink('https://example.org/plain')).toBe(false);
    const u = await s.completeLogin(mail.link);
    expect(u.email).toBe('cleo.link@example.org');
    expect(u.isAnonymous).toBe(false);
    expect(s.pendingEmail()).toBe(null);
    expect(s.local.getItem(K_PENDING_EXISTING)).toBe(null);
  });

  it('a link opened with no address known fails with missing-email', async () => {
    const s = page();
    await s.sendLoginLink('dan.missing@example.org', 'en');
    const link = await server.lastLink('dan.missing@example.org');
    const other = page();
    expect(await codeOf(other.completeLogin(link))).toBe('tallora/missing-email');
    expect((await other.completeLogin(link, 'Dan.Missing@example.org')).email).toBe('dan.missing@example.org');
  });

  it('linking a guest keeps its uid and its cloud data', async () => {
    const s = page();
    const guest = await s.startGuest();
    const db = getFirestore(s.app);
    await setDoc(doc(db, 'users', guest.uid, 'items', 'tasks~g1'), { j: '{"id":"g1","text":"guest task"}', at: serverTimestamp(), by: guest.uid });
    await s.sendLoginLink('eve.link@example.org', 'en');
    const u = await s.completeLogin(await server.lastLink('eve.link@example.org'));
    expect(u.uid).toBe(guest.uid);
    expect(u.linked).toBe(true);
    expect(s.current()?.isAnonymous).toBe(false);
    expect(s.current()?.email).toBe('eve.link@example.org');
    const items = await getDocs(collection(db, 'users', guest.uid, 'items'));
    expect(items.docs.map((d) => d.id)).toEqual(['tasks~g1']);
  });

  it('a guest opening a link for a taken address gets email-taken and keeps its account; choosing to sign in backs it up first', async () => {
    await signInByMail(page(), 'fay.taken@example.org');
    const s = page({ readState: async () => '{"tasks":["guest"]}', flush: async () => true });
    const guest = await s.startGuest();
    await s.sendLoginLink('fay.taken@example.org', 'en');
    const link = await server.lastLink('fay.taken@example.org');
    let err: { code?: string; email?: string; link?: string } = {};
    try {
      await s.completeLogin(link);
    } catch (e) {
      err = e as typeof err;
    }
    expect(err.code).toBe('tallora/email-taken');
    expect(err.email).toBe('fay.taken@example.org');
    expect(err.link).toBe(link);
    expect(s.current()?.uid).toBe(guest.uid);
    expect(s.guestBackup(guest.uid)).toBe(null);

    expect(await s.signInExisting('fay.taken@example.org', link, 'en')).toBe('signedIn');
    const into = s.current()!.uid;
    expect(into).not.toBe(guest.uid);
    const backup = s.guestBackup(guest.uid)!;
    expect(backup).toMatchObject({ uid: guest.uid, state: '{"tasks":["guest"]}', into });
    expect(s.local.getItem(K_GUEST_BACKUP + guest.uid)).not.toBe(null);
  });

  it('signing into an existing account with a used link sends a new one', async () => {
    const s = page();
    await s.startGuest();
    await s.sendLoginLink('gil.used@example.org', 'en');
    const link = await server.lastLink('gil.used@example.org');
    await page().completeLogin(link, 'gil.used@example.org');
    expect(await s.signInExisting('gil.used@example.org', link, 'en')).toBe('linkSent');
    expect(s.local.getItem(K_PENDING_EXISTING)).toBe('gil.used@example.org');
    expect((await server.outbox('gil.used@example.org')).length).toBe(2);
  });

  it('changing the address needs someone signed in', async () => {
    expect(await codeOf(page().changeEmail('x@example.org', 'en'))).toBe('tallora/no-user');
  });
});

describe('sign-out', () => {
  it('a refusing guard keeps the account; a throwing one counts as refusal', async () => {
    const s = page();
    await s.startGuest();
    s.setSignOutGuard(() => false);
    expect(await s.signOut()).toBe(false);
    s.setSignOutGuard(() => {
      throw new Error('x');
    });
    expect(await s.signOut()).toBe(false);
    expect(s.current()).not.toBe(null);
    s.setSignOutGuard(null);
    s.markUse();
    expect(await s.signOut()).toBe(true);
    expect(s.current()).toBe(null);
    expect(s.local.getItem(K_LAST_USE)).toBe(null);
  });

  it('completes within about 3 s when the back end hangs', async () => {
    const net = new NetSwitch();
    // A network that never answers: the worst case for the device removal.
    const hang = (input: RequestInfo | URL, init?: RequestInit) =>
      net.on ? fetch(input, init) : new Promise<Response>(() => {});
    const app = initializeApp({ serverUrl: server.url, projectId: 'test', WebSocket, storage: memoryStore(), fetch: hang }, 'hang-page');
    const s = new AccountService({ app, local: memoryStore() });
    made.push(s);
    await s.startGuest();
    net.on = false;
    const t0 = Date.now();
    expect(await s.signOut()).toBe(true);
    const took = Date.now() - t0;
    expect(took).toBeGreaterThanOrEqual(2900);
    expect(took).toBeLessThan(4500);
    expect(s.current()).toBe(null);
  }, 20000);
});

describe('devices', () => {
  it('registers at sign-in and a device revoked from another one is signed out', async () => {
    const toasts: string[] = [];
    const a = page({ toast: (k) => toasts.push(k) });
    await signInByMail(a, 'hal.devices@example.org');
    expect(await a.deviceCheck(true)).toBe('registered');
    expect(a.lastUse()).not.toBe(null);
    expect(await a.deviceCheck(false)).toBe('touched');

    const b = page();
    await signInByMail(b, 'hal.devices@example.org');
    await b.deviceCheck(true);
    await b.removeDevice(a.deviceId());

    // The revoked session ends; the check tells the user.
    expect(await a.deviceCheck(true)).toBe('revoked');
    expect(a.current()).toBe(null);
    expect(toasts).toEqual(['devices.revoked']);
    expect(b.current()).not.toBe(null);
    expect(await b.deviceCheck(true)).toBe('registered');
  }, 20000);

  it('30 days without use signs out at the next check', async () => {
    let now = Date.now();
    const s = page({ now: () => now });
    await s.startGuest();
    await s.deviceCheck(true);
    now += INACTIVE_MS;
    expect(await s.deviceCheck(false)).toBe('signedOut');
    expect(s.current()).toBe(null);
  });
});

describe('origin mark', () => {
  it('writes store once for a new account and owner after seven presses', async () => {
    const s = page({ appVersion: '1.2.3', timeZone: () => 'Asia/Jerusalem' });
    const off = s.startOriginWatch();
    const u = await signInByMail(s, 'ida.origin@example.org');
    const ref = doc(getFirestore(s.app), 'users', u.uid);
    const first = await eventually(async () => (await getDoc(ref)).data() as any);
    expect(first.origin).toBe('store');
    expect(first.originInfo).toMatchObject({ platform: 'web', model: '', appVersion: '1.2.3', timeZone: 'Asia/Jerusalem', atCreation: true });
    const seen: boolean[] = [];
    s.onOwnerFlag((v) => seen.push(v));
    await s.setOwnerFlag();
    expect(seen).toEqual([false, true]);
    expect(((await getDoc(ref)).data() as any).origin).toBe('owner');
    off();
  });
});
