// The only place in the page that talks to the desktop host. In a plain
// browser there is no host: every call answers null and the desktop-only
// features stay off.
import { useEffect, useState } from 'react';
import settings from '../../config/settings.json';

export type Unlisten = () => void;
export type HostEvent = { event: string; payload: unknown };

// What the host puts on window in its own pages.
export interface HostObject {
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  invokeRaw(cmd: string, body: Uint8Array | ArrayBuffer | Blob, headers?: Record<string, string>): Promise<unknown>;
  listen(event: string, handler: (e: HostEvent) => void): Unlisten;
}

export type Alert = { id: string; at: number; title: string; body: string };

declare global {
  interface Window {
    __TALLORA__?: HostObject;
  }
}

function host(): HostObject | null {
  if (typeof window === 'undefined') return null;
  const h = window.__TALLORA__;
  return h && typeof h.invoke === 'function' ? h : null;
}

export const IS_DESKTOP: boolean = host() !== null;
export const DESKTOP_FULL: boolean = IS_DESKTOP;
export const FILES_ENABLED: boolean = DESKTOP_FULL;
export const IS_COMPUTER = true;
export const WEB_FILES_POPUP = true;

// The host's command; a failure is raised with the failure value.
export async function invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T | null> {
  const h = host();
  if (!h) return null;
  return (await h.invoke(cmd, args ?? {})) as T;
}

export async function invokeRaw<T = unknown>(
  cmd: string,
  body: Uint8Array | ArrayBuffer | Blob,
  headers: Record<string, string> = {},
): Promise<T | null> {
  const h = host();
  if (!h) return null;
  return (await h.invokeRaw(cmd, body, headers)) as T;
}

// Subscribes to a host event; outside the host nothing ever arrives.
export function listen(event: string, handler: (payload: unknown) => void): Unlisten {
  const h = host();
  if (!h) return () => {};
  return h.listen(event, (e) => handler(e.payload));
}

export const desktopInvoke = invoke;
export const desktopInvokeRaw = invokeRaw;

export function desktopReady(): void {
  invoke('ota_ready').catch(() => {});
}

export function setDesktopAlerts(items: Alert[]): void {
  invoke('set_alerts', { items }).catch(() => {});
}

const WEB_HOSTS: readonly string[] = settings.webHosts.map((h: string) => h.toLowerCase());
const LINK_PATTERN = /^tallora:\/\/[^?]*\?(?:[^#]*&)?link=([^&#]+)/i;

// The web address inside a deep link, when it points at one of our web hosts.
export function innerLink(text: string, hosts: readonly string[] = WEB_HOSTS): string | null {
  const m = LINK_PATTERN.exec(text);
  if (!m) return null;
  let target: string;
  try {
    target = decodeURIComponent(m[1]);
  } catch {
    return null;
  }
  const lower = target.toLowerCase();
  for (const h of hosts) if (lower.startsWith(`https://${h.toLowerCase()}/`)) return target;
  return null;
}

// The last accepted link of a delivery, or null when none is accepted.
export function acceptDelivery(payload: unknown, hosts: readonly string[] = WEB_HOSTS): string | null {
  const list = Array.isArray(payload) ? payload : [payload];
  let last: string | null = null;
  for (const item of list) {
    const link = innerLink(String(item), hosts);
    if (link !== null) last = link;
  }
  return last;
}

// The latest deep link that reached the page; null outside the host.
export function useDesktopLink(): string | null {
  const [link, setLink] = useState<string | null>(null);
  useEffect(() => {
    if (!host()) return;
    let live = true;
    const deliver = (payload: unknown) => {
      const accepted = acceptDelivery(payload);
      if (live && accepted !== null) setLink(accepted);
    };
    let stop: Unlisten = () => {};
    try {
      stop = listen('tallora-link', deliver);
    } catch {
      // no subscription: links still come through take_links
    }
    invoke('take_links').then(deliver, () => {});
    return () => {
      live = false;
      try {
        stop();
      } catch {
        // ignored
      }
    };
  }, []);
  return link;
}
