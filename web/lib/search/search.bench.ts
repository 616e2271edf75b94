// Figures for a search over a document of 10,000 tasks in four scripts.
// Run: npx vitest bench --run lib/search/search.bench.ts
import { bench, describe } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, Category, SmartCard, Task } from '../store/types';
import { searchRows } from './index';

const WORDS = ['לקנות חלב', 'شراء الحليب', '牛乳を買う', 'Café con leche', 'Call the bank', 'Pagar la factura'];

function bigState(): AppState {
  const s = initialState();
  const categories: Category[] = [];
  const folders: SmartCard[] = [];
  const tasks: Task[] = [];
  for (let l = 0; l < 200; l++) categories.push({ id: 'l' + l, name: 'List ' + l, icon: 'list', onHome: false, order: l });
  for (let f = 0; f < 500; f++) folders.push({ id: 'f' + f, categoryId: 'l' + (f % 200), name: 'Card ' + f, order: f, createdAt: '2026-01-01T00:00:00.000Z', client: { name: 'Card ' + f, email: `c${f}@example.org` } });
  for (let t = 0; t < 10_000; t++) {
    tasks.push({
      id: 't' + t,
      categoryId: 'l' + (t % 200),
      folderId: t % 7 === 0 ? 'f' + (t % 500) : undefined,
      text: WORDS[t % WORDS.length] + ' ' + t,
      important: false,
      done: t % 3 === 0,
      createdAt: new Date(Date.UTC(2026, 0, 1) + t * 60_000).toISOString(),
      order: t,
    });
  }
  return { ...s, categories: [...s.categories, ...categories], folders, tasks };
}

const s = bigState();
const t = (k: string) => k;

describe('search over 10,000 tasks', () => {
  for (const q of ['חלב', 'الحليب', '牛乳', 'café', 'zzz-none', 'a']) {
    bench(`query "${q}"`, () => {
      searchRows(s, q, { t });
    });
  }
});
