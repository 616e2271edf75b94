import { describe, expect, it, vi } from 'vitest';
import { UpdateClient, type UpdateDeps } from './client';
import { ASK_EVERY_MS, GAP_MS, SHOWS_KEY } from './quota';

function client(over: Partial<UpdateDeps> = {}) {
  const m = new Map<string, string>();
  let now = new Date('2026-03-10T09:00').getTime();
  const deps: UpdateDeps = {
    desktop: true,
    ask: vi.fn(async () => ({ version: '0.0.180' })),
    install: vi.fn(async () => null),
    flush: vi.fn(async () => true),
    storage: { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v) },
    now: () => now,
    run: '1.7.0|',
    ...over,
  };
  return { c: new UpdateClient(deps), deps, m, advance: (ms: number) => (now += ms) };
}

describe('the update client', () => {
  it('asks the host at most once per half hour and shares a request in flight', async () => {
    const { c, deps, advance } = client();
    const [a, b] = await Promise.all([c.newVersionKind(), c.newVersionKind()]);
    expect([a, b]).toEqual(['desktop', 'desktop']);
    expect(deps.ask).toHaveBeenCalledTimes(1);
    advance(ASK_EVERY_MS - 1);
    expect(await c.newVersionKind()).toBe('desktop');
    expect(deps.ask).toHaveBeenCalledTimes(1);
    advance(1);
    await c.newVersionKind();
    expect(deps.ask).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['null', async () => null, null],
    ['a failure', async () => Promise.reject(new Error('down')), null],
    ['an update', async () => ({ version: '0.0.180' }), 'desktop'],
  ])('reads %s from check_update', async (_n, ask, want) => {
    const { c } = client({ ask });
    expect(await c.checkAvailable()).toBe(want);
  });

  it('asks nothing outside the desktop host', async () => {
    const { c, deps } = client({ desktop: false });
    expect(await c.checkForPrompt()).toBeNull();
    expect(await c.checkAvailable()).toBeNull();
    expect(deps.ask).not.toHaveBeenCalled();
  });

  it('spends the quota when the popup opens and stores it', () => {
    const { c, m, advance } = client();
    expect(c.claimUpdateShow()).toBe(true);
    expect(JSON.parse(m.get(SHOWS_KEY)!).n).toBe(1);
    expect(c.claimUpdateShow()).toBe(false);
    expect(c.mayShowUpdate()).toBe(false);
    advance(GAP_MS);
    expect(c.claimUpdateShow()).toBe(true);
    advance(GAP_MS);
    expect(c.claimUpdateShow()).toBe(false);
  });

  it('saves the state before installing, and reports a failed install', async () => {
    const order: string[] = [];
    const ok = client({ flush: async () => void order.push('flush'), install: async () => void order.push('install') });
    expect(await ok.c.applyUpdate('desktop')).toBe(true);
    expect(order).toEqual(['flush', 'install']);
    const text = client({ install: async () => 'no update' });
    expect(await text.c.applyUpdate('desktop')).toBe(false);
    const thrown = client({ install: async () => Promise.reject('Download request failed with status: 500') });
    expect(await thrown.c.applyAvailable('desktop')).toBe(false);
    expect(await ok.c.applyUpdate(null)).toBe(false);
  });
});
