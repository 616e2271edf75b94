// Stored files: resumable upload in chunks with progress, size, download, delete.
import { call, CloudApp, CloudError, errorOf, getApp, NetworkError, service } from './app';
import { getAuth } from './auth';

export class StorageError extends CloudError {
  constructor(code: string, message?: string) {
    super(code, message);
    this.name = 'CloudError';
  }
}

export class CloudStorage {
  maxUploadRetryTime = 600000;
  maxOperationRetryTime = 120000;
  constructor(readonly app: CloudApp) {}
}

export function getStorage(app: CloudApp = getApp()): CloudStorage {
  return service(app, 'storage', () => new CloudStorage(app));
}
export function setMaxUploadRetryTime(s: CloudStorage, ms: number) {
  s.maxUploadRetryTime = ms;
}
export function setMaxOperationRetryTime(s: CloudStorage, ms: number) {
  s.maxOperationRetryTime = ms;
}

export interface StorageReference {
  storage: CloudStorage;
  fullPath: string;
  name: string;
  bucket: string;
}

export function ref(storage: CloudStorage, path: string): StorageReference {
  const clean = path.replace(/^\/+/, '');
  return { storage, fullPath: clean, name: clean.slice(clean.lastIndexOf('/') + 1), bucket: '' };
}

export interface FullMetadata {
  fullPath: string;
  name: string;
  size: number;
  contentType: string;
  updated: string;
  timeCreated: string;
  bucket: string;
}

function metaOf(body: any): FullMetadata {
  const at = new Date(body.updated ?? 0).toISOString();
  return { fullPath: body.fullPath, name: body.name, size: body.size, contentType: body.contentType, updated: at, timeCreated: at, bucket: '' };
}

function objectUrl(r: StorageReference) {
  return '/v1/storage/o/' + r.fullPath.split('/').map(encodeURIComponent).join('/');
}

function mapError(status: number, body: any): StorageError {
  const e = errorOf({ status, body });
  if (e.code.startsWith('storage/')) return new StorageError(e.code, e.message);
  if (status === 404) return new StorageError('storage/object-not-found', e.message);
  if (status === 401 || status === 403) return new StorageError('storage/unauthorized', e.message);
  return new StorageError('storage/unknown', e.message || `status ${status}`);
}

// Retries a call that failed to reach the server until the time is up.
async function withRetry<T>(limitMs: number, cancelled: () => boolean, fn: () => Promise<T>): Promise<T> {
  const start = Date.now();
  let wait = 200;
  for (;;) {
    if (cancelled()) throw new StorageError('storage/canceled', 'The upload was cancelled.');
    try {
      return await fn();
    } catch (e) {
      if (!(e instanceof NetworkError)) throw e;
      if (Date.now() - start + wait > limitMs) throw new StorageError('storage/retry-limit-exceeded', 'The server could not be reached in time.');
      await new Promise((r) => setTimeout(r, wait));
      wait = Math.min(wait * 2, 4000);
    }
  }
}

async function token(r: StorageReference): Promise<string> {
  const auth = getAuth(r.storage.app);
  if (!auth.currentUser) throw new StorageError('storage/unauthenticated', 'Nobody is signed in.');
  return auth._token();
}

export interface UploadTaskSnapshot {
  bytesTransferred: number;
  totalBytes: number;
  state: 'running' | 'paused' | 'success' | 'canceled' | 'error';
  ref: StorageReference;
  metadata: FullMetadata | null;
  task: UploadTask;
}

type Observer = { next?: (s: UploadTaskSnapshot) => void; error?: (e: StorageError) => void; complete?: () => void };

const CHUNK = 256 * 1024;

export class UploadTask implements PromiseLike<UploadTaskSnapshot> {
  snapshot: UploadTaskSnapshot;
  private observers: Observer[] = [];
  private cancelledFlag = false;
  private done: Promise<UploadTaskSnapshot>;
  private abort = new AbortController();

  constructor(private readonly r: StorageReference, private readonly bytes: Uint8Array, private readonly contentType: string) {
    this.snapshot = { bytesTransferred: 0, totalBytes: bytes.length, state: 'running', ref: r, metadata: null, task: this };
    this.done = this.run();
    this.done.catch(() => {});
  }

  private update(s: Partial<UploadTaskSnapshot>) {
    this.snapshot = { ...this.snapshot, ...s };
    for (const o of [...this.observers]) o.next?.(this.snapshot);
  }

  private async run(): Promise<UploadTaskSnapshot> {
    const total = this.bytes.length;
    const limit = this.r.storage.maxUploadRetryTime;
    try {
      let offset = 0;
      while (offset < total || total === 0) {
        const end = Math.min(total, offset + CHUNK);
        const chunk = this.bytes.subarray(offset, end);
        const res = await withRetry(limit, () => this.cancelledFlag, async () =>
          call(this.r.storage.app, 'PUT', objectUrl(this.r), {
            raw: chunk,
            token: await token(this.r),
            headers: { 'Content-Type': this.contentType, 'Content-Range': `bytes ${offset}-${end - 1}/${total}` },
            signal: this.abort.signal,
          }),
        ).catch((e) => {
          if (e?.name === 'AbortError') throw new StorageError('storage/canceled', 'The upload was cancelled.');
          throw e;
        });
        if (res.status === 409 && res.body?.error?.code === 'storage/offset-mismatch') {
          // The server holds a different amount: go on from there.
          const have = JSON.parse(res.body.error.message).received;
          offset = typeof have === 'number' ? have : 0;
          continue;
        }
        if (res.status !== 200) throw mapError(res.status, res.body);
        if (typeof res.body?.received === 'number') {
          offset = res.body.received;
          this.update({ bytesTransferred: offset });
          continue;
        }
        this.update({ bytesTransferred: total, state: 'success', metadata: metaOf(res.body) });
        for (const o of [...this.observers]) o.complete?.();
        return this.snapshot;
      }
      throw new StorageError('storage/invalid-argument', 'Nothing to upload.');
    } catch (e) {
      const err = e instanceof StorageError ? e : new StorageError('storage/unknown', String(e));
      this.snapshot = { ...this.snapshot, state: err.code === 'storage/canceled' ? 'canceled' : 'error' };
      for (const o of [...this.observers]) o.error?.(err);
      throw err;
    }
  }

  on(_event: 'state_changed', next?: Observer | ((s: UploadTaskSnapshot) => void) | null, error?: ((e: StorageError) => void) | null, complete?: (() => void) | null) {
    const o: Observer = typeof next === 'object' && next ? next : { next: next ?? undefined, error: error ?? undefined, complete: complete ?? undefined };
    this.observers.push(o);
    return () => {
      this.observers = this.observers.filter((x) => x !== o);
    };
  }

  cancel(): boolean {
    if (this.snapshot.state !== 'running') return false;
    this.cancelledFlag = true;
    this.abort.abort();
    return true;
  }
  pause() {
    return false;
  }
  resume() {
    return false;
  }
  then<A = UploadTaskSnapshot, B = never>(ok?: ((v: UploadTaskSnapshot) => A | PromiseLike<A>) | null, bad?: ((e: any) => B | PromiseLike<B>) | null) {
    return this.done.then(ok, bad);
  }
  catch<B = never>(bad?: ((e: any) => B | PromiseLike<B>) | null) {
    return this.done.catch(bad);
  }
}

function toBytes(data: Uint8Array | ArrayBuffer): Uint8Array {
  return data instanceof Uint8Array ? data : new Uint8Array(data);
}

export function uploadBytesResumable(r: StorageReference, data: Uint8Array | ArrayBuffer, metadata?: { contentType?: string }): UploadTask {
  return new UploadTask(r, toBytes(data), metadata?.contentType ?? 'application/octet-stream');
}

async function op<T>(r: StorageReference, fn: (t: string) => Promise<T>): Promise<T> {
  return withRetry(r.storage.maxOperationRetryTime, () => false, async () => fn(await token(r)));
}

export async function getMetadata(r: StorageReference): Promise<FullMetadata> {
  const res = await op(r, (t) => call(r.storage.app, 'GET', objectUrl(r), { token: t }));
  if (res.status !== 200) throw mapError(res.status, res.body);
  return metaOf(res.body);
}

export async function getBytes(r: StorageReference, maxDownloadSizeBytes?: number): Promise<ArrayBuffer> {
  const res = await op(r, (t) => call(r.storage.app, 'GET', objectUrl(r) + '?alt=media', { token: t, bytes: true }));
  if (res.status !== 200) throw mapError(res.status, res.body);
  const b = res.body as Uint8Array;
  const out = b.buffer.slice(b.byteOffset, b.byteOffset + b.byteLength) as ArrayBuffer;
  return maxDownloadSizeBytes !== undefined ? out.slice(0, maxDownloadSizeBytes) : out;
}

export async function deleteObject(r: StorageReference): Promise<void> {
  const res = await op(r, (t) => call(r.storage.app, 'DELETE', objectUrl(r), { token: t }));
  if (res.status !== 200) throw mapError(res.status, res.body);
}
