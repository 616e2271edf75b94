// The e2e build of the page, made once per test run however many browser
// tests ask for it: Vite refuses two builds of one project at a time.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const web = resolve(__dirname, '..');
export const E2E_DIST = join(web, 'dist-e2e');
const LOCK = join(web, 'dist-e2e.lock');
const STAMP = join(E2E_DIST, '.run');

function sleep(ms: number): void {
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);
}

export function buildE2ePage(): string {
  const run = process.env.TL_E2E_RUN ?? String(process.ppid);
  for (let waited = 0; ; waited += 200) {
    try {
      mkdirSync(LOCK);
      break;
    } catch {
      // A lock left by a killed run is stale after five minutes.
      if (waited > 300_000) rmSync(LOCK, { recursive: true, force: true });
      sleep(200);
    }
  }
  try {
    if (!existsSync(STAMP) || readFileSync(STAMP, 'utf8') !== run) {
      execFileSync(process.execPath, [join(web, 'node_modules/vite/bin/vite.js'), 'build', '--mode', 'e2e', '--outDir', E2E_DIST, '--logLevel', 'error'], {
        cwd: web,
        stdio: 'inherit',
      });
      writeFileSync(STAMP, run);
    }
  } finally {
    rmSync(LOCK, { recursive: true, force: true });
  }
  return E2E_DIST;
}
