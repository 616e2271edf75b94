// @vitest-environment-options {"url": "http://127.0.0.1:5173/"}
// The gate in the root layout, against the real back end: nothing of the
// program is drawn until a guest start or a sign-in.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { createMemoryRouter, RouterProvider } from 'react-router';
import WebSocket from 'ws';
import * as RootModule from '../../../app/_layout';
import { installAlertHosts } from '../../alerts/install';
import { resetAlerts } from '../../alerts/queue';
import { deleteApp, initializeApp, memoryStore, type CloudApp } from '../../cloud/index';
import { startServer, TEST_ORIGIN, type TestServer } from '../../cloud/testServer';
import { installTextsAndMigrations } from '../../migrate/install';
import { setAccount } from '../../router/account';
import { buildRoutes, type RouteSource } from '../../router/fileRoutes';
import { registerHost, type HostProps } from '../../router/hosts';
import { AccountService, REVIEW_EMAIL, setPageAccount } from '../service';
import { bindAccountSource } from '../source';
import { K_PENDING_EMAIL } from '../rules';
import { GateScreen } from './GateScreen';

let server: TestServer;
let app: CloudApp;
let service: AccountService;
let unbind: () => void = () => {};
let local: ReturnType<typeof memoryStore>;

async function settle(ms = 30) {
  for (let i = 0; i < 10; i++) await act(async () => void (await new Promise((r) => setTimeout(r, ms))));
}

function page(serverUrl: string) {
  app = initializeApp({ serverUrl, projectId: 'test', WebSocket, storage: memoryStore(), fetch: globalThis.fetch }, `gate-${Math.random()}`);
  service = new AccountService({ app, local, origin: TEST_ORIGIN });
  setPageAccount(service);
  unbind = bindAccountSource(service);
  const files: Record<string, RouteSource> = {
    '../../app/_layout.tsx': { lazy: false, mod: RootModule },
    '../../app/home.tsx': { lazy: false, mod: { default: () => <p>program screen</p> } },
  };
  return render(<RouterProvider router={createMemoryRouter(buildRoutes(files), { initialEntries: ['/home'] })} />);
}

beforeAll(async () => {
  installTextsAndMigrations();
  installAlertHosts();
  registerHost('accountGate', ({ loading }: HostProps) => <GateScreen loading={!!loading} />);
  server = await startServer();
});
afterAll(async () => {
  registerHost('accountGate', null);
  await server?.dispose();
});
beforeEach(() => {
  local = memoryStore();
  localStorage.clear();
  localStorage.setItem('tallora.welcomeIntroSeen', '1');
  setAccount(undefined);
  resetAlerts();
});
afterEach(async () => {
  unbind();
  cleanup();
  setPageAccount(null);
  await deleteApp(app);
});

describe('the gate', () => {
  it('covers the program until a guest start, and comes back at sign-out', async () => {
    page(server.url);
    await settle();
    expect(screen.queryByText('program screen')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Start as guest' }));
    await settle();
    expect(screen.getByText('program screen')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Start as guest' })).toBeNull();
    await act(async () => void (await service.signOut()));
    await settle();
    expect(screen.queryByText('program screen')).toBeNull();
    expect(screen.getByRole('textbox', { name: 'Your e-mail address' })).toBeTruthy();
  }, 20000);

  it('refuses an invalid address and sends nothing', async () => {
    page(server.url);
    await settle();
    fireEvent.change(screen.getByRole('textbox', { name: 'Your e-mail address' }), { target: { value: 'not-an-address' } });
    fireEvent.click(screen.getByRole('button', { name: 'Send sign-in link' }));
    await settle();
    expect(screen.getByText('Please enter a valid e-mail address.')).toBeTruthy();
    expect(local.getItem(K_PENDING_EMAIL)).toBeNull();
  }, 20000);

  it('sends a link, and shows the sent state again after a restart', async () => {
    const r = page(server.url);
    await settle();
    fireEvent.change(screen.getByRole('textbox', { name: 'Your e-mail address' }), { target: { value: ' Dana@Example.com ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Send sign-in link' }));
    await settle();
    expect(screen.getByText(/We sent a sign-in link to dana@example\.com/)).toBeTruthy();
    expect((await server.outbox('dana@example.com')).length).toBe(1);
    r.unmount();
    unbind();
    await deleteApp(app);
    setAccount(undefined);
    page(server.url);
    await settle();
    expect(screen.getByText(/We sent a sign-in link to dana@example\.com/)).toBeTruthy();
    fireEvent.click(screen.getByRole('link', { name: 'Use another address' }));
    expect((screen.getByRole('textbox', { name: 'Your e-mail address' }) as HTMLInputElement).value).toBe('dana@example.com');
  }, 20000);

  it('tells the user when the back end cannot be reached, and stays at the gate', async () => {
    page('http://127.0.0.1:9');
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Start as guest' }));
    await settle();
    expect(screen.getByText('There is no connection to the server. Check the connection and try again.')).toBeTruthy();
    expect(screen.queryByText('program screen')).toBeNull();
  }, 20000);

  it('signs the review account in with its password instead of a link', async () => {
    const set = server.admin(['set-review-password', '--email', REVIEW_EMAIL], 'Review-pass-1\n');
    expect(set.status).toBe(0);
    page(server.url);
    await settle();
    expect(screen.queryByPlaceholderText('Password')).toBeNull();
    fireEvent.change(screen.getByRole('textbox', { name: 'Your e-mail address' }), { target: { value: REVIEW_EMAIL.toUpperCase() } });
    expect(screen.queryByRole('button', { name: 'Send sign-in link' })).toBeNull();
    fireEvent.change(screen.getByPlaceholderText('Password'), { target: { value: 'wrong' } });
    fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
    await settle();
    expect(screen.queryByText('program screen')).toBeNull();
    expect(screen.getByText('Sign-in problem')).toBeTruthy();
    resetAlerts();
    await settle();
    fireEvent.change(screen.getByPlaceholderText('Password'), { target: { value: 'Review-pass-1' } });
    fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
    await settle();
    expect(screen.getByText('program screen')).toBeTruthy();
  }, 20000);
});
