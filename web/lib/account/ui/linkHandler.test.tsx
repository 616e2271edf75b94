// @vitest-environment-options {"url": "http://127.0.0.1:5173/"}
// Sign-in links reaching the page, against the real back end: a guest's
// upgrade, an address that already has an account, a link without a pending
// address, and another account's link while signed in.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import WebSocket from 'ws';
import { AlertHost } from '../../alerts/AlertLayer';
import { resetAlerts } from '../../alerts/queue';
import { deleteApp, initializeApp, memoryStore, sendSignInLinkToEmail, type CloudApp } from '../../cloud/index';
import { startServer, TEST_ORIGIN, type TestServer } from '../../cloud/testServer';
import { installTextsAndMigrations } from '../../migrate/install';
import { setAccount } from '../../router/account';
import { RecordStore } from '../../store/core';
import { AppStoreProvider } from '../../store/store';
import { UndoStack } from '../../store/undo';
import { AccountService } from '../service';
import { bindAccountSource } from '../source';
import { DeepLinkHandler } from './DeepLinkHandler';
import { sendLockReset, serviceLockDeps, setLockHooks } from '../lockReset';

let server: TestServer;
let app: CloudApp;
let service: AccountService;
let store: RecordStore;
let unbind = () => {};

async function settle(ms = 30) {
  for (let i = 0; i < 10; i++) await act(async () => void (await new Promise((r) => setTimeout(r, ms))));
}

async function newPage() {
  app = initializeApp({ serverUrl: server.url, projectId: 'test', WebSocket, storage: memoryStore(), fetch: globalThis.fetch }, `links-${Math.random()}`);
  service = new AccountService({ app, local: memoryStore(), origin: TEST_ORIGIN });
  unbind = bindAccountSource(service);
  const m = new Map<string, string>();
  store = new RecordStore({ storage: { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v) }, undo: new UndoStack(), readDelays: [0] });
  await store.start();
}

/** The page opened at `link`, as a browser opens the link of the mail. */
function openAt(link: string) {
  const u = new URL(link);
  history.replaceState(null, '', '/auth' + u.search);
  return render(
    <AppStoreProvider store={store}>
      <DeepLinkHandler service={service} desktop={false} />
      <AlertHost />
    </AppStoreProvider>,
  );
}

/** A link asked for from outside the page (another device of the person). */
async function linkFor(email: string): Promise<string> {
  const other = initializeApp({ serverUrl: server.url, projectId: 'test', WebSocket, storage: memoryStore(), fetch: globalThis.fetch }, `asker-${Math.random()}`);
  const { getAuth } = await import('../../cloud/index');
  await sendSignInLinkToEmail(getAuth(other), email, { url: 'http://127.0.0.1:5173/auth' });
  await deleteApp(other);
  return server.lastLink(email);
}

beforeAll(async () => {
  installTextsAndMigrations();
  server = await startServer();
});
afterAll(async () => server?.dispose());
beforeEach(async () => {
  setAccount(undefined);
  resetAlerts();
  await newPage();
});
afterEach(async () => {
  cleanup();
  unbind();
  store.dispose();
  await deleteApp(app);
});

describe('sign-in links on the page', () => {
  it('link a guest to the address: same uid, the data stays, and the page says so', async () => {
    const guest = await service.startGuest();
    await service.sendLoginLink('gil@example.com', 'en');
    openAt(await server.lastLink('gil@example.com'));
    await settle();
    const now = service.current()!;
    expect([now.uid, now.isAnonymous, now.email]).toEqual([guest.uid, false, 'gil@example.com']);
    expect(store.getSnapshot().notice?.text).toBe('Your e-mail is now linked: your data is kept in your account.');
  }, 20000);

  it('offer a guest the existing account of a taken address, and sign in to it on request', async () => {
    const owner = await (async () => {
      const a = new AccountService({ app: initializeApp({ serverUrl: server.url, projectId: 'test', WebSocket, storage: memoryStore(), fetch: globalThis.fetch }, `owner-${Math.random()}`), local: memoryStore(), origin: TEST_ORIGIN });
      await a.sendLoginLink('tal@example.com', 'en');
      const u = await a.completeLogin(await server.lastLink('tal@example.com'));
      await deleteApp(a.app);
      return u.uid;
    })();
    const guest = await service.startGuest();
    await service.sendLoginLink('tal@example.com', 'en');
    openAt(await server.lastLink('tal@example.com'));
    await settle();
    expect(screen.getByText(/tal@example\.com already has a Tallora account/)).toBeTruthy();
    expect(service.current()!.uid).toBe(guest.uid);
    fireEvent.click(screen.getByRole('button', { name: 'Sign in to that account' }));
    await settle();
    expect(service.current()!.uid).toBe(owner);
  }, 20000);

  it('ask for the address when none is pending, refuse a bad one, and finish with a good one', async () => {
    openAt(await linkFor('ron@example.com'));
    await settle();
    const field = screen.getByRole('textbox', { name: 'Confirm your e-mail address' });
    fireEvent.change(field, { target: { value: 'ron@' } });
    fireEvent.click(screen.getByRole('button', { name: 'Continue' }));
    expect(screen.getByText('Please enter a valid e-mail address.')).toBeTruthy();
    expect(service.current()).toBeNull();
    fireEvent.change(field, { target: { value: 'Ron@Example.com' } });
    fireEvent.click(screen.getByRole('button', { name: 'Continue' }));
    await settle();
    expect(service.current()?.email).toBe('ron@example.com');
  }, 20000);

  it('refuse another account’s link while signed in, and keep the account', async () => {
    await service.sendLoginLink('ada@example.com', 'en');
    await service.completeLogin(await server.lastLink('ada@example.com'));
    await settle();
    openAt(await linkFor('bob@example.com'));
    await settle();
    expect(screen.getByText(/This sign-in link cannot be used/)).toBeTruthy();
    expect(service.current()?.email).toBe('ada@example.com');
  }, 20000);

  it('finish a requested lock reset: the lock is cleared and asks for a new code', async () => {
    await service.sendLoginLink('lin@example.com', 'en');
    await service.completeLogin(await server.lastLink('lin@example.com'));
    const cleared: string[] = [];
    setLockHooks({ clearLock: () => cleared.push('cleared'), openSetCode: () => cleared.push('ask') });
    try {
      await sendLockReset(serviceLockDeps(service), 'en');
      openAt(await server.lastLink('lin@example.com'));
      await settle();
      expect(cleared).toEqual(['cleared', 'ask']);
      expect(store.getSnapshot().notice?.text).toBe('You are signed in again. Choose a new lock code.');
      expect(service.current()?.email).toBe('lin@example.com');
    } finally {
      setLockHooks(null);
    }
  }, 20000);
});
