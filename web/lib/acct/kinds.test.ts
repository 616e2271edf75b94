import { describe, expect, it } from 'vitest';
import { dailyCheck, dirOfKey, money, parseAmount, parseDay, readTopics, reviewItems, toggleTopic, topicsText, type Topic } from './kinds';
import { emptyView } from './ledger';

describe('parseAmount', () => {
  it.each([
    ['1,234.56', 'ILS', 1234.56],
    ['1.234,56', 'EUR', 1234.56],
    ['12,5', 'ILS', 12.5],
    ['1.234', 'JOD', 1.234],
    ['1.234', 'ILS', 1234],
    ['1.234.567', 'ILS', 1234567],
    ['-₪ 99.999', 'ILS', -99999],
    ['12,345', 'USD', 12345],
    ['abc', 'USD', null],
  ] as const)('%s %s', (text, cur, want) => expect(parseAmount(text, cur)).toBe(want));
});

describe('parseDay', () => {
  it.each([
    ['2025-02-28', '2025-02-28'],
    ['31/2/2025', null],
    ['31.02.25', null],
    ['2025-02-31', null],
    ['29-02-2024', '2024-02-29'],
    ['5/3/26', '2026-03-05'],
    ['5/3-26', null],
  ])('%s', (text, want) => expect(parseDay(text)).toBe(want));
});

describe('topics and keys', () => {
  it('refuses a fourth topic and replaces a clashing one', () => {
    expect(toggleTopic(['exp', 'invoice', 'approval'], 'other')).toBeNull();
    expect(toggleTopic(['exp', 'invoice'], 'inc')).toEqual(['invoice', 'inc']);
    expect(toggleTopic(['invoice'], 'receipt')).toEqual(['invoice', 'receipt']);
    expect(toggleTopic(['invoice', 'receipt'], 'bank')).toEqual(['bank']);
    expect(toggleTopic(['bank'], 'bank')).toEqual([]);
  });

  it.each([['expAll', 'exp'], ['suppliers', 'exp'], ['exp:3-4', 'exp'], ['inc:biz', 'inc'], ['bank', null]])('dirOfKey %s', (k, want) => expect(dirOfKey(k)).toBe(want));

  it('formats money with two Latin decimals, and falls back for an unknown code', () => {
    expect(money(1234.5, 'USD', 'en')).toBe('$1,234.50');
    expect(money(3, 'ILS', 'ar')).toMatch(/3\.00/);
    expect(money(3, 'XXXX', 'en')).toBe('3.00 XXXX');
  });

  it('shows the daily popup once a day, only with documents waiting', () => {
    expect(dailyCheck('2025-05-01', '2025-05-02', 3)).toEqual({ show: true, mark: true });
    expect(dailyCheck('2025-05-02', '2025-05-02', 3)).toEqual({ show: false, mark: false });
    expect(dailyCheck(null, '2025-05-02', 0)).toEqual({ show: false, mark: true });
  });

  it('lists pending documents first, then failed and working cards, newest first', () => {
    const v = emptyView();
    v.docs = {
      a: { fileId: 'a', coreId: 'c', sure: false, issuedAt: '2025-01-01' },
      b: { fileId: 'b', coreId: 'c', sure: false, issuedAt: '2025-03-01' },
      s: { fileId: 's', coreId: 'c', sure: true, confirmedAt: '2025-03-02' },
    } as never;
    const items = reviewItems(v, 'c', [{ id: 'w', coreId: 'c', pending: true }, { id: 'f', coreId: 'c', pending: true }], new Set(['f']));
    expect(items.map((i) => [i.fileId, i.state])).toEqual([['b', 'pending'], ['a', 'pending'], ['f', 'failed'], ['w', 'working']]);
  });
});

describe('topics in a subject', () => {
  const NAMES: Record<string, Partial<Record<Topic, string>>> = {
    en: { exp: 'Expense', invoice: 'Invoice' },
    he: { exp: 'הוצאה', invoice: 'חשבונית' },
    ar: { exp: 'مصروف', invoice: 'فاتورة' },
    ja: { exp: '支出', invoice: '請求書' },
    zh: { exp: '支出', invoice: '發票' },
  };
  const namesOf = (tp: Topic) => Object.values(NAMES).map((n) => n[tp] ?? tp);

  it.each([
    ['en', 'Expense, Invoice, rent for May'],
    ['he', 'הוצאה, חשבונית, rent for May'],
    ['ar', 'مصروف، فاتورة، rent for May'],
    ['ja', '支出、請求書、rent for May'],
    ['zh', '支出、發票、rent for May'],
  ])('%s: joined with the language\'s series comma and read back', (lang, text) => {
    const label = (tp: Topic) => NAMES[lang][tp] ?? tp;
    expect(topicsText(['exp', 'invoice'], ' rent for May ', label, lang)).toBe(text);
    expect(readTopics(text, namesOf)).toEqual({ topics: ['exp', 'invoice'], free: 'rent for May' });
  });

  it('a subject that starts with free text keeps it whole, its commas included', () => {
    expect(readTopics('Lunch, with the team', namesOf)).toEqual({ topics: [], free: 'Lunch, with the team' });
    expect(readTopics('', namesOf)).toEqual({ topics: [], free: '' });
  });

  it('free text after the topics keeps its own joiners', () => {
    expect(readTopics('Invoice, April、May', namesOf)).toEqual({ topics: ['invoice'], free: 'April、May' });
  });
});
