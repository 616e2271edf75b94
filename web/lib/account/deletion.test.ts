// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { deleteApp, doc, getDoc, memoryStore } from '../cloud/index';
import { device, startServer, type TestServer } from '../cloud/testServer';
import { isSyncPaused } from '../sync/pause';
import { setDeleteChoice, takeDeleteChoice } from './deleteChoice';
import { AccountService } from './service';

let server: TestServer;
const made: AccountService[] = [];
beforeAll(async () => {
  server = await startServer();
});
afterAll(async () => {
  for (const s of made) await deleteApp(s.app);
  await server?.dispose();
});
function page(): AccountService {
  const s = new AccountService({ app: device(server), local: memoryStore(), origin: 'http://127.0.0.1:5173' });
  made.push(s);
  return s;
}
async function signInByMail(s: AccountService, email: string) {
  await s.sendLoginLink(email, 'en');
  return s.completeLogin(await server.lastLink(email));
}

describe('account deletion', () => {
  it('marks the account, signs out, and a sign-in within the window takes it back', async () => {
    const a = page();
    const u = await signInByMail(a, 'del@example.com');
    await a.deleteAccount();
    expect(a.current()).toBeNull();
    expect(isSyncPaused()).toBe(false);
    const b = page();
    const again = await signInByMail(b, 'del@example.com');
    expect(again.uid).toBe(u.uid);
    expect((await getDoc(doc(b.db, 'users', u.uid))).get('deleteAt')).toBeDefined();
    expect(await b.restoreIfMarked(u.uid)).toBe('restored');
    expect((await getDoc(doc(b.db, 'users', u.uid))).get('deleteAt')).toBeUndefined();
    // Not marked any more: nothing to restore.
    expect(await b.restoreIfMarked(u.uid)).toBeNull();
    expect(b.current()?.uid).toBe(u.uid);
  });

  it('does nothing when nobody is signed in', async () => {
    await expect(page().deleteAccount()).resolves.toBeUndefined();
  });

  it('keeps the choice for its own account only, once', () => {
    setDeleteChoice('u1', 'wipe');
    expect(takeDeleteChoice('u2')).toBeNull();
    expect(takeDeleteChoice('u1')).toBe('wipe');
    expect(takeDeleteChoice('u1')).toBeNull();
    setDeleteChoice('u1', 'keep');
    setDeleteChoice(null);
    expect(takeDeleteChoice('u1')).toBeNull();
  });
});
