// An in-memory cloud folder with the host's rules (names, creations that must
// be new, moves that never replace, removal only from a trash folder), and a
// device record set the mirror can run against.
import { sha256Hex } from '../files/identity';
import type { FileCard, FilesState } from '../files/types';
import type { AppState, Category } from '../store/types';
import { emptyCfg, type CloudSyncCfg } from './cfg';
import { makeHooks, type MirrorWorld } from './hooks';
import { buildModel } from './model';
import { twinsToTrash } from './twins';
import { trashMany } from '../files/changes';
import { TRASH_NAMES, isReservedName } from './names';
import { syncPass, type CloudEntry, type FolderOps, type SyncPassReport } from './pass';

type Node = { dir: true } | { dir: false; bytes: Uint8Array };

function validPath(p: string): boolean {
  if (p === '') return true;
  const segs = p.split('/');
  return segs.every((s, i) => {
    if (!s || s === '.' || s === '..' || [...s].length > 255) return false;
    if (s.startsWith('.') && !(i === 0 && s === '.tallora')) return false;
    // eslint-disable-next-line no-control-regex
    if (/[\\/:"*<>?|\u0000-\u001f\u007f]/.test(s) || /[ .]$/.test(s)) return false;
    return !isReservedName(s);
  });
}

const parent = (p: string) => (p.includes('/') ? p.slice(0, p.lastIndexOf('/')) : '');
const under = (p: string, d: string) => p === d || p.startsWith(d + '/');

export class FakeFolder {
  readonly items = new Map<string, Node>();
  /** Paths written outside the rules would land here; every test expects it empty. */
  readonly refused: string[] = [];
  /** Operations that throw once their count reaches this (fault tests). */
  failAfter = Infinity;
  ops = 0;
  stopAt: ((op: string, path: string) => boolean) | null = null;

  private step(op: string, path: string): void {
    this.ops++;
    if (this.ops > this.failAfter) throw new Error('stopped');
    if (this.stopAt?.(op, path)) {
      this.dead = true;
      throw new Error('killed');
    }
    if (this.dead) throw new Error('killed');
  }
  /** Set once `stopAt` answered true: the program is gone, nothing more happens. */
  dead = false;

  private ensureDirs(p: string): void {
    const segs = p.split('/').filter(Boolean);
    for (let i = 1; i <= segs.length; i++) {
      const d = segs.slice(0, i).join('/');
      const n = this.items.get(d);
      if (n && !n.dir) throw new Error('exists');
      if (!n) this.items.set(d, { dir: true });
    }
  }

  put(path: string, bytes: Uint8Array | string): void {
    this.ensureDirs(parent(path));
    this.items.set(path, { dir: false, bytes: typeof bytes === 'string' ? new TextEncoder().encode(bytes) : bytes });
  }
  mkdirRaw(path: string): void {
    this.ensureDirs(path);
  }
  rename(from: string, to: string): void {
    const moved = [...this.items].filter(([p]) => under(p, from));
    for (const [p] of moved) this.items.delete(p);
    this.ensureDirs(parent(to));
    for (const [p, n] of moved) this.items.set(to + p.slice(from.length), n);
  }
  remove(path: string): void {
    for (const p of [...this.items.keys()]) if (under(p, path)) this.items.delete(p);
  }
  files(): string[] {
    return [...this.items].filter(([, n]) => !n.dir).map(([p]) => p).sort();
  }
  dirs(): string[] {
    return [...this.items].filter(([, n]) => n.dir).map(([p]) => p).sort();
  }
  bytes(path: string): Uint8Array | null {
    const n = this.items.get(path);
    return n && !n.dir ? n.bytes : null;
  }

  /** The folder operations of one device, whose bytes store is `store`. */
  opsFor(store: Map<string, Uint8Array>): FolderOps {
    return {
      tree: async () => {
        this.step('tree', '');
        const out: CloudEntry[] = [];
        // The host leaves out what its name rule refuses.
        for (const [p, n] of this.items) if (validPath(p)) out.push({ path: p, dir: n.dir, size: n.dir ? 0 : n.bytes.length });
        return out;
      },
      mkdir: async (p) => {
        this.step('mkdir', p);
        if (!validPath(p)) throw new Error('bad path');
        const n = this.items.get(p);
        if (n && !n.dir) throw new Error('exists');
        this.ensureDirs(p);
      },
      writeFile: async (p, hash, _kind, mustBeNew) => {
        const bytes = store.get(hash);
        if (!bytes) return 'missing';
        this.step('write', p);
        if (!validPath(p) || !p) {
          this.refused.push(p);
          return 'error';
        }
        const n = this.items.get(p);
        if (n && (n.dir || mustBeNew)) return 'error';
        this.put(p, bytes);
        return 'ok';
      },
      readFile: async (p) => {
        this.step('read', p);
        return this.bytes(p);
      },
      move: async (from, to) => {
        this.step('move', from + ' -> ' + to);
        if (!validPath(from) || !validPath(to)) throw new Error('bad path');
        if (!from || !to) throw new Error('root');
        if (from.startsWith('.tallora') !== to.startsWith('.tallora')) throw new Error('side');
        if (!this.items.has(from)) return;
        if (from === to) return;
        if (under(to, from)) throw new Error('into itself');
        if (this.items.has(to)) throw new Error('target exists');
        this.rename(from, to);
      },
      trashRemove: async (dir, name) => {
        this.step('trashRemove', dir + '/' + name);
        if (!Object.values(TRASH_NAMES).some((t) => t.toLowerCase() === dir.toLowerCase()) || name.startsWith('.') || name.includes('/')) throw new Error('not in trash');
        const n = this.items.get(dir + '/' + name);
        if (!n) return;
        if (n.dir) throw new Error('not a file');
        this.items.delete(dir + '/' + name);
      },
    };
  }
}

/** A PDF of its own content. */
export function pdf(text: string): Uint8Array {
  return new TextEncoder().encode('%PDF-1.4\n' + text + '\n%%EOF\n');
}

export const baseApp = (): AppState =>
  ({ version: 1, categories: [], folders: [], groups: [], cabinets: [], cores: [], tasks: [], entries: [], contactGroups: [], suppliers: [], journal: [], trash: [], settings: {} }) as unknown as AppState;

export function list(id: string, name: string, order = 0): Category {
  return { id, name, icon: 'list', onHome: false, order };
}

let seq = 0;

/** One installation: its organizer records, files, bytes and mirror memory. */
export class Device {
  app: AppState = baseApp();
  files: FilesState = { cards: {}, blobs: {} };
  bytes = new Map<string, Uint8Array>();
  cfg: CloudSyncCfg = emptyCfg();
  clock = Date.parse('2026-12-01T10:00:00Z');
  last: SyncPassReport | null = null;

  constructor(
    readonly folder: FakeFolder,
    readonly uid = 'me',
  ) {}

  world(): MirrorWorld {
    return {
      uid: this.uid,
      getApp: () => this.app,
      // A program that was killed changes nothing more.
      updateApp: (fn) => {
        if (!this.folder.dead) this.app = fn(this.app);
      },
      getFiles: () => this.files,
      setFiles: (fn) => {
        if (!this.folder.dead) this.files = fn(this.files);
      },
      writeLocal: async (hash, _kind, bytes) => {
        if (this.folder.dead) return false;
        this.bytes.set(hash, bytes);
        return true;
      },
      newId: () => 'l' + ++seq,
      now: () => this.clock,
    };
  }

  addList(id: string, name: string, inGroup?: string): void {
    this.app = { ...this.app, categories: [...this.app.categories, list(id, name, this.app.categories.length)] };
    if (inGroup) this.app = { ...this.app, groups: this.app.groups.map((g) => (g.id === inGroup ? { ...g, listIds: [...g.listIds, id] } : g)) };
  }

  async addDoc(id: string, text: string, title: string, listId?: string): Promise<string> {
    const bytes = pdf(text);
    const hash = await sha256Hex(bytes);
    this.bytes.set(hash, bytes);
    const card: FileCard = { id, files: [{ hash, kind: 'pdf', size: bytes.length, name: title + '.pdf' }], source: 'add', createdAt: new Date(this.clock).toISOString(), title };
    if (listId) card.place = { list: listId };
    this.files = { ...this.files, cards: { ...this.files.cards, [id]: card } };
    return hash;
  }

  live(): FileCard[] {
    return Object.values(this.files.cards).filter((c) => !c.deletedAt);
  }

  async pass(advance = 60_000): Promise<SyncPassReport> {
    this.clock += advance;
    // As the page does before each pass: further take-ins of one file at one place go to the trash.
    const drop = twinsToTrash(this.live(), this.app, this.cfg.mine);
    if (drop.length) this.files = trashMany(this.files, drop, this.clock);
    const alive = new Set(this.live().map((c) => c.id));
    for (const id of Object.keys(this.cfg.mine)) if (!alive.has(id)) delete this.cfg.mine[id];
    const model = buildModel(this.app, this.files, 'en', new Set(this.bytes.keys()));
    const { cfg, rep } = await syncPass({ ops: this.folder.opsFor(this.bytes), model, cfg: this.cfg, hooks: makeHooks(this.world()), now: this.clock });
    // The memory is saved after the pass; a killed program never saved it.
    if (!this.folder.dead) this.cfg = cfg;
    this.last = rep;
    return rep;
  }
}

/**
 * The account's card records passing between two installations: a card one
 * side lacks is copied over, and a card trashed on either side is trashed on
 * both (the trash is the newer write of the two here).
 */
export function syncCards(a: Device, b: Device): void {
  const merged: Record<string, FileCard> = { ...a.files.cards };
  for (const [id, c] of Object.entries(b.files.cards)) {
    const have = merged[id];
    if (!have || (c.deletedAt && !have.deletedAt)) merged[id] = c;
  }
  a.files = { ...a.files, cards: { ...merged } };
  b.files = { ...b.files, cards: { ...merged } };
}

/** The host's cloud commands over a FakeFolder; `roots` answers cloud_root by its "ask" flag. */
export function fakeHostCalls(folder: FakeFolder, roots: { auto?: string | null; ask?: string | null } = { ask: '/home/me/Docs/Tallora' }) {
  const calls: { cmd: string; args?: Record<string, unknown> }[] = [];
  let root: string | null = null;
  const ops = folder.opsFor(new Map());
  const b64 = (b: Uint8Array) => btoa(String.fromCharCode(...b));
  const host = {
    calls,
    readBytes: async (_hash: string, _kind: string): Promise<Uint8Array | null> => null,
    async invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T | null> {
      calls.push({ cmd, args });
      const p = String(args.path ?? '');
      const answer = async (): Promise<unknown> => {
        if (cmd === 'cloud_root') {
          const got = args.ask ? roots.ask : roots.auto;
          if (!got) return null;
          root = got;
          return { kind: 'picked', path: got };
        }
        if (!root) return cmd === 'cloud_write_text' ? false : null;
        switch (cmd) {
          case 'cloud_tree':
            return ops.tree();
          case 'cloud_mkdir':
            return ops.mkdir(p);
          case 'cloud_read': {
            const b = folder.bytes(p);
            return b ? b64(b) : null;
          }
          case 'cloud_read_text': {
            const b = folder.bytes(p);
            return p.startsWith('.tallora/') && b ? new TextDecoder().decode(b) : null;
          }
          case 'cloud_write_text':
            if (!p.startsWith('.tallora/')) return false;
            folder.put(p, String(args.text));
            return true;
          case 'cloud_move':
            return ops.move(String(args.from), String(args.to));
          case 'cloud_trash_remove':
            return ops.trashRemove(String(args.dir), String(args.name));
        }
        throw new Error('unknown command ' + cmd);
      };
      return (await answer()) as T | null;
    },
    async invokeRaw<T>(cmd: string, body: Uint8Array, headers: Record<string, string>): Promise<T | null> {
      calls.push({ cmd, args: headers });
      if (!root) return 'error' as T;
      const path = decodeURIComponent(headers['x-path']);
      if (folder.items.has(path) && headers['x-new'] === '1') return 'error' as T;
      folder.put(path, body);
      return 'ok' as T;
    },
  };
  return host;
}
