// @vitest-environment node
// Figures for syncing a 10,000-task document between two devices through the
// real server (build it first: cmake --build build --target tallora-server).
// Run with
//   npx vitest bench --run bench/sync.bench.ts
// It prints the time of cutting the state again after a change, of the first full push and load, of 100 changed records
// from one device's change to the other's state (live and as a delta load on
// reopening, beside a full load of the same, in rounds), and of cutting and hashing the whole state.
import { bench, describe } from 'vitest';
import { startServer } from '../lib/cloud/testServer';
import { initialState } from '../lib/store/initial';
import { docHash, hashOf } from '../lib/store/recordKeys';
import type { AppState } from '../lib/store/types';
import { toDocs } from '../lib/sync/docs';
import { SimDevice } from '../lib/sync/simDevice';
import { DELTA_SLACK_MS } from '../lib/sync/syncer';

function bigState(): AppState {
  const s = initialState();
  const iso = '2026-12-01T10:00:00.000Z';
  for (let l = 0; l < 300; l++) s.categories.push({ id: 'list' + l, name: 'List number ' + l, icon: 'list', order: -l, onHome: l < 10, usedAt: iso });
  for (let t = 0; t < 10_000; t++) {
    s.tasks.push({
      id: 'mhx' + t.toString(36).padStart(6, '0'),
      categoryId: 'list' + (t % 300),
      text: 'Call the supplier about order ' + t + ' and confirm the delivery date with the warehouse',
      important: t % 7 === 0,
      done: t % 5 === 0,
      createdAt: iso,
      order: -t,
    });
  }
  return s;
}

async function until(fn: () => boolean, ms = 120_000): Promise<void> {
  const start = Date.now();
  while (!fn()) {
    if (Date.now() - start > ms) throw new Error('timed out');
    await new Promise((r) => setTimeout(r, 2));
  }
}
const REOPENINGS = 5;
const median = (v: number[]) => {
  const s = [...v].sort((x, y) => x - y);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (t0: number) => `${(performance.now() - t0).toFixed(0)} ms`;
function edit100(s: AppState, mark: string): AppState {
  return { ...s, tasks: s.tasks.map((t, i) => (i % 100 === 0 ? { ...t, text: t.text + ' ' + mark } : t)) };
}
const has100 = (s: AppState, mark: string) => s.tasks.filter((t) => t.text.endsWith(' ' + mark)).length === 100;

describe('sync of 10,000 tasks', () => {
  bench(
    'two devices through the server',
    async () => {
      const server = await startServer();
      const email = 'bench@example.org';
      try {
        const state = bigState();
        let t0 = performance.now();
        const docs = toDocs(state).user;
        const firstCut = performance.now() - t0;
        console.log(`cut the state into ${docs.size} documents: ${ms(t0)}`);
        t0 = performance.now();
        for (const j of docs.values()) docHash(j);
        console.log(`hash every document (no cache): ${ms(t0)}`);
        for (const j of docs.values()) hashOf(j);
        t0 = performance.now();
        for (const j of docs.values()) hashOf(j);
        console.log(`hash every document (cached): ${ms(t0)}`);
        // A push cuts the state again after each change: unchanged records give their texts at once.
        const known = new Map([...docs].map(([k, j]) => [k, hashOf(j)]));
        const recuts: number[] = [];
        let differ = 0;
        for (let round = 0; round < 7; round++) {
          const again = edit100(state, 'again' + round);
          t0 = performance.now();
          differ = 0;
          for (const [k, j] of toDocs(again).user) if (hashOf(j) !== known.get(k)) differ++;
          recuts.push(performance.now() - t0);
        }
        const recut = median(recuts);
        console.log(
          `cut it again after ${differ} changed records and compare hashes (median of 7): ${recut.toFixed(1)} ms; ratio to the first cut: ${(recut / firstCut).toFixed(2)}`,
        );

        const a = new SimDevice(server, { state, pushDelay: 0 });
        await a.signIn(email);
        t0 = performance.now();
        a.open();
        await until(() => a.ready && a.idle() && a.pushes.length > 0);
        console.log(`first push of ${docs.size} documents: ${ms(t0)}`);

        const b = new SimDevice(server, { pushDelay: 0 });
        await b.signIn(email);
        t0 = performance.now();
        b.open();
        await until(() => b.ready && b.state.tasks.length === 10_000);
        console.log(`first full load of ${docs.size} documents on another device: ${ms(t0)}`);
        await until(() => b.idle());

        // Later writes come after the delta's slack, as on a device reopened the next day.
        await fetch(`${server.url}/v1/dev/clock?advanceMs=${DELTA_SLACK_MS + 1000}`, { method: 'POST' });
        t0 = performance.now();
        a.edit((s) => edit100(s, 'live'));
        await until(() => has100(b.state, 'live'));
        console.log(`100 changed records, from the change on one device to the other's state (live): ${ms(t0)}`);

        // Reopening, round after round: the device closes, the other changes 100 records after the
        // delta's slack, and the device reopens with its storage (a delta), beside the same state
        // loading the whole scope (the baseline). One round alone is too noisy to judge by.
        const deltas: number[] = [];
        const fulls: number[] = [];
        const kinds: string[] = [];
        // Until the device holds the round's changes: its time, and the kind of load it made.
        const opened = async (d: SimDevice, mark: string, into: number[]) => {
          await d.signIn(email);
          const start = performance.now();
          d.open();
          await until(() => d.ready && has100(d.state, mark));
          into.push(performance.now() - start);
          kinds.push(d.loads[0]);
          return d;
        };
        let dev = b;
        for (let round = 0; round < REOPENINGS; round++) {
          await new Promise((r) => setTimeout(r, 1000)); // bookmarks saved
          const { storage } = dev;
          const devState = dev.state;
          await dev.dispose();
          await fetch(`${server.url}/v1/dev/clock?advanceMs=${DELTA_SLACK_MS + 1000}`, { method: 'POST' });
          const mark = 'away' + round;
          const before = a.pushes.length;
          a.edit((s) => edit100(s, mark));
          await until(() => a.idle() && a.pushes.slice(before).some((p) => p.written.length === 100) && !!a.pushes.at(-1)?.written.length);
          const c = await opened(new SimDevice(server, { storage, state: devState, pushDelay: 0 }), mark, deltas);
          await (await opened(new SimDevice(server, { state: devState, pushDelay: 0 }), mark, fulls)).dispose();
          dev = c;
        }
        const ratios = deltas.map((d, i) => d / fulls[i]);
        const list = (v: number[]) => v.map((x) => x.toFixed(0)).join(', ');
        console.log(`100 changed records as a ${kinds[0]} load on reopening (of ${docs.size}), ${REOPENINGS} rounds: ${list(deltas)} ms; median ${median(deltas).toFixed(0)} ms`);
        console.log(`the same as a ${kinds[1]} load (of ${docs.size}): ${list(fulls)} ms; median ${median(fulls).toFixed(0)} ms`);
        console.log(
          `ratio delta / full, median of the rounds: ${median(ratios).toFixed(2)} (rounds ${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)})` +
            (kinds.every((k, i) => k === (i % 2 ? 'full' : 'delta')) ? '' : `; loads: ${kinds.join(' ')}`),
        );
        await a.dispose();
        await dev.dispose();
      } finally {
        await server.dispose();
      }
    },
    { iterations: 1, warmupIterations: 0, time: 0, warmupTime: 0 },
  );
});
