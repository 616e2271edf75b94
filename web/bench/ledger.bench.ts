// Figures for bookkeeping at size: the structure guard on every store change,
// and ledger writes with 5,000 documents in 12 monthly shards. Run with
//   npx vitest bench --run bench/ledger.bench.ts
import { bench, describe } from 'vitest';
import { initialState } from '../lib/store/initial';
import type { AppState } from '../lib/store/types';
import { createAcctCore } from '../lib/acct/cores';
import { acctGuardCheck } from '../lib/acct/guard';
import { createLedgerDb } from '../lib/acct/ledger';
import { memoryLedgerStore } from '../lib/acct/ledgerFs';

function bigState(): { s: AppState; coreId: string } {
  let s = initialState();
  for (let l = 0; l < 300; l++) s.categories.push({ id: 'list' + l, name: 'List ' + l, icon: 'list', order: -l, onHome: false });
  for (let t = 0; t < 10_000; t++) {
    s.tasks.push({ id: 't' + t, categoryId: 'list' + (t % 300), text: 'Task ' + t, important: false, done: false, createdAt: '2026-12-01T10:00:00.000Z', order: -t });
  }
  let n = 0;
  const r = createAcctCore(s, { mode: 'combined', currency: 'ILS', country: 'IL', lang: 'en', now: new Date(2026, 5, 1), newId: () => 'a' + ++n, start: 1, period: 'month' });
  s = r.state;
  return { s, coreId: r.coreId };
}

describe('structure guard', () => {
  const { s } = bigState();
  const editTask = { ...s, tasks: s.tasks.map((t, i) => (i === 5 ? { ...t, text: 'changed' } : t)) };
  const renameList = { ...s, categories: s.categories.map((c, i) => (i === 3 ? { ...c, name: 'changed' } : c)) };
  bench('a task edited outside the core (10,000 tasks)', () => {
    acctGuardCheck(s, editTask);
  });
  bench('a plain list renamed (tasks untouched)', () => {
    acctGuardCheck(s, renameList);
  });
});

describe('ledger', async () => {
  let t = Date.UTC(2026, 0, 1);
  const store = memoryLedgerStore('u/bench', new Map());
  const db = createLedgerDb(store, 'dev', () => ++t);
  db.batch(() => {
    for (let i = 0; i < 5000; i++) db.putDoc({ fileId: 'f' + i, coreId: 'c', issuedAt: `2026-${String((i % 12) + 1).padStart(2, '0')}-10`, total: i, issuer: 'Supplier ' + (i % 90) });
  });
  await db.flush();
  let i = 0;
  bench('one document changed, view rebuilt', () => {
    db.putDoc({ fileId: 'f' + (i++ % 5000), total: i });
    db.get();
  });
  bench('one document changed and its shard flushed', async () => {
    db.putDoc({ fileId: 'f' + (i++ % 5000), total: i });
    await db.flush();
  });
});
