// Callable functions, always with the signed-in identity.
import { call, CloudApp, CloudError, errorOf, getApp, NetworkError, service } from './app';
import { getAuth } from './auth';

export class FunctionsError extends CloudError {
  details?: unknown;
  constructor(code: string, message?: string) {
    super(code, message);
    this.name = 'CloudError';
  }
}

export class Functions {
  constructor(readonly app: CloudApp, readonly region: string) {}
}

/** The region is kept for the caller's sake; this back end has one place. */
export function getFunctions(app: CloudApp = getApp(), region = 'default'): Functions {
  return service(app, `functions:${region}`, () => new Functions(app, region));
}

export function httpsCallable<Req = unknown, Res = unknown>(f: Functions, name: string, opts?: { timeout?: number }) {
  return async (data?: Req): Promise<{ data: Res }> => {
    const auth = getAuth(f.app);
    let token: string | null = null;
    if (auth.currentUser) {
      try {
        token = await auth._token();
      } catch (e) {
        throw new FunctionsError((e as CloudError).code === 'auth/network-request-failed' ? 'functions/unavailable' : 'functions/unauthenticated');
      }
    }
    const ctl = new AbortController();
    const timer = setTimeout(() => ctl.abort(), opts?.timeout ?? 70000);
    try {
      const r = await call(f.app, 'POST', `/v1/functions/${encodeURIComponent(name)}`, { body: { data: data ?? null }, token, signal: ctl.signal });
      if (r.status !== 200) {
        const e = errorOf(r);
        throw new FunctionsError(`functions/${e.code}`, e.message);
      }
      return { data: r.body.result as Res };
    } catch (e) {
      if (e instanceof FunctionsError) throw e;
      if ((e as { name?: string })?.name === 'AbortError') throw new FunctionsError('functions/deadline-exceeded', 'The call took too long.');
      if (e instanceof NetworkError) throw new FunctionsError('functions/unavailable', 'The server cannot be reached.');
      throw new FunctionsError('functions/internal', String(e));
    } finally {
      clearTimeout(timer);
    }
  };
}
