// Starts the real tallora-server for tests, in a fresh data folder on loopback
// (or several servers over one throw-away PostgreSQL database).
import { spawn, spawnSync, ChildProcess } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import WebSocket from 'ws';
import { deleteApp, initializeApp, memoryStore, CloudApp } from './app';

export const serverBin =
  process.env.TALLORA_SERVER_BIN ||
  (process.env.TALLORA_BUILD_DIR
    ? join(process.env.TALLORA_BUILD_DIR, 'server/tallora-server')
    : resolve(__dirname, '../../../build/server/tallora-server'));
export const TEST_ORIGIN = 'http://127.0.0.1:5173';

export interface TestServer {
  url: string;
  port: number;
  data: string;
  proc: ChildProcess;
  stop(): Promise<void>;
  restart(): Promise<void>;
  outbox(to: string): Promise<{ to: string; purpose: string; link: string; body: string }[]>;
  lastLink(to: string): Promise<string>;
  admin(args: string[], input?: string): { status: number | null; stdout: string; stderr: string };
  dispose(): Promise<void>;
}

function launch(data: string, port: number, store = ['--data', data]): Promise<{ proc: ChildProcess; port: number }> {
  return new Promise((ok, fail) => {
    const proc = spawn(serverBin, [...store, '--port', String(port), '--dev-outbox', '--allow-origin', TEST_ORIGIN], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    let err = '';
    proc.stderr!.on('data', (d) => (err += d));
    proc.stdout!.on('data', (d) => {
      out += d;
      const line = out.split('\n');
      if (line.length > 1) ok({ proc, port: Number(line[0]) });
    });
    proc.on('exit', (code) => fail(new Error(`server ended (${code}): ${err}`)));
  });
}

export async function startServer(store?: string[], cleanup?: () => void): Promise<TestServer> {
  const data = mkdtempSync(join(tmpdir(), 'tallora-server-'));
  let { proc, port } = await launch(data, 0, store);
  const s: TestServer = {
    url: `http://127.0.0.1:${port}`,
    port,
    data,
    proc,
    async stop() {
      if (s.proc.exitCode !== null) return;
      const done = new Promise((r) => s.proc.once('exit', r));
      s.proc.kill('SIGTERM');
      await done;
    },
    async restart() {
      await s.stop();
      for (let i = 0; ; i++) {
        try {
          ({ proc } = await launch(data, s.port, store));
          s.proc = proc;
          return;
        } catch (e) {
          if (i > 20) throw e;
          await new Promise((r) => setTimeout(r, 100));
        }
      }
    },
    async outbox(to) {
      const r = await fetch(`${s.url}/v1/dev/outbox?to=${encodeURIComponent(to)}`);
      return (await r.json()).messages;
    },
    async lastLink(to) {
      const m = await s.outbox(to);
      if (!m.length) throw new Error(`no mail to ${to}`);
      return m[0].link;
    },
    admin(args, input) {
      const r = spawnSync(serverBin, [...(store ?? ['--data', data]), 'admin', ...args], { input: input ?? '', encoding: 'utf8' });
      return { status: r.status, stdout: r.stdout, stderr: r.stderr };
    },
    async dispose() {
      await s.stop();
      rmSync(data, { recursive: true, force: true });
      cleanup?.();
    },
  };
  return s;
}

const clusterScript = resolve(__dirname, '../../../server/tests/pg-cluster.sh');

/**
 * One server on SQLite, or with TALLORA_TEST_SERVER_INSTANCES=N that many
 * servers over one PostgreSQL database of a throw-away cluster started here
 * (and stopped when the last of them is disposed of).
 */
export async function startServers(): Promise<TestServer[]> {
  const count = Number(process.env.TALLORA_TEST_SERVER_INSTANCES || 1);
  if (count <= 1) return [await startServer()];
  const state = mkdtempSync(join(tmpdir(), 'tallora-pg-state-'));
  const started = spawnSync('bash', [clusterScript, 'start', state], { encoding: 'utf8' });
  if (started.status !== 0) throw new Error(`cannot start a PostgreSQL cluster: ${started.stderr}`);
  const url = readFileSync(join(state, 'url'), 'utf8').trim();
  const store = ['--postgres', url, '--signing-key', join(state, 'signing.key')];
  let left = count;
  const stopCluster = () => {
    if (--left > 0) return;
    spawnSync('bash', [clusterScript, 'stop', state]);
    rmSync(state, { recursive: true, force: true });
  };
  const out: TestServer[] = [];
  try {
    for (let i = 0; i < count; i++) out.push(await startServer(store, stopCluster));
  } catch (e) {
    for (const s of out) await s.stop();
    spawnSync('bash', [clusterScript, 'stop', state]);
    rmSync(state, { recursive: true, force: true });
    throw e;
  }
  return out;
}

let n = 0;
/** A fresh client app with its own session store, like a separate device. */
export function device(server: TestServer): CloudApp {
  return initializeApp({ serverUrl: server.url, projectId: 'test', WebSocket, storage: memoryStore() }, `device-${++n}`);
}

export { deleteApp };

export async function eventually<T>(fn: () => T | Promise<T>, ms = 5000): Promise<NonNullable<T>> {
  const start = Date.now();
  let last: unknown;
  while (Date.now() - start < ms) {
    try {
      const v = await fn();
      if (v) return v as NonNullable<T>;
    } catch (e) {
      last = e;
    }
    await new Promise((r) => setTimeout(r, 25));
  }
  throw last ?? new Error('condition not met in time');
}
