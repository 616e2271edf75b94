import { describe, expect, it } from 'vitest';
import type { FileCard } from '../files/types';
import { recentGroups } from './kinds';
import type { LedgerView } from './ledger';

const NOW = Date.parse('2026-03-20T12:00:00Z');
const card = (id: string, createdAt: string, extra: Partial<FileCard> & { idState?: string } = {}): FileCard =>
  ({ id, files: [{ hash: 'h' + id, kind: 'pdf', size: 1, name: id + '.pdf' }], createdAt, ...extra }) as FileCard;
const dayOf = (iso: string) => iso.slice(0, 10);
const view = (docs: Record<string, unknown>) => ({ docs, tx: {} }) as unknown as LedgerView;

describe('recent bookkeeping documents', () => {
  it('keeps live source cards of the last 30 days, newest day and card first', () => {
    const cards = [
      card('old', '2026-02-18T11:59:00Z'),
      card('edge', '2026-02-18T12:00:00Z'),
      card('a', '2026-03-19T08:00:00Z'),
      card('b', '2026-03-19T09:00:00Z'),
      card('soon', '2026-03-20T12:00:50Z'),
      card('future', '2026-03-20T12:02:00Z'),
      card('gone', '2026-03-19T10:00:00Z', { deletedAt: '2026-03-19T11:00:00Z' }),
      card('ref', '2026-03-19T10:00:00Z', { dupOf: 'a' }),
    ];
    const g = recentGroups(cards, view({}), { now: NOW, dayOf });
    expect(g.map((d) => [d.day, d.cards.map((c) => c.card.id)])).toEqual([
      ['2026-03-20', ['soon']],
      ['2026-03-19', ['b', 'a']],
      ['2026-02-18', ['edge']],
    ]);
  });

  it.each([
    ['confirmed document', { confirmedAt: 'x', sure: true }, undefined, true],
    ['sure, not confirmed', { sure: true }, undefined, true],
    ['not sure', { sure: false }, undefined, false],
    ['changed by hand', { sure: true, manual: true }, undefined, false],
    ['open duplicate', { sure: true, dupOf: 'z' }, undefined, false],
    ['duplicate kept', { sure: true, dupOf: 'z', why: ['dupKept'] }, undefined, true],
    ['no document, identified', undefined, 'ok', true],
    ['no document, pending', undefined, 'pending', false],
  ])('%s is marked ok: %s', (_name, doc, idState, ok) => {
    const g = recentGroups([card('c', '2026-03-19T08:00:00Z', { idState })], view(doc ? { c: doc } : {}), { now: NOW, dayOf });
    expect(g[0].cards[0].ok).toBe(ok);
  });
});
