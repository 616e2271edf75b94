// Where the interface finds its cloud back end: the address the desktop host
// serves from its settings (the one its content policy allows), else the
// built-in settings.
import settings from '../../config/settings.json';

const BUILT_IN_SERVER = `http://${settings.cloudServer.host}:${settings.cloudServer.port}`;

/** The host's address when it is a plain http(s) origin, else the built-in one. */
export function pickCloudServer(fromHost: unknown, builtIn: string = BUILT_IN_SERVER): string {
  if (typeof fromHost !== 'string') return builtIn;
  try {
    const u = new URL(fromHost);
    if ((u.protocol === 'http:' || u.protocol === 'https:') && u.pathname === '/' && !u.search && !u.hash) return u.origin;
  } catch {
    // not an address
  }
  return builtIn;
}

const hostObject = typeof window !== 'undefined' ? (window as { __TALLORA__?: { cloudServer?: unknown } }).__TALLORA__ : undefined;

export const CLOUD_SERVER_URL = pickCloudServer(hostObject?.cloudServer);
// Sign-in and invitation links are opened under the web site's address.
export const SITE_HOST = settings.webHosts[0];
