import { describe, expect, it } from 'vitest';
import { initialState } from '../../store/initial';
import type { AppState, Category } from '../../store/types';
import { listTakesCard } from './ReadySections';

describe('lists offered for a ready card', () => {
  const s = initialState() as AppState;
  const list = (o: Partial<Category>) => ({ id: 'l', name: 'L', ...o }) as Category;
  it.each([
    ['a client card, a plain list', 'clients', list({}), true],
    ['a client card, the inbox', 'clients', list({ id: 'inbox', isInbox: true }), false],
    ['a client card, a hidden list', 'clients', list({ hidden: true }), false],
    ['an accounting card, an income and expense list', 'accounting', list({ defaultKey: 'econTrack' }), true],
    ['an accounting card, a plain list', 'accounting', list({}), false],
    ['an accounting card, an archived income and expense list', 'accounting', list({ defaultKey: 'econTrack', archivedAt: '2026-01-01T00:00:00Z' }), false],
  ])('%s: %s', (_n, kind, l, ok) => {
    expect(listTakesCard({ ...s, categories: [...s.categories, l] }, kind, l)).toBe(ok);
  });
});
