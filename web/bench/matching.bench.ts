// Figures for proposing matches between 5,000 documents and 20,000 bank and card lines. Run with
//   npx vitest bench --run bench/matching.bench.ts
// Amounts repeat often (subscriptions, round sums) so many pairs pass the amount test and reach
// the date and name scoring, which is the costly part.
import { bench, describe } from 'vitest';
import { proposeMatches, type MatchDoc, type MatchTx, type MatchView } from '../lib/acct/matching';

const NAMES = ['Acme Widgets Ltd', 'Corner Cafe', 'Thames Water', 'Octopus Energy', 'Book Shop', 'Cloud Host Inc', 'City Garage', 'Print Works'];
let seed = 7;
const rnd = () => ((seed = (seed * 1103515245 + 12345) & 0x7fffffff) / 0x7fffffff);
const day = (n: number) => new Date(Date.UTC(2025, 0, 1) + n * 86400000).toISOString().slice(0, 10);

function build(): MatchView {
  const docs: Record<string, MatchDoc> = {};
  const tx: Record<string, MatchTx> = {};
  for (let i = 0; i < 5000; i++) {
    const name = NAMES[i % NAMES.length];
    const total = Math.round(rnd() * 400) * 5 + (i % 3 === 0 ? 0.99 : 0);
    docs['d' + i] = { fileId: 'd' + i, coreId: 'c1', kind: i % 10 === 0 ? 'receipt' : 'invoice', dir: i % 4 === 0 ? 'inc' : 'exp', issuer: name, issuedAt: day(Math.floor(rnd() * 330)), currency: 'GBP', total };
  }
  for (let i = 0; i < 20000; i++) {
    const src = docs['d' + (i % 5000)];
    const paid = i < 5000;
    const amount = paid ? (src.dir === 'inc' ? 1 : -1) * src.total! : -(Math.round(rnd() * 400) * 5);
    tx['t' + i] = { id: 't' + i, coreId: 'c1', src: i % 3 === 0 ? 'card' : 'bank', acctRef: i % 2 ? 'A1' : 'K9', at: day(Math.floor(rnd() * 360)), amount, currency: 'GBP', text: NAMES[Math.floor(rnd() * NAMES.length)].toUpperCase() + ' ' + (1000 + (i % 9000)) };
  }
  return { docs, tx, learn: {} };
}

const view = build();
const times: number[] = [];
let count = 0;

describe('matching 5,000 documents with 20,000 lines', () => {
  bench(
    'proposeMatches',
    () => {
      const t0 = performance.now();
      count = proposeMatches(view, 'c1', { coreCurrency: 'GBP' }).length;
      times.push(performance.now() - t0);
    },
    {
      iterations: 5,
      teardown: () => {
        if (!times.length) return;
        const sorted = [...times].sort((a, b) => a - b);
        console.log(`proposeMatches: ${count} proposals, median ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} ms, best ${sorted[0].toFixed(0)} ms over ${sorted.length} runs`);
      },
    },
  );
});
