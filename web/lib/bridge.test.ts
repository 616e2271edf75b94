import { afterEach, describe, expect, it, vi } from 'vitest';
import { useEffect } from 'react';
import { act, renderHook } from '@testing-library/react';

const HOSTS = ['tallora.pellwick.com', 'www.tallora.pellwick.com', 'app.tallora.pellwick.com'];

afterEach(() => {
  delete (window as { __TALLORA__?: unknown }).__TALLORA__;
  vi.resetModules();
});

function fakeHost(answers: Record<string, unknown> = {}) {
  const calls: Array<[string, unknown]> = [];
  const handlers = new Map<string, Set<(e: { event: string; payload: unknown }) => void>>();
  const host = {
    invoke: vi.fn(async (cmd: string, args?: unknown) => {
      calls.push([cmd, args]);
      if (cmd in answers) {
        const a = answers[cmd];
        if (a instanceof Error) throw a.message;
        return a;
      }
      return null;
    }),
    invokeRaw: vi.fn(async (cmd: string, _body: unknown, headers?: unknown) => {
      calls.push([cmd, headers]);
      return 'ok';
    }),
    listen: vi.fn((event: string, h: (e: { event: string; payload: unknown }) => void) => {
      if (!handlers.has(event)) handlers.set(event, new Set());
      handlers.get(event)!.add(h);
      return () => handlers.get(event)!.delete(h);
    }),
    emit(event: string, payload: unknown) {
      for (const h of handlers.get(event) ?? []) h({ event, payload });
    },
    listeners: (event: string) => handlers.get(event)?.size ?? 0,
  };
  return { host, calls };
}

describe('outside the host', () => {
  it('answers null without a request and keeps the desktop flags off', async () => {
    const b = await import('./bridge');
    expect(b.IS_DESKTOP).toBe(false);
    expect(b.DESKTOP_FULL).toBe(false);
    expect(b.FILES_ENABLED).toBe(false);
    expect(b.IS_COMPUTER).toBe(true);
    expect(await b.desktopInvoke('take_links')).toBeNull();
    expect(await b.desktopInvokeRaw('cloud_write', new Uint8Array([1]), { 'x-path': 'a' })).toBeNull();
    expect(() => b.desktopReady()).not.toThrow();
    expect(() => b.setDesktopAlerts([])).not.toThrow();
    const { result } = renderHook(() => b.useDesktopLink());
    expect(result.current).toBeNull();
  });
});

describe('inside the host', () => {
  it('passes arguments through and raises failures with their text', async () => {
    const { host, calls } = fakeHost({ cloud_tree: [], take_links: new Error('Command x not found') });
    window.__TALLORA__ = host;
    const b = await import('./bridge');
    expect(b.IS_DESKTOP).toBe(true);
    expect(await b.desktopInvoke('cloud_tree')).toEqual([]);
    await expect(b.desktopInvoke('take_links')).rejects.toBe('Command x not found');
    expect(await b.desktopInvokeRaw('cloud_write', new Uint8Array([1, 2]), { 'x-path': 'a%2Fb.pdf', 'x-new': '1' })).toBe('ok');
    b.setDesktopAlerts([{ id: 'a', at: 5, title: 't', body: 'b' }]);
    expect(calls).toContainEqual(['cloud_write', { 'x-path': 'a%2Fb.pdf', 'x-new': '1' }]);
    expect(calls).toContainEqual(['set_alerts', { items: [{ id: 'a', at: 5, title: 't', body: 'b' }] }]);
  });

  it('swallows the failures of desktopReady and setDesktopAlerts', async () => {
    const { host } = fakeHost({ ota_ready: new Error('x'), set_alerts: new Error('y') });
    window.__TALLORA__ = host;
    const b = await import('./bridge');
    // Vitest fails the run on an unhandled rejection, so settling quietly is the check.
    expect(b.desktopReady()).toBeUndefined();
    expect(b.setDesktopAlerts([])).toBeUndefined();
    await new Promise((r) => setTimeout(r, 10));
    expect(host.invoke).toHaveBeenCalledTimes(2);
  });

  it('useDesktopLink takes links once, follows the event, reports a repeat once and stops on unmount', async () => {
    const first = 'tallora://auth?link=' + encodeURIComponent('https://tallora.pellwick.com/a');
    const { host } = fakeHost({ take_links: [first] });
    window.__TALLORA__ = host;
    const b = await import('./bridge');
    // Every change of the value, as a subscriber of the hook sees it.
    const values: Array<string | null> = [];
    const { result, unmount } = renderHook(() => {
      const v = b.useDesktopLink();
      useEffect(() => {
        values.push(v);
      }, [v]);
      return v;
    });
    await act(async () => {});
    expect(result.current).toBe('https://tallora.pellwick.com/a');
    const renders = values.length;
    // The same link again is no change; an unaccepted one leaves the value.
    act(() => host.emit('tallora-link', [first]));
    act(() => host.emit('tallora-link', ['mailto:x']));
    expect(values.length).toBe(renders);
    // A single text counts as a list of one; an accepted link before an unaccepted one wins.
    const second = 'tallora://x?link=https%3A%2F%2Fapp.tallora.pellwick.com%2Fb';
    act(() => host.emit('tallora-link', [second, 'tallora://x?link=http%3A%2F%2Fevil.com%2F']));
    expect(result.current).toBe('https://app.tallora.pellwick.com/b');
    act(() => host.emit('tallora-link', first));
    expect(result.current).toBe('https://tallora.pellwick.com/a');
    expect(host.invoke).toHaveBeenCalledTimes(1);
    unmount();
    expect(host.listeners('tallora-link')).toBe(0);
  });
});

describe('innerLink', () => {
  it.each([
    ['plain', 'tallora://auth?link=https%3A%2F%2Ftallora.pellwick.com%2Fx', 'https://tallora.pellwick.com/x'],
    ['scheme and target in other case', 'TALLORA://auth?LINK=HTTPS%3A%2F%2FTALLORA.PELLWICK.COM%2Fx', 'HTTPS://TALLORA.PELLWICK.COM/x'],
    ['after other parameters', 'tallora://i?a=1&b=2&link=https%3A%2F%2Fwww.tallora.pellwick.com%2F', 'https://www.tallora.pellwick.com/'],
    ['two link parameters: the last counts', 'tallora://i?link=https%3A%2F%2Ftallora.pellwick.com%2F1&link=https%3A%2F%2Ftallora.pellwick.com%2F2', 'https://tallora.pellwick.com/2'],
    ['stops at & and #', 'tallora://i?link=https%3A%2F%2Ftallora.pellwick.com%2Fz&x=1#y', 'https://tallora.pellwick.com/z'],
    ['http target', 'tallora://i?link=http%3A%2F%2Ftallora.pellwick.com%2F', null],
    ['another host', 'tallora://i?link=https%3A%2F%2Fevil.com%2F', null],
    ['our name as a subdomain of another host', 'tallora://i?link=https%3A%2F%2Ftallora.pellwick.com.evil.com%2F', null],
    ['user info before another host', 'tallora://i?link=https%3A%2F%2Ftallora.pellwick.com%40evil.com%2F', null],
    ['host without a path', 'tallora://i?link=https%3A%2F%2Ftallora.pellwick.com', null],
    ['double-encoded slash stays encoded', 'tallora://i?link=https%3A%2F%2Ftallora.pellwick.com%252Fx', null],
    ['link after #', 'tallora://i?a=1#&link=https%3A%2F%2Ftallora.pellwick.com%2F', null],
    ['malformed escape', 'tallora://i?link=https%3A%2F%2Ftallora.pellwick.com%2F%E0%A4%A', null],
    ['no query', 'tallora://link=https%3A%2F%2Ftallora.pellwick.com%2F', null],
    ['another scheme', 'https://x?link=https%3A%2F%2Ftallora.pellwick.com%2F', null],
    ['empty target', 'tallora://i?link=', null],
  ])('%s', async (_name, text, expected) => {
    const b = await import('./bridge');
    expect(b.innerLink(text, HOSTS)).toBe(expected);
  });

  it('uses the web host names of the settings', async () => {
    const b = await import('./bridge');
    expect(b.innerLink('tallora://i?link=https%3A%2F%2Fapp.tallora.pellwick.com%2Fj')).toBe('https://app.tallora.pellwick.com/j');
  });
});
