// Figures for the mirror pass over a real folder on disk: a first pass over
// 2,000 documents in 200 lists, and a pass with nothing changed, beside
// `rsync -n` comparing the same tree with a copy of it.
// Run: npx vitest bench --run lib/mirror/mirror.bench.ts
import { execFileSync } from 'node:child_process';
import { existsSync, lstatSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, unlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, bench, describe } from 'vitest';
import { sha256Hex } from '../files/identity';
import type { FileCard, FilesState } from '../files/types';
import { emptyCfg, type CloudSyncCfg } from './cfg';
import { makeHooks, type MirrorWorld } from './hooks';
import { buildModel } from './model';
import { syncPass, type CloudEntry, type FolderOps } from './pass';
import { baseApp, list } from './fakeFolder.test-util';
import type { AppState } from '../store/types';

const LISTS = 200;
const DOCS = 2000;

/** The host's folder commands, done directly on a directory. */
function diskFolder(root: string, store: Map<string, Uint8Array>): FolderOps {
  const abs = (p: string) => join(root, ...p.split('/'));
  return {
    async tree() {
      const out: CloudEntry[] = [];
      const walk = (dir: string, prefix: string) => {
        for (const name of readdirSync(dir)) {
          if (name.startsWith('.') && !(prefix === '' && name === '.tallora')) continue;
          const st = lstatSync(join(dir, name));
          const path = prefix ? prefix + '/' + name : name;
          if (st.isDirectory()) {
            out.push({ path, dir: true, size: 0, mtime: st.mtimeMs });
            walk(join(dir, name), path);
          } else if (st.isFile()) out.push({ path, dir: false, size: st.size, mtime: st.mtimeMs });
        }
      };
      walk(root, '');
      return out;
    },
    async mkdir(p) {
      mkdirSync(abs(p), { recursive: true });
    },
    async writeFile(p, hash, _kind, mustBeNew) {
      const bytes = store.get(hash);
      if (!bytes) return 'missing';
      mkdirSync(join(abs(p), '..'), { recursive: true });
      try {
        writeFileSync(abs(p), bytes, { flag: mustBeNew ? 'wx' : 'w' });
        return 'ok';
      } catch {
        return 'error';
      }
    },
    async readFile(p) {
      try {
        return new Uint8Array(readFileSync(abs(p)));
      } catch {
        return null;
      }
    },
    async move(from, to) {
      if (!existsSync(abs(from))) return;
      if (existsSync(abs(to))) throw new Error('target exists');
      mkdirSync(join(abs(to), '..'), { recursive: true });
      renameSync(abs(from), abs(to));
    },
    async trashRemove(dir, name) {
      unlinkSync(join(root, dir, name));
    },
  };
}

interface Run {
  root: string;
  app: AppState;
  files: FilesState;
  bytes: Map<string, Uint8Array>;
  cfg: CloudSyncCfg;
}

async function makeRun(): Promise<Run> {
  const root = mkdtempSync(join(tmpdir(), 'tallora-mirror-bench-'));
  const app = { ...baseApp(), categories: Array.from({ length: LISTS }, (_, i) => list('L' + i, 'List ' + i, i)) };
  const files: FilesState = { cards: {}, blobs: {} };
  const bytes = new Map<string, Uint8Array>();
  for (let i = 0; i < DOCS; i++) {
    const b = new TextEncoder().encode(`%PDF-1.4\n% document ${i}\n${'x'.repeat(2000)}\n%%EOF\n`);
    const hash = await sha256Hex(b);
    bytes.set(hash, b);
    const id = 'f_' + String(i).padStart(5, '0');
    const card: FileCard = { id, files: [{ hash, kind: 'pdf', size: b.length, name: `Doc ${i}.pdf` }], title: `Doc ${i}`, place: { list: 'L' + (i % LISTS) }, createdAt: '2026-12-01T10:00:00Z' };
    files.cards[id] = card;
  }
  return { root, app, files, bytes, cfg: emptyCfg() };
}

async function pass(r: Run): Promise<void> {
  const world: MirrorWorld = {
    uid: 'me',
    getApp: () => r.app,
    updateApp: (fn) => void (r.app = fn(r.app)),
    getFiles: () => r.files,
    setFiles: (fn) => void (r.files = fn(r.files)),
    writeLocal: async (h, _k, b) => {
      r.bytes.set(h, b);
      return true;
    },
    newId: () => 'n' + Math.random().toString(36).slice(2),
    now: () => Date.now(),
  };
  const model = buildModel(r.app, r.files, 'en', new Set(r.bytes.keys()));
  const { cfg, rep } = await syncPass({ ops: diskFolder(r.root, r.bytes), model, cfg: r.cfg, hooks: makeHooks(world), now: Date.now() });
  if (!rep.ok) throw new Error('pass failed: ' + rep.error);
  r.cfg = cfg;
}

const runs: Run[] = [];
let steady: Run | null = null;
let copy = '';

afterAll(() => {
  for (const r of runs) rmSync(r.root, { recursive: true, force: true });
  if (copy) rmSync(copy, { recursive: true, force: true });
});

describe('mirror pass, 2,000 documents in 200 lists', () => {
  bench(
    'first pass (writes every file)',
    async () => {
      const r = await makeRun();
      runs.push(r);
      await pass(r);
    },
    { iterations: 3, warmupIterations: 0, time: 0 },
  );

  bench(
    'pass with nothing changed',
    async () => {
      await pass(steady!);
    },
    {
      iterations: 10,
      warmupIterations: 1,
      time: 0,
      setup: async () => {
        if (steady) return;
        steady = await makeRun();
        runs.push(steady);
        await pass(steady);
      },
    },
  );

  bench(
    'rsync -n over the same tree',
    () => {
      execFileSync('rsync', ['-a', '-n', '--delete', steady!.root + '/', copy + '/']);
    },
    {
      iterations: 10,
      warmupIterations: 1,
      time: 0,
      setup: async () => {
        if (!steady) {
          steady = await makeRun();
          runs.push(steady);
          await pass(steady);
        }
        if (!copy) {
          copy = mkdtempSync(join(tmpdir(), 'tallora-mirror-copy-'));
          execFileSync('rsync', ['-a', steady.root + '/', copy + '/']);
        }
      },
    },
  );
});
