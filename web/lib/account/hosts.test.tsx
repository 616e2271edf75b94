// @vitest-environment-options {"url": "http://127.0.0.1:5173/"}
import { act, render } from '@testing-library/react';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import WebSocket from 'ws';
import { deleteApp, initializeApp, memoryStore } from '../cloud/index';
import { eventually, startServer, type TestServer } from '../cloud/testServer';
import { InstantFilesHost } from '../files/InstantFilesHost';
import { filesAccount, resetFilesStore } from '../files/store';
import { setAccount, useAccount } from '../router/account';
import { RecordStore } from '../store/core';
import { UndoStack } from '../store/undo';
import { CloudSyncProvider } from '../syncProvider/CloudSyncProvider';
import { DeviceCheckHost } from './hosts';
import { AccountService } from './service';
import { bindAccountSource } from './source';

let server: TestServer;
beforeAll(async () => {
  server = await startServer();
  resetFilesStore({ getItem: () => null, setItem: () => {} });
});
afterAll(async () => {
  resetFilesStore();
  await server?.dispose();
});

function Shown() {
  const a = useAccount();
  return <span data-testid="acct">{a === undefined ? 'loading' : a === null ? 'none' : a.isAnonymous ? 'guest' : 'user'}</span>;
}
function Files() {
  const a = useAccount();
  return <InstantFilesHost uid={a === undefined ? undefined : (a?.uid ?? null)} />;
}

describe('the page account source and the account hosts', () => {
  it('give loading, then none, then the account; bind the files store; run the device check and the sync', async () => {
    setAccount(undefined);
    const app = initializeApp({ serverUrl: server.url, projectId: 'test', WebSocket, storage: memoryStore(), fetch: globalThis.fetch }, 'hosts-page');
    const service = new AccountService({ app, local: memoryStore(), origin: 'http://127.0.0.1:5173' });
    const m = new Map<string, string>();
    const store = new RecordStore({ storage: { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v) }, undo: new UndoStack(), readDelays: [0] });
    await store.start();
    const view = render(
      <>
        <DeviceCheckHost service={service} />
        <CloudSyncProvider account={service} store={store} />
        <Files />
        <Shown />
      </>,
    );
    expect(view.getByTestId('acct').textContent).toBe('loading');
    const unbind = bindAccountSource(service);
    await act(async () => {});
    expect(view.getByTestId('acct').textContent).toBe('none');
    let uid = '';
    await act(async () => {
      uid = (await service.startGuest()).uid;
    });
    expect(view.getByTestId('acct').textContent).toBe('guest');
    await eventually(() => filesAccount() === uid);
    await eventually(() => service.lastUse() !== null);
    await eventually(() => store.getState().settings.accountUid === uid);
    // Let the first push and the origin write finish before the page goes.
    await new Promise((r) => setTimeout(r, 1500));
    await act(async () => {
      await service.signOut();
    });
    expect(view.getByTestId('acct').textContent).toBe('none');
    unbind();
    view.unmount();
    await deleteApp(app);
  }, 20000);
});
