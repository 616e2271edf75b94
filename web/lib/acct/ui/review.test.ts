import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetFilesStore, setFiles } from '../../files/store';
import { card } from '../../files/fixtures.test-util';
import { getPageStore } from '../../store/store';
import { acctListByKey, createAcctCore } from '../cores';
import { checkReview } from './ReviewSheet';
import { dailyCheck, DAILY_KEY } from './PromptHost';
import { acctPrompts, resetAcctUi } from './uiState';
import { monthGroups } from './ToIdentifyScreen';

describe('what the review sheet accepts', () => {
  it.each([
    [{ date: '04/05/2026', total: '100', vat: '120', currency: 'GBP' }, 'amount'],
    [{ date: '31/02/2026', total: '100', vat: '20', currency: 'GBP' }, 'date'],
    [{ date: '04/05/2026', total: 'lots', vat: '', currency: 'GBP' }, 'amount'],
    [{ date: '', total: '', vat: '', currency: 'GBP' }, null],
  ])('%o gives %s', (f, error) => expect(checkReview(f).error).toBe(error));

  it('reads the day first, as the sheet shows it, and the amounts by the currency', () => {
    expect(checkReview({ date: '04/05/2026', total: '1,200.00', vat: '200', currency: 'USD' })).toEqual({ error: null, issuedAt: '2026-05-04', total: 1200, vat: 200 });
  });
});

describe('the daily reminder', () => {
  const mem = () => {
    const m = new Map<string, string>();
    return { getItem: (k: string) => m.get(k) ?? null, setItem: (k: string, v: string) => void m.set(k, v), map: m };
  };
  let listId = '';
  beforeEach(() => {
    resetAcctUi();
    resetFilesStore({ getItem: async () => null, setItem: async () => undefined, removeItem: async () => undefined } as never);
    const store = getPageStore();
    store.update((s) => {
      const r = createAcctCore(s, { mode: 'business', year: 2026, currency: 'GBP', country: 'GB', lang: 'en' });
      listId = acctListByKey(r.state, r.coreId, 'general')!.id;
      return r.state;
    }, { system: true, undo: false });
  });
  afterEach(() => resetAcctUi());

  it('prompts once a day when documents wait, and records the day even when none waits', () => {
    const storage = mem();
    dailyCheck('u1', { storage, now: new Date(2026, 4, 4, 9) });
    expect(acctPrompts()).toHaveLength(0);
    expect(storage.map.get(DAILY_KEY + 'u1')).toBe('2026-05-04');
    setFiles((f) => ({ ...f, cards: { a: card('a', 'ha', { place: { list: listId }, idState: 'pending' } as never), b: card('b', 'hb', { place: { list: listId }, idState: 'pending' } as never), c: card('c', 'hc', { place: { list: listId }, idState: 'pending' } as never) } }));
    dailyCheck('u1', { storage, now: new Date(2026, 4, 4, 15) });
    expect(acctPrompts()).toHaveLength(0);
    dailyCheck('u1', { storage, now: new Date(2026, 4, 5, 8) });
    expect(acctPrompts()).toEqual([expect.objectContaining({ kind: 'daily', n: 3 })]);
    dailyCheck('u1', { storage, now: new Date(2026, 4, 5, 12) });
    expect(acctPrompts()).toHaveLength(1);
  });
});

describe('documents to identify', () => {
  it('come under a title per month', () => {
    const items = monthGroups([card('a', 'h', { createdAt: '2026-05-03T00:00:00Z' }), card('b', 'h', { createdAt: '2026-05-01T00:00:00Z' }), card('c', 'h', { createdAt: '2026-04-30T00:00:00Z' })]);
    expect(items.map((x) => (x.kind === 'month' ? x.ym : x.card.id))).toEqual(['2026-05', 'a', 'b', '2026-04', 'c']);
  });
});

describe('supplier details', () => {
  it('keeps only filled fields within their limits, and nothing when all are empty', async () => {
    const { cleanInfo } = await import('./BookSheets');
    expect(cleanInfo({ bizNo: 'GB 12-34', phone: ' 0123 ', notes: 'x'.repeat(1200), email: '' })).toEqual({ bizNo: '1234', phone: '0123', notes: 'x'.repeat(1000) });
    expect(cleanInfo({ phone: '  ' })).toBeUndefined();
  });
});
