// Figures for one 20 MB document in the file bytes store. Run with
//   npx vitest bench --run bench/files.bench.ts
// It prints the time to hash, store (with the read-back confirmation), read
// from memory, read from the database in a later page run, and check a file.
// The database here is fake-indexeddb in Node, so the database figures show
// this code's overhead, not WebKit's disk speed.
import { IDBFactory } from 'fake-indexeddb';
import { bench, describe } from 'vitest';
import { FileBytesStore } from '../lib/files/bytes';
import { sha256Hex } from '../lib/files/identity';

const SIZE = 20 * 1024 * 1024;
const doc = new Uint8Array(SIZE);
for (let i = 0; i < SIZE; i++) doc[i] = (i * 2654435761) >>> 24;
doc.set(new TextEncoder().encode('%PDF-1.7\n'), 0);

async function measure(label: string, fn: () => unknown, runs: number, movesBytes = true): Promise<void> {
  await fn();
  const times: number[] = [];
  for (let i = 0; i < runs; i++) {
    const t0 = performance.now();
    await fn();
    times.push(performance.now() - t0);
  }
  times.sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / runs;
  const median = times[Math.floor(runs / 2)];
  const rate = movesBytes ? ` (${(SIZE / 1024 / 1024 / (median / 1000)).toFixed(0)} MiB/s)` : '';
  console.log(`${label}: mean ${mean.toFixed(2)} ms, median ${median.toFixed(2)} ms${rate}`);
}

const factory = new IDBFactory();
const hash = await sha256Hex(doc);
let n = 0;
const writer = new FileBytesStore({ factory });

console.log(`document: ${(SIZE / 1024 / 1024).toFixed(0)} MiB`);
await measure('SHA-256 of the bytes', () => sha256Hex(doc), 10);
await measure('store (put, count, confirm)', async () => {
  if (!(await writer.writeLocal(hash + (n++ % 3), 'pdf', doc))) throw new Error('not stored');
}, 10);
await measure('read back from memory', async () => {
  if ((await writer.readLocal(hash + '0', 'pdf'))?.length !== SIZE) throw new Error('not read');
}, 10, false);
await measure('read back from the database (later page run)', async () => {
  const later = new FileBytesStore({ factory });
  if ((await later.readLocal(hash + '0', 'pdf'))?.length !== SIZE) throw new Error('not read');
  await later.close();
}, 10);
const checker = new FileBytesStore({ factory });
await checker.hasLocal(hash + '0', 'pdf');
await measure('check (count within 30 minutes of a positive check)', () => checker.hasLocal(hash + '0', 'pdf'), 20, false);
console.log(`memory held by the writer after ${n} writes of 3 files: ${(writer.memoryBytes() / 1024 / 1024).toFixed(0)} MiB`);

describe('file bytes store with a 20 MB document', () => {
  bench('store and read back', async () => {
    const s = new FileBytesStore({ factory });
    await s.writeLocal(hash, 'pdf', doc);
    const later = new FileBytesStore({ factory });
    if ((await later.readLocal(hash, 'pdf'))?.length !== SIZE) throw new Error('not read');
    await later.close();
    await s.close();
  }, { iterations: 5, time: 0 });
});
