// The app handle and the transport shared by auth, documents, storage and
// functions. The names mirror the modular cloud SDK calls the interface uses.

export interface KeyValueStore {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

export interface CloudOptions {
  serverUrl: string; // e.g. "http://127.0.0.1:8790"
  projectId?: string;
  siteHost?: string;
  /** WebSocket constructor; the page's own by default. */
  WebSocket?: any;
  /** Where the session is kept; localStorage by default. */
  storage?: KeyValueStore;
  fetch?: typeof fetch;
}

export interface CloudApp {
  name: string;
  options: CloudOptions;
  /** @internal */ _services: Map<string, unknown>;
}

const apps = new Map<string, CloudApp>();

export function initializeApp(options: CloudOptions, name = '[DEFAULT]'): CloudApp {
  const existing = apps.get(name);
  if (existing) return existing;
  const app: CloudApp = { name, options: { ...options, serverUrl: options.serverUrl.replace(/\/+$/, '') }, _services: new Map() };
  apps.set(name, app);
  return app;
}

export function getApp(name = '[DEFAULT]'): CloudApp {
  const app = apps.get(name);
  if (!app) throw new CloudError('app/no-app', `No app named ${name}`);
  return app;
}

/** Forgets an app and closes its connections (tests start several). */
export async function deleteApp(app: CloudApp): Promise<void> {
  for (const s of app._services.values()) (s as { _close?: () => void })._close?.();
  app._services.clear();
  apps.delete(app.name);
}

export class CloudError extends Error {
  code: string;
  customData?: unknown;
  constructor(code: string, message?: string) {
    super(message || code);
    this.code = code;
    this.name = 'CloudError';
  }
}

export function service<T>(app: CloudApp, key: string, make: () => T): T {
  let s = app._services.get(key) as T | undefined;
  if (!s) {
    s = make();
    app._services.set(key, s);
  }
  return s;
}

export function memoryStore(): KeyValueStore {
  const m = new Map<string, string>();
  return {
    getItem: (k) => (m.has(k) ? m.get(k)! : null),
    setItem: (k, v) => void m.set(k, v),
    removeItem: (k) => void m.delete(k),
  };
}

export function kvStore(app: CloudApp): KeyValueStore {
  if (app.options.storage) return app.options.storage;
  const ls = (globalThis as { localStorage?: KeyValueStore }).localStorage;
  return ls ?? service(app, 'memoryStore', memoryStore);
}

export class NetworkError extends Error {}

export interface CallResult {
  status: number;
  body: any;
}

/** One HTTP call; throws NetworkError when the server cannot be reached. */
export async function call(
  app: CloudApp,
  method: string,
  path: string,
  opts: { body?: unknown; token?: string | null; raw?: Uint8Array; headers?: Record<string, string>; signal?: AbortSignal; bytes?: boolean } = {},
): Promise<CallResult> {
  const f = app.options.fetch ?? fetch;
  const headers: Record<string, string> = { ...(opts.headers ?? {}) };
  if (opts.token) headers.Authorization = `Bearer ${opts.token}`;
  let body: BodyInit | undefined;
  if (opts.raw) body = opts.raw as unknown as BodyInit;
  else if (opts.body !== undefined) {
    headers['Content-Type'] = 'application/json';
    body = JSON.stringify(opts.body);
  }
  let res: Response;
  try {
    res = await f(app.options.serverUrl + path, { method, headers, body, signal: opts.signal });
  } catch (e) {
    if ((e as { name?: string })?.name === 'AbortError') throw e;
    throw new NetworkError(String(e));
  }
  if (opts.bytes && res.ok) return { status: res.status, body: new Uint8Array(await res.arrayBuffer()) };
  const text = await res.text();
  let parsed: any = null;
  try {
    parsed = text ? JSON.parse(text) : null;
  } catch {
    parsed = null;
  }
  if (res.status >= 500 && res.status !== 500) throw new NetworkError(`server answered ${res.status}`);
  return { status: res.status, body: parsed };
}

export function errorOf(r: CallResult): { code: string; message: string } {
  const e = r.body?.error;
  return { code: typeof e?.code === 'string' ? e.code : 'unknown', message: typeof e?.message === 'string' ? e.message : '' };
}
