// The chosen folder through the host's cloud commands. Paths the pass sees
// are in Unicode NFC per segment; names that become equal that way get a
// " (2)" of their own, and every call translates back to the names on disk.
import { invoke, invokeRaw } from '../bridge';
import { readLocal } from '../files/bytes';
import { SIDE_DIR, variant } from './names';
import type { CloudEntry, FolderOps, WriteAnswer } from './pass';

export interface HostCalls {
  invoke<T>(cmd: string, args?: Record<string, unknown>): Promise<T | null>;
  invokeRaw<T>(cmd: string, body: Uint8Array, headers: Record<string, string>): Promise<T | null>;
  readBytes(hash: string, kind: string): Promise<Uint8Array | null>;
}

export const pageHost: HostCalls = {
  invoke: (cmd, args) => invoke(cmd, args),
  invokeRaw: (cmd, body, headers) => invokeRaw(cmd, body, headers),
  readBytes: (hash, kind) => readLocal(hash, kind),
};

function fromBase64(text: string): Uint8Array {
  const bin = atob(text);
  const out = new Uint8Array(bin.length);
  for (let i = 0; i < bin.length; i++) out[i] = bin.charCodeAt(i);
  return out;
}

/** NFC path -> the path as the folder holds it, learnt from the last listing. */
export class NfcNames {
  private readonly raw = new Map<string, string>();

  /** Normalises a listing, giving clashing names numbered variants. */
  load(entries: CloudEntry[]): CloudEntry[] {
    this.raw.clear();
    const rawToNfc = new Map<string, string>([['', '']]);
    const used = new Set<string>();
    const out: CloudEntry[] = [];
    const sorted = [...entries].sort((a, b) => a.path.split('/').length - b.path.split('/').length);
    for (const e of sorted) {
      const i = e.path.lastIndexOf('/');
      const rawParent = i < 0 ? '' : e.path.slice(0, i);
      const parent = rawToNfc.get(rawParent);
      if (parent === undefined) continue;
      const base = e.path.slice(i + 1).normalize('NFC');
      let name = base;
      for (let n = 2; used.has((parent ? parent + '/' : '') + name); n++) name = variant(base, n, !e.dir);
      const path = (parent ? parent + '/' : '') + name;
      used.add(path);
      rawToNfc.set(e.path, path);
      this.raw.set(path, e.path);
      out.push({ ...e, path });
    }
    return out;
  }

  /** The path on disk of a path the pass uses; unknown tails pass unchanged. */
  rawPath(path: string): string {
    if (!path) return path;
    const segs = path.split('/');
    for (let n = segs.length; n > 0; n--) {
      const head = segs.slice(0, n).join('/');
      const r = this.raw.get(head);
      if (r !== undefined) return [r, ...segs.slice(n)].join('/');
    }
    return path;
  }

  /** Records a move made with the raw paths `rawFrom` -> `rawTo`. */
  moved(from: string, to: string, rawFrom: string, rawTo: string): void {
    for (const [k, v] of [...this.raw]) {
      if (k !== from && !k.startsWith(from + '/')) continue;
      this.raw.delete(k);
      this.raw.set(to + k.slice(from.length), rawTo + v.slice(rawFrom.length));
    }
    this.raw.set(to, rawTo);
  }
}

export interface HostFolder extends FolderOps {
  readText(path: string): Promise<string | null>;
  writeText(path: string, text: string): Promise<boolean>;
  list(prefix: string): Promise<string[] | null>;
}

/** The folder operations; `alive` false makes every call fail (an older generation). */
export function hostFolder(calls: HostCalls = pageHost, alive: () => boolean = () => true): HostFolder {
  const names = new NfcNames();
  const live = () => {
    if (!alive()) throw new Error('stale');
  };
  const sideOk = (p: string) => p.startsWith(SIDE_DIR + '/');
  return {
    async tree() {
      live();
      const list = await calls.invoke<CloudEntry[]>('cloud_tree', {}).catch(() => null);
      live();
      return Array.isArray(list) ? names.load(list) : null;
    },
    async mkdir(path) {
      live();
      await calls.invoke('cloud_mkdir', { path: names.rawPath(path) });
    },
    async writeFile(path, hash, kind, mustBeNew): Promise<WriteAnswer> {
      live();
      const bytes = await calls.readBytes(hash, kind);
      if (!bytes) return 'missing';
      live();
      const headers: Record<string, string> = { 'x-path': encodeURIComponent(names.rawPath(path)) };
      if (mustBeNew) headers['x-new'] = '1';
      const ans = await calls.invokeRaw<string>('cloud_write', bytes, headers).catch(() => 'error');
      return ans === 'full' || ans === 'error' ? ans : 'ok';
    },
    async readFile(path) {
      live();
      const text = await calls.invoke<string>('cloud_read', { path: names.rawPath(path) }).catch(() => null);
      return typeof text === 'string' ? fromBase64(text) : null;
    },
    async move(from, to) {
      live();
      const rawFrom = names.rawPath(from);
      const rawTo = names.rawPath(to);
      await calls.invoke('cloud_move', { from: rawFrom, to: rawTo });
      names.moved(from, to, rawFrom, rawTo);
    },
    async trashRemove(dir, name) {
      live();
      if (dir.includes('/') || name.includes('/')) throw new Error('not in trash');
      await calls.invoke('cloud_trash_remove', { dir: names.rawPath(dir), name });
    },
    async readText(path) {
      live();
      if (!sideOk(path)) return null;
      const t = await calls.invoke<string>('cloud_read_text', { path }).catch(() => null);
      return typeof t === 'string' ? t : null;
    },
    async writeText(path, text) {
      live();
      if (!sideOk(path)) return false;
      return (await calls.invoke<boolean>('cloud_write_text', { path, text }).catch(() => false)) === true;
    },
    async list(prefix) {
      live();
      const list = await calls.invoke<CloudEntry[]>('cloud_tree', {}).catch(() => null);
      if (!Array.isArray(list)) return null;
      return list.filter((e) => !e.dir && e.path.startsWith(prefix)).map((e) => e.path);
    },
  };
}
