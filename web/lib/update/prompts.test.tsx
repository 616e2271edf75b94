// The update popup and the start report against a stand-in host.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installTextsAndMigrations } from '../migrate/install';
import { RecordStore } from '../store/core';
import { initialState } from '../store/initial';
import { parseCurrent } from '../store/parse';
import { STATE_KEY, type KeyValueStore } from '../store/persist';
import { AppStoreProvider } from '../store/store';
import { UndoStack } from '../store/undo';
import { AppUpdatePrompt } from './AppUpdatePrompt';
import { UpdateClient, type UpdateDeps } from './client';
import { OtaUpdatePrompt } from './OtaUpdatePrompt';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
}

let store: RecordStore;
async function started(welcomeDone = true) {
  const mem = new Mem();
  const s = initialState();
  s.settings.welcomeDone = welcomeDone;
  mem.data.set(STATE_KEY, JSON.stringify(s));
  store = new RecordStore({ storage: mem, parse: parseCurrent, undo: new UndoStack(), readDelays: [] });
  await store.start();
  return store;
}
function client(over: Partial<UpdateDeps> = {}) {
  const m = new Map<string, string>();
  return new UpdateClient({
    desktop: true,
    ask: vi.fn(async () => ({ version: '0.0.180' })),
    install: vi.fn(async () => null),
    flush: async () => true,
    storage: { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v) },
    now: () => Date.now(),
    run: '1.7.0|',
    ...over,
  });
}
const step = (ms: number) => act(async () => void vi.advanceTimersByTime(ms));

beforeAll(() => installTextsAndMigrations());
beforeEach(() => vi.useFakeTimers({ shouldAdvanceTime: false, toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval'] }));
afterEach(() => {
  cleanup();
  store?.dispose();
  vi.useRealTimers();
});

describe('the start report', () => {
  it('goes 1.5 s after the store is ready, once per load', async () => {
    const report = vi.fn();
    render(<AppStoreProvider store={await started()}><OtaUpdatePrompt report={report} /></AppStoreProvider>);
    await step(1_499);
    expect(report).not.toHaveBeenCalled();
    await step(1);
    expect(report).toHaveBeenCalledOnce();
    await step(10_000);
    expect(report).toHaveBeenCalledOnce();
  });
});

describe('the update popup', () => {
  it('waits for the welcome, shows once the host has an update, and spends the quota', async () => {
    const c = client();
    render(<AppStoreProvider store={await started(false)}><AppUpdatePrompt client={c} busy={() => false} /></AppStoreProvider>);
    await step(10_000);
    expect(screen.queryByRole('dialog')).toBeNull();
    await act(async () => store.updateSettings({ welcomeDone: true }));
    await step(2_500);
    await step(1_200);
    expect(screen.getByRole('dialog', { name: 'A Tallora update is available' })).toBeTruthy();
    expect(c.mayShowUpdate()).toBe(false);
    fireEvent.click(screen.getByRole('button', { name: 'Another time' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('waits while the user types, then shows', async () => {
    let typing = true;
    render(<AppStoreProvider store={await started()}><AppUpdatePrompt client={client()} busy={() => typing} /></AppStoreProvider>);
    await step(2_500 + 1_200 * 4);
    expect(screen.queryByRole('dialog')).toBeNull();
    typing = false;
    await step(1_200);
    expect(screen.getByRole('dialog')).toBeTruthy();
  });

  it('keeps the popup with the failure line when the install fails, and tries again', async () => {
    const install = vi.fn(async () => 'Download request failed with status: 500' as unknown);
    render(<AppStoreProvider store={await started()}><AppUpdatePrompt client={client({ install })} busy={() => false} /></AppStoreProvider>);
    await step(2_500);
    await step(1_200);
    fireEvent.click(screen.getByRole('button', { name: 'Update' }));
    await step(0);
    expect(screen.getByText('The update couldn’t be completed right now. Please try again in a moment.')).toBeTruthy();
    install.mockResolvedValueOnce(null);
    fireEvent.click(screen.getByRole('button', { name: 'Update' }));
    await step(0);
    expect(install).toHaveBeenCalledTimes(2);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('asks nothing when the host has no update', async () => {
    const ask = vi.fn(async () => null);
    render(<AppStoreProvider store={await started()}><AppUpdatePrompt client={client({ ask })} busy={() => false} /></AppStoreProvider>);
    await step(2_500);
    await step(1_200);
    expect(ask).toHaveBeenCalledOnce();
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
