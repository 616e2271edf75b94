import { describe, expect, it } from 'vitest';
import { translate } from '../../i18n/state';
import { kindOfChoice, subjectOf, topicsOf } from './TopicsField';

const t = (lang: string) => (key: string, p?: Record<string, string | number>) => translate(lang, key, p);

describe('topics kept in a document subject', () => {
  it.each([
    ['en', { topics: ['exp', 'invoice'], free: '' }, 'Expense, Invoice'],
    ['he', { topics: ['inc', 'receipt'], free: '' }, 'הכנסה, קבלה'],
    ['en', { topics: ['bank', 'other'], free: 'loan papers' }, 'Bank, Other, loan papers'],
  ] as const)('in %s: %j is written as %s and read back', (lang, v, text) => {
    const value = { topics: [...v.topics], free: v.free };
    expect(subjectOf(value, t(lang))).toBe(text);
    expect(topicsOf(text)).toEqual(value);
  });

  it('reads a subject written in another language, and a plain subject as free text', () => {
    expect(topicsOf('הוצאה, Invoice')).toEqual({ topics: ['exp', 'invoice'], free: '' });
    expect(topicsOf('Rent for May')).toEqual({ topics: [], free: 'Rent for May' });
    expect(topicsOf(undefined)).toEqual({ topics: [], free: '' });
  });

  it.each([
    [['bank'], 'bank'],
    [['exp', 'card'], 'card'],
    [['payment'], 'payment'],
    [['invoice'], null],
    [['approval'], null],
  ] as const)('choosing %j sets the kind %s', (topics, kind) => {
    expect(kindOfChoice([...topics])).toBe(kind);
  });
});
