// One mirror pass: brings the chosen folder and the organizer's documents
// into agreement in both directions. It never deletes a user's file outright;
// files of deleted documents go into the folder's own trash folder first.
import { copyCfg, normCfg, type CloudSyncCfg, type MappedFile } from './cfg';
import { INSF_NODE, INSTANT_NODE, TRASH_NODE, type MirrorCopy, type MirrorFile, type MirrorModel, type MirrorNode } from './model';
import {
  NameTaker,
  SIDE_DIR,
  baseOf,
  depthOf,
  fileWant,
  foldName,
  isUnder,
  joinPath,
  nameFromFs,
  nameMatches,
  parentOf,
  safeSeg,
} from './names';

export interface CloudEntry {
  path: string;
  dir: boolean;
  size: number;
  mtime?: number;
  cloudOnly?: boolean;
}

export type WriteAnswer = 'ok' | 'full' | 'error' | 'missing';

/** The folder as the pass sees it. Failing operations throw. */
export interface FolderOps {
  tree(): Promise<CloudEntry[] | null>;
  mkdir(path: string): Promise<void>;
  writeFile(path: string, hash: string, kind: string, mustBeNew: boolean): Promise<WriteAnswer>;
  readFile(path: string): Promise<Uint8Array | null>;
  move(from: string, to: string): Promise<void>;
  trashRemove(dir: string, name: string): Promise<void>;
}

export type ImportAnswer = { card: string } | 'later' | 'refused';

export interface PassHooks {
  readOnly: boolean;
  maxBytes: number;
  importFile(path: string, bytes: Uint8Array, node: string): Promise<ImportAnswer>;
  hash(bytes: Uint8Array): Promise<string>;
  placeCopy(card: string, node: string, path: string): Promise<string | null>;
  createList(name: string, parent: string | null): Promise<string | null>;
  renameNode(node: string, name: string): void;
  placeFile(card: string, node: string): void;
  renameFile(card: string, name: string): void;
  setCloud(card: string, state: string, path?: string): void;
  saveLocal(hash: string, bytes: Uint8Array): Promise<void>;
}

export interface SyncPassReport {
  ok: boolean;
  held: boolean;
  error?: string;
  wrote: number;
  moved: number;
  imported: number;
  aliased: number;
  lists: number;
  restoredNames: number;
  recreated: number;
  goneNew: string[];
  goneExpired: { hash: string; card: string }[];
  full: string[];
  tooBig: number;
  pending: number;
  up: number;
  failed: number;
}

export const HOLD_MS = 3_600_000;
export const GONE_DAYS = 30;
export const CLOUD_TRASH_DAYS = 30;
const DAY_MS = 86_400_000;
const MAX_FAILED = 5;
const MAX_DEPTH = 50;

const newReport = (): SyncPassReport => ({
  ok: false, held: false, wrote: 0, moved: 0, imported: 0, aliased: 0, lists: 0, restoredNames: 0, recreated: 0,
  goneNew: [], goneExpired: [], full: [], tooBig: 0, pending: 0, up: 0, failed: 0,
});

class TooManyFailures extends Error {}

const isHierarchy = (id: string): boolean => /^(core|cab|grp|list):/.test(id);
const isSpecial = (id: string): boolean => id.startsWith('@');
const placeable = (n: MirrorNode | undefined): boolean => !!n && (n.kind === 'list' || n.kind === 'card' || n.kind === 'insf');

/** The folder's listing, kept current as the pass changes the folder. */
class Tree {
  readonly entries = new Map<string, CloudEntry>();
  private readonly kids = new Map<string, Set<string>>();

  constructor(list: CloudEntry[]) {
    for (const e of list) this.put(e);
  }
  put(e: CloudEntry): void {
    this.entries.set(e.path, e);
    const p = parentOf(e.path);
    if (!this.kids.has(p)) this.kids.set(p, new Set());
    this.kids.get(p)!.add(e.path);
  }
  drop(path: string): void {
    for (const k of [...(this.kids.get(path) ?? [])]) this.drop(k);
    this.kids.delete(path);
    this.entries.delete(path);
    this.kids.get(parentOf(path))?.delete(path);
  }
  isDir(path: string): boolean {
    return path === '' || this.entries.get(path)?.dir === true;
  }
  isFile(path: string): boolean {
    const e = this.entries.get(path);
    return !!e && !e.dir;
  }
  children(dir: string): CloudEntry[] {
    return [...(this.kids.get(dir) ?? [])].map((p) => this.entries.get(p)!).filter(Boolean);
  }
  names(dir: string): string[] {
    return this.children(dir).map((e) => baseOf(e.path));
  }
  move(from: string, to: string): void {
    const moved = [...this.entries.values()].filter((e) => isUnder(e.path, from));
    this.drop(from);
    for (const e of moved) this.put({ ...e, path: to + e.path.slice(from.length) });
  }
  /** A case-insensitive look-up of an existing path. */
  find(path: string): string | null {
    if (this.entries.has(path)) return path;
    const want = foldName(path);
    for (const p of this.entries.keys()) if (foldName(p) === want) return p;
    return null;
  }
}

export interface PassInput {
  ops: FolderOps;
  model: MirrorModel;
  cfg: CloudSyncCfg;
  hooks: PassHooks;
  now: number;
}

export async function syncPass({ ops, model, cfg: cfgIn, hooks, now }: PassInput): Promise<{ cfg: CloudSyncCfg; rep: SyncPassReport }> {
  const rep = newReport();
  let listing: CloudEntry[] | null;
  try {
    listing = await ops.tree();
  } catch {
    listing = null;
  }
  if (!listing) {
    rep.error = 'tree';
    return { cfg: normCfg(cfgIn), rep };
  }
  const cfg = copyCfg(normCfg(cfgIn));
  const tree = new Tree(listing);
  const nodes = new Map(model.nodes);
  const files: MirrorFile[] = [...model.files];
  const copies: MirrorCopy[] = [...model.copies];
  const byHash = new Map(files.map((f) => [f.hash, f]));

  const isSide = (p: string) => isUnder(p, SIDE_DIR);
  const trashDir = () => cfg.dirs[TRASH_NODE];
  const isTrash = (p: string) => !!trashDir() && tree.isDir(trashDir()) && isUnder(p, trashDir());
  const nodeAt = () => {
    const m = new Map<string, string>();
    for (const [n, p] of Object.entries(cfg.dirs)) m.set(p, n);
    return m;
  };
  const mappedPaths = () => {
    const s = new Set<string>();
    for (const f of Object.values(cfg.files)) s.add(f.path);
    for (const p of Object.keys(cfg.alias)) s.add(p);
    return s;
  };

  // --- 2. the hold rule: a folder that looks emptied, wiped or swapped is left alone for an hour.
  const outside = listing.filter((e) => !isSide(e.path));
  const liveMapped = Object.values(cfg.files).filter((f) => !f.trashPath).length;
  const hierMapped = Object.keys(cfg.dirs).filter(isHierarchy);
  const suspicious =
    (liveMapped >= 1 && outside.length === 0) ||
    (liveMapped >= 5 && !outside.some((e) => !e.dir)) ||
    (hierMapped.length >= 2 && hierMapped.every((n) => !nodes.has(n)));
  if (suspicious) {
    cfg.hold ??= now;
    if (now - cfg.hold < HOLD_MS) {
      rep.held = true;
      return { cfg, rep };
    }
  }
  delete cfg.hold;

  // --- 3. guarded folder operations.
  const guard = async <T>(fn: () => Promise<T>): Promise<T | undefined> => {
    try {
      return await fn();
    } catch {
      rep.failed++;
      if (rep.failed >= MAX_FAILED) throw new TooManyFailures();
      return undefined;
    }
  };
  const rewrite = (from: string, to: string) => {
    const re = (p: string) => (isUnder(p, from) ? to + p.slice(from.length) : p);
    const reKeys = <T>(m: Record<string, T>) => {
      for (const k of Object.keys(m)) {
        const n = re(k);
        if (n !== k) {
          m[n] = m[k];
          delete m[k];
        }
      }
    };
    for (const k of Object.keys(cfg.dirs)) cfg.dirs[k] = re(cfg.dirs[k]);
    for (const f of Object.values(cfg.files)) {
      f.path = re(f.path);
      if (f.trashPath) f.trashPath = re(f.trashPath);
    }
    for (const g of Object.values(cfg.gone)) g.path = re(g.path);
    reKeys(cfg.ignore);
    reKeys(cfg.flat);
    reKeys(cfg.alias);
  };
  const doMove = async (from: string, to: string): Promise<boolean> => {
    const ok = await guard(async () => {
      await ops.move(from, to);
      return true;
    });
    if (!ok) return false;
    tree.move(from, to);
    return true;
  };
  const doMkdir = async (path: string): Promise<boolean> => {
    const ok = await guard(async () => {
      await ops.mkdir(path);
      return true;
    });
    if (!ok) return false;
    tree.put({ path, dir: true, size: 0 });
    return true;
  };
  const readHash = async (path: string): Promise<{ bytes: Uint8Array; hash: string } | null> => {
    let bytes: Uint8Array | null = null;
    try {
      bytes = await ops.readFile(path);
    } catch {
      bytes = null;
    }
    if (!bytes) return null;
    return { bytes, hash: await hooks.hash(bytes) };
  };
  const namer = new NameTaker((dir) => tree.names(dir), now);
  const depth = (id: string): number => {
    let d = 0;
    for (let n = nodes.get(id); n?.parent && d < MAX_DEPTH; n = nodes.get(n.parent)) d++;
    return d;
  };
  const sibling = (a: MirrorNode, b: MirrorNode) => a.order - b.order || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);

  // The node a folder's files belong to (none when they are not considered).
  const nodeOfFolder = (dir: string): string | null => {
    const at = nodeAt();
    for (let p = dir; ; p = parentOf(p)) {
      const n = at.get(p);
      if (n !== undefined) return placeable(nodes.get(n)) ? n : INSF_NODE;
      if (p === '') return dir === '' ? INSF_NODE : null;
      if (!cfg.flat[p]) return null;
    }
  };

  try {
    // --- 4. clean-up.
    for (const p of Object.keys(cfg.left)) if (!tree.isDir(p)) delete cfg.left[p];
    for (const [n, p] of Object.entries(cfg.dirs)) {
      if (nodes.has(n)) continue;
      if (tree.isDir(p)) cfg.left[p] = 1;
      delete cfg.dirs[n];
    }

    // --- 5. vanished folders, shallowest first: follow a rename, undo it for fixed ones.
    const vanished = Object.entries(cfg.dirs)
      .filter(([, p]) => p && !tree.isDir(p) && tree.isDir(parentOf(p)))
      .sort((a, b) => depthOf(a[1]) - depthOf(b[1]));
    const vanishedUnder = new Map<string, number>();
    for (const [, p] of vanished) vanishedUnder.set(parentOf(p), (vanishedUnder.get(parentOf(p)) ?? 0) + 1);
    for (const [node, old] of vanished) {
      if (cfg.dirs[node] !== old || tree.isDir(old)) continue;
      const parent = parentOf(old);
      const at = nodeAt();
      const mapped = mappedPaths();
      const cands = tree
        .children(parent)
        .filter((e) => e.dir && !at.has(e.path) && !isSide(e.path) && !isTrash(e.path) && !cfg.flat[e.path] && !cfg.left[e.path]);
      const names = new Set(
        Object.values(cfg.files)
          .filter((f) => !f.trashPath && parentOf(f.path) === old)
          .map((f) => foldName(baseOf(f.path))),
      );
      let pick: string | null = null;
      if (names.size) {
        let best = 0;
        for (const c of cands) {
          const score = tree.children(c.path).filter((e) => !e.dir && names.has(foldName(baseOf(e.path))) && !mapped.has(e.path)).length;
          if (score > best) {
            best = score;
            pick = c.path;
          }
        }
      } else if (cands.length === 1 && tree.children(cands[0].path).length === 0 && vanishedUnder.get(parent) === 1) {
        pick = cands[0].path;
      }
      const n = nodes.get(node);
      const keep = isSpecial(node) || !!n?.fixed;
      if (pick) {
        if (keep) {
          if (await doMove(pick, old)) {
            cfg.left[pick] = 1;
            rep.restoredNames++;
          }
        } else {
          const nm = nameFromFs(baseOf(pick));
          if (n && !nameMatches(baseOf(pick), safeSeg(n.name))) {
            hooks.renameNode(node, nm);
            nodes.set(node, { ...n, name: nm });
          }
          rewrite(old, pick);
        }
      } else if (keep) {
        if (await doMkdir(old)) rep.recreated++;
      } else {
        delete cfg.dirs[node];
      }
    }

    // --- 6. unmapped nodes take existing folders of their name, parents first.
    const ordered = [...nodes.values()].sort((a, b) => depth(a.id) - depth(b.id) || sibling(a, b));
    for (const n of ordered) {
      if (cfg.dirs[n.id] !== undefined) continue;
      const parentPath = n.parent ? cfg.dirs[n.parent] : '';
      if (parentPath === undefined || !tree.isDir(parentPath)) continue;
      const at = nodeAt();
      const wants = new Set([n.name, ...(n.aliases ?? [])].map((x) => foldName(safeSeg(x))));
      const hit = tree.children(parentPath).find((e) => e.dir && !isSide(e.path) && !at.has(e.path) && wants.has(foldName(baseOf(e.path))));
      if (hit) {
        cfg.dirs[n.id] = hit.path;
        delete cfg.left[hit.path];
      }
    }

    // --- 7. new folders become lists (or belong to the list above them).
    if (!hooks.readOnly) {
      const dirs = [...tree.entries.values()].filter((e) => e.dir).sort((a, b) => depthOf(a.path) - depthOf(b.path));
      for (const d of dirs) {
        const at = nodeAt();
        if (at.has(d.path) || isSide(d.path) || isTrash(d.path) || cfg.flat[d.path]) continue;
        if (cfg.left[d.path]) {
          const mapped = mappedPaths();
          if (!tree.children(d.path).some((e) => !e.dir && !mapped.has(e.path))) continue;
          delete cfg.left[d.path];
        }
        const parent = parentOf(d.path);
        const pNode = at.get(parent);
        if (parent !== '' && pNode === undefined && !cfg.flat[parent]) continue;
        const pn = pNode !== undefined ? nodes.get(pNode) : undefined;
        if (cfg.flat[parent] || (pn && (placeable(pn) || pn.kind === 'trash'))) {
          cfg.flat[d.path] = 1;
          continue;
        }
        const inside = pn && (pn.kind === 'group' || pn.kind === 'core') && !pn.fixed ? pn.id : null;
        const name = nameFromFs(baseOf(d.path));
        const made = await hooks.createList(name, inside);
        if (!made) continue;
        nodes.set(made, { id: made, kind: 'list', parent: inside ?? INSTANT_NODE, name, order: -Infinity, fixed: false });
        cfg.dirs[made] = d.path;
        rep.lists++;
      }
    }

    // --- 8. mapped files that are no longer where they were.
    for (const [hash, f] of Object.entries(cfg.files)) {
      if (f.trashPath || tree.isFile(f.path)) continue;
      const mapped = mappedPaths();
      const free = [...tree.entries.values()].filter((e) => !e.dir && !mapped.has(e.path) && !isSide(e.path) && !isTrash(e.path));
      const sized = free.filter((e) => e.size === f.size || e.size < 0);
      let cands = sized.filter((e) => foldName(baseOf(e.path)) === foldName(baseOf(f.path)));
      if (!cands.length) cands = free.filter((e) => parentOf(e.path) === parentOf(f.path) && e.size === f.size);
      // Renamed and moved at once: the one file anywhere of exactly that size.
      if (!cands.length) cands = free.filter((e) => e.size === f.size && e.path.toLowerCase().endsWith('.pdf'));
      let found: string | null = null;
      let unread = false;
      if (cands.length === 1) {
        const c = cands[0];
        if (c.size < 0 || baseOf(c.path) !== baseOf(f.path)) {
          const got = await readHash(c.path);
          if (!got) unread = true;
          else if (got.hash === hash) found = c.path;
        } else found = c.path;
      }
      if (unread) continue;
      if (found) {
        const oldPath = f.path;
        f.path = found;
        rep.moved++;
        const doc = byHash.get(hash);
        const node = nodeOfFolder(parentOf(found));
        if (doc && node && placeable(nodes.get(node)) && node !== doc.node && parentOf(found) !== parentOf(oldPath)) {
          hooks.placeFile(doc.card, node);
          doc.node = node;
        }
        if (doc && baseOf(found) !== baseOf(oldPath) && !nameMatches(baseOf(found), fileWant(doc.name), true)) {
          const title = nameFromFs(baseOf(found).replace(/\.pdf$/i, ''));
          hooks.renameFile(doc.card, title);
          doc.name = title;
        }
        if (doc) hooks.setCloud(doc.card, 'up', found);
      } else {
        delete cfg.files[hash];
        if (byHash.has(hash)) {
          cfg.gone[hash] = { at: now, path: f.path, card: f.card, size: f.size };
          rep.goneNew.push(hash);
        }
      }
    }

    // --- 9. further copies of mapped files.
    const freed: string[] = [];
    const hasPlacements = copies.length > 0 && !(files.length === 0 && Object.keys(cfg.files).length > 0);
    for (const [path, a] of Object.entries(cfg.alias)) {
      if (!tree.isFile(path)) {
        delete cfg.alias[path];
        if (a.card) freed.push(a.card);
        continue;
      }
      if (cfg.files[a.hash]?.path === path) {
        delete cfg.alias[path];
        continue;
      }
      if (!hasPlacements) continue;
      const node = nodeOfFolder(parentOf(path));
      const here = copies.find((c) => c.hash === a.hash && c.node === node);
      if (here) {
        a.card = here.card;
        continue;
      }
      const mine = a.card ? copies.find((c) => c.card === a.card) : undefined;
      const dest = mine ? cfg.dirs[mine.node] : undefined;
      if (mine && dest !== undefined && tree.isDir(dest) && !tree.children(dest).some((e) => cfg.alias[e.path]?.hash === a.hash || cfg.files[a.hash]?.path === e.path)) {
        const name = namer.pick(dest, baseOf(path), true);
        const to = joinPath(dest, name);
        if (await doMove(path, to)) {
          delete cfg.alias[path];
          cfg.alias[to] = a;
          hooks.setCloud(a.card!, 'up', to);
        }
        continue;
      }
      const trash = await ensureTrash();
      if (trash === null) continue;
      const to = joinPath(trash, namer.pick(trash, baseOf(path), true));
      if (await doMove(path, to)) delete cfg.alias[path];
    }

    // --- 10. new or returning files.
    const pendingNames = new Set(files.filter((f) => !cfg.files[f.hash]).map((f) => foldName(fileWant(f.name)) + '|' + f.size));
    const byCloudPath = new Map(files.filter((f) => f.cloudPath).map((f) => [f.cloudPath!, f]));
    // The paths mapped before this step; each entry is visited once.
    const mapped = mappedPaths();
    const folderNode = new Map<string, string | null>();
    const nodeFor = (dir: string) => {
      if (!folderNode.has(dir)) folderNode.set(dir, nodeOfFolder(dir));
      return folderNode.get(dir)!;
    };
    for (const e of [...tree.entries.values()]) {
      if (e.dir || isSide(e.path) || isTrash(e.path) || !tree.isFile(e.path)) continue;
      if (mapped.has(e.path)) continue;
      const goneHit = Object.entries(cfg.gone).find(([, g]) => g.path === e.path && (g.size === e.size || e.size < 0));
      if (goneHit) {
        const [h, g] = goneHit;
        cfg.files[h] = { path: e.path, size: g.size, card: g.card };
        delete cfg.gone[h];
        rep.goneNew = rep.goneNew.filter((x) => x !== h);
        const doc = byHash.get(h);
        if (doc) hooks.setCloud(doc.card, 'up', e.path);
        continue;
      }
      const atCloud = byCloudPath.get(e.path);
      if (atCloud && !cfg.files[atCloud.hash]) {
        cfg.files[atCloud.hash] = { path: e.path, size: e.size < 0 ? atCloud.size : e.size, card: atCloud.card };
        continue;
      }
      const node = nodeFor(parentOf(e.path));
      if (node === null) continue;
      if (pendingNames.has(foldName(baseOf(e.path)) + '|' + e.size)) continue;
      if (cfg.ignore[e.path] === e.size) continue;
      if (hooks.readOnly) continue;
      if (!e.path.toLowerCase().endsWith('.pdf')) {
        cfg.ignore[e.path] = e.size;
        continue;
      }
      if (e.size > hooks.maxBytes) {
        cfg.ignore[e.path] = e.size;
        rep.tooBig++;
        continue;
      }
      const got = await readHash(e.path);
      if (!got) continue;
      const { bytes, hash } = got;
      const doc = byHash.get(hash);
      if (!doc) {
        if (cfg.files[hash] && !cfg.files[hash].trashPath) continue;
      } else {
        const m = cfg.files[hash];
        if (cfg.gone[hash]) {
          cfg.files[hash] = { path: e.path, size: bytes.length, card: doc.card };
          delete cfg.gone[hash];
          rep.goneNew = rep.goneNew.filter((x) => x !== hash);
          if (node !== doc.node && placeable(nodes.get(node))) {
            hooks.placeFile(doc.card, node);
            doc.node = node;
          }
          hooks.setCloud(doc.card, 'up', e.path);
          continue;
        }
        if (!m || m.trashPath) {
          const own = cfg.dirs[doc.node];
          if (own !== undefined && own !== parentOf(e.path)) {
            const now = mappedPaths();
            const rival = tree.children(own).some((x) => !x.dir && x.size === bytes.length && !now.has(x.path) && cfg.ignore[x.path] !== x.size);
            if (rival) continue;
          }
          cfg.files[hash] = { path: e.path, size: bytes.length, card: doc.card };
          hooks.setCloud(doc.card, 'up', e.path);
          continue;
        }
        // Mapped elsewhere: a further copy, bound to a placement at its node.
        let card: string | undefined = doc.card;
        if (node !== doc.node) {
          const here = copies.find((c) => c.hash === hash && c.node === node);
          card = here?.card;
          if (!card && freed.length) {
            card = freed.shift()!;
            hooks.placeFile(card, node);
          }
          if (!card) {
            const made = await hooks.placeCopy(doc.card, node, e.path);
            if (made) {
              card = made;
              cfg.mine[made] = 1;
              copies.push({ card: made, hash, node, createdAt: new Date(now).toISOString(), busy: false });
            }
          }
          if (!card) continue;
        }
        cfg.alias[e.path] = { hash, size: bytes.length, card };
        rep.aliased++;
        continue;
      }
      const ans = await hooks.importFile(e.path, bytes, node);
      if (ans === 'later') continue;
      if (ans === 'refused') {
        cfg.ignore[e.path] = e.size;
        continue;
      }
      cfg.mine[ans.card] = 1;
      if (cfg.files[hash]?.trashPath || !cfg.files[hash]) cfg.files[hash] = { path: e.path, size: bytes.length, card: ans.card };
      else cfg.alias[e.path] = { hash, size: bytes.length, card: ans.card };
      const f: MirrorFile = { hash, kind: 'pdf', card: ans.card, node, name: baseOf(e.path).replace(/\.pdf$/i, ''), size: bytes.length, local: true, cloudPath: e.path, cloudState: 'up' };
      files.push(f);
      byHash.set(hash, f);
      copies.push({ card: ans.card, hash, node, createdAt: new Date(now).toISOString(), busy: false });
      rep.imported++;
    }

    // --- 11. folders for the nodes that need them, from the top.
    const need = new Set<string>();
    const chain = (id: string) => {
      for (let n = nodes.get(id), d = 0; n && d < MAX_DEPTH; n = n.parent ? nodes.get(n.parent) : undefined, d++) need.add(n.id);
    };
    for (const f of files) if (!cfg.gone[f.hash]) chain(nodes.has(f.node) ? f.node : INSF_NODE);
    for (const n of nodes.values()) if (n.fixed && !isSpecial(n.id)) chain(n.id);
    for (const id of Object.keys(cfg.dirs)) if (id !== TRASH_NODE && nodes.has(id)) chain(id);
    if (Object.values(cfg.files).some((f) => f.trashPath) || [...model.trashed].some((h) => cfg.files[h])) need.add(TRASH_NODE);
    const kids = new Map<string | null, MirrorNode[]>();
    for (const id of need) {
      const n = nodes.get(id)!;
      const p = n.parent && need.has(n.parent) ? n.parent : null;
      if (!kids.has(p)) kids.set(p, []);
      kids.get(p)!.push(n);
    }
    const place = async (parent: string | null, parentPath: string) => {
      const list = (kids.get(parent) ?? []).sort((a, b) => {
        const am = cfg.dirs[a.id] !== undefined && parentOf(cfg.dirs[a.id]) === parentPath && tree.isDir(cfg.dirs[a.id]) ? 0 : 1;
        const bm = cfg.dirs[b.id] !== undefined && parentOf(cfg.dirs[b.id]) === parentPath && tree.isDir(cfg.dirs[b.id]) ? 0 : 1;
        return am - bm || sibling(a, b);
      });
      for (const n of list) {
        const cur = cfg.dirs[n.id];
        const has = cur !== undefined && tree.isDir(cur);
        const want = safeSeg(n.name);
        const name = namer.pick(parentPath, want, false, has && parentOf(cur) === parentPath ? baseOf(cur) : null);
        const path = joinPath(parentPath, name);
        let ok = true;
        if (has && cur !== path) {
          if (await doMove(cur, path)) {
            rewrite(cur, path);
            cfg.left[cur] = 1;
            rep.moved++;
          } else ok = false;
        } else if (!has) {
          const existing = tree.isDir(path) && !nodeAt().has(path);
          if (existing || (await doMkdir(path))) {
            cfg.dirs[n.id] = path;
            delete cfg.left[path];
          } else ok = false;
        }
        if (ok) await place(n.id, cfg.dirs[n.id]);
      }
    };
    await place(null, '');

    // --- 12. documents into their folders.
    for (const f of [...files].sort((a, b) => (a.card < b.card ? -1 : a.card > b.card ? 1 : 0))) {
      if (cfg.gone[f.hash]) continue;
      const target = cfg.dirs[nodes.has(f.node) ? f.node : INSF_NODE];
      let m: MappedFile | undefined = cfg.files[f.hash];
      if (target === undefined || !tree.isDir(target)) {
        if (!m) rep.pending++;
        continue;
      }
      const want = fileWant(f.name);
      if (m?.trashPath) {
        if (tree.isFile(m.trashPath)) {
          const to = joinPath(target, namer.pick(target, want, true));
          if (await doMove(m.trashPath, to)) {
            cfg.files[f.hash] = { path: to, size: m.size, card: f.card };
            hooks.setCloud(f.card, 'up', to);
            rep.up++;
          }
          continue;
        }
        delete cfg.files[f.hash];
        m = undefined;
      }
      if (m && tree.isFile(m.path)) {
        m.card = f.card;
        if (parentOf(m.path) !== target) {
          const alias = Object.entries(cfg.alias).find(([p, a]) => a.hash === f.hash && parentOf(p) === target);
          if (alias) {
            const [ap, a] = alias;
            delete cfg.alias[ap];
            cfg.alias[m.path] = { ...a, card: a.card };
            m.path = ap;
          } else {
            const to = joinPath(target, namer.pick(target, want, true));
            if (await doMove(m.path, to)) {
              m.path = to;
              rep.moved++;
            }
          }
        } else if (!nameMatches(baseOf(m.path), want, true) || namer.isTaken(target, baseOf(m.path))) {
          const to = joinPath(target, namer.pick(target, want, true));
          if (to !== m.path && (await doMove(m.path, to))) {
            m.path = to;
            rep.moved++;
          }
        } else namer.take(target, baseOf(m.path));
        if (!f.local) {
          const got = await readHash(m.path);
          if (got && got.hash === f.hash) await hooks.saveLocal(f.hash, got.bytes);
        }
        if (f.cloudState !== 'up' || f.cloudPath !== m.path) hooks.setCloud(f.card, 'up', m.path);
        rep.up++;
        continue;
      }
      if (m) {
        delete cfg.files[f.hash];
        m = undefined;
      }
      // An older version of the same card.
      const older = Object.entries(cfg.files).find(([h, x]) => x.card === f.card && h !== f.hash && !byHash.has(h) && !x.trashPath && tree.isFile(x.path));
      if (older) {
        const [oh, ox] = older;
        const size = tree.entries.get(ox.path)!.size;
        if (!f.local) {
          if (size === f.size && ox.size !== f.size) {
            const got = await readHash(ox.path);
            if (got && got.hash === f.hash) {
              delete cfg.files[oh];
              cfg.files[f.hash] = { path: ox.path, size: f.size, card: f.card };
              await hooks.saveLocal(f.hash, got.bytes);
              hooks.setCloud(f.card, 'up', ox.path);
              rep.up++;
              continue;
            }
          }
        } else if (size !== ox.size) delete cfg.files[oh];
      }
      // Adopt a file that is already there.
      const adopt = [joinPath(target, want), f.cloudPath, ...Object.keys(cfg.alias).filter((p) => cfg.alias[p].hash === f.hash && parentOf(p) === target)]
        .filter((p): p is string => !!p)
        .find((p) => {
          const e = tree.entries.get(p);
          return !!e && !e.dir && (e.size === f.size || e.size < 0) && !Object.values(cfg.files).some((x) => x.path === p);
        });
      if (adopt) {
        delete cfg.alias[adopt];
        cfg.files[f.hash] = { path: adopt, size: f.size, card: f.card };
        namer.take(parentOf(adopt), baseOf(adopt));
        hooks.setCloud(f.card, 'up', adopt);
        rep.up++;
        continue;
      }
      if (!f.local) {
        rep.pending++;
        continue;
      }
      const old = cfg.files[older?.[0] ?? ''];
      if (older && old && parentOf(old.path) === target && f.size <= hooks.maxBytes) {
        const ans = await guard(() => ops.writeFile(old.path, f.hash, f.kind, false));
        if (ans === 'ok') {
          delete cfg.files[older[0]];
          cfg.files[f.hash] = { path: old.path, size: f.size, card: f.card };
          tree.put({ path: old.path, dir: false, size: f.size });
          hooks.setCloud(f.card, 'up', old.path);
          rep.wrote++;
          rep.up++;
          continue;
        }
      }
      if (f.size > hooks.maxBytes) {
        rep.tooBig++;
        continue;
      }
      const path = joinPath(target, namer.pick(target, want, true));
      const ans = await guard(() => ops.writeFile(path, f.hash, f.kind, true));
      if (ans === 'ok') {
        cfg.files[f.hash] = { path, size: f.size, card: f.card };
        tree.put({ path, dir: false, size: f.size });
        hooks.setCloud(f.card, 'up', path);
        rep.wrote++;
        rep.up++;
      } else if (ans === 'full') {
        hooks.setCloud(f.card, 'full');
        rep.full.push(f.card);
      } else rep.pending++;
    }

    // --- 13. files of deleted documents.
    if (!(files.length === 0 && Object.keys(cfg.files).length > 0)) {
      const waiting = new Set(files.filter((f) => !cfg.files[f.hash]).map((f) => f.card));
      const liveCards = new Set(copies.map((c) => c.card));
      for (const [hash, m] of Object.entries(cfg.files)) {
        if (byHash.has(hash)) continue;
        if (model.trashed.has(hash)) m.binned = true;
        if (!m.trashPath) {
          if (!tree.isFile(m.path)) {
            delete cfg.files[hash];
            continue;
          }
          if (waiting.has(m.card)) continue;
          if (liveCards.has(m.card) && tree.entries.get(m.path)!.size !== m.size) {
            delete cfg.files[hash];
            continue;
          }
          const trash = await ensureTrash();
          if (trash === null) continue;
          const to = joinPath(trash, namer.pick(trash, baseOf(m.path), true));
          if (await doMove(m.path, to)) {
            m.path = to;
            m.trashPath = to;
            m.trashedAt = now;
          }
          continue;
        }
        const done = (!model.known.has(hash) && m.binned) || now - (m.trashedAt ?? now) >= CLOUD_TRASH_DAYS * DAY_MS;
        if (!done) continue;
        const trash = trashDir();
        const dir = parentOf(m.trashPath);
        const e = tree.entries.get(m.trashPath);
        if (!e) {
          delete cfg.files[hash];
          continue;
        }
        if (trash && dir === trash && !dir.includes('/') && !baseOf(m.trashPath).includes('/') && e.size === m.size) {
          const ok = await guard(async () => {
            await ops.trashRemove(dir, baseOf(m.trashPath!));
            return true;
          });
          if (ok) {
            tree.drop(m.trashPath);
            delete cfg.files[hash];
          }
        }
      }
    }

    // --- 14. gone records.
    for (const [hash, g] of Object.entries(cfg.gone)) {
      if (!byHash.has(hash)) delete cfg.gone[hash];
      else if (now - g.at >= GONE_DAYS * DAY_MS) {
        rep.goneExpired.push({ hash, card: g.card });
        delete cfg.gone[hash];
      }
    }
    rep.ok = true;
  } catch (e) {
    rep.ok = false;
    rep.error = e instanceof TooManyFailures ? 'failed' : String((e as Error)?.message ?? e);
  }
  // Placements the mirror made stay remembered only while they exist.
  const live = new Set(copies.map((c) => c.card));
  for (const id of Object.keys(cfg.mine)) if (!live.has(id)) delete cfg.mine[id];
  return { cfg, rep };

  async function ensureTrash(): Promise<string | null> {
    const have = cfg.dirs[TRASH_NODE];
    if (have !== undefined && tree.isDir(have)) return have;
    const n = nodes.get(TRASH_NODE);
    const name = namer.pick('', safeSeg(n?.name ?? 'Trash'), false);
    if (tree.isDir(name) && !nodeAt().has(name)) {
      cfg.dirs[TRASH_NODE] = name;
      return name;
    }
    if (!(await doMkdir(name))) return null;
    cfg.dirs[TRASH_NODE] = name;
    return name;
  }
}
