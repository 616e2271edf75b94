import { describe, expect, it } from 'vitest';
import type { FileCard, FilesState } from '../files/types';
import type { AppState } from '../store/types';
import { docFamily, placeRefusal, planCopy, planMove, planRemove, sharedListBlocked, undoMove } from './cardActions';

const card = (id: string, list: string, extra: Partial<FileCard> = {}): FileCard => ({ id, files: [{ hash: 'h' + id, kind: 'pdf', size: 1 }] as never, createdAt: '2026-01-01T00:00:00Z', place: { list }, ...extra });
const filesOf = (...cards: FileCard[]): FilesState => ({ cards: Object.fromEntries(cards.map((c) => [c.id, c])), blobs: {} }) as FilesState;

const STATE = {
  categories: [
    { id: 'plain', name: 'Plain' },
    { id: 'sharedList', name: 'S', shareId: 'sh1' },
    { id: 'inSharedDrawer', name: 'D' },
    { id: 'inSharedCore', name: 'C' },
    { id: 'gen', name: 'General', acctKey: 'general' },
    { id: 'exp', name: 'All expenses', acctKey: 'expAll' },
  ],
  groups: [
    { id: 'g1', name: 'G1', listIds: ['inSharedDrawer'] },
    { id: 'g2', name: 'G2', listIds: ['inSharedCore'] },
    { id: 'gBooks', name: 'Docs', listIds: ['gen', 'exp'] },
  ],
  cabinets: [
    { id: 'cab1', name: 'Shared drawer', groupIds: ['g1'], shareId: 'sh2' },
    { id: 'cab2', name: 'Drawer', groupIds: ['g2'] },
    { id: 'books', name: 'Books', groupIds: ['gBooks'], builtinKey: 'acct:books' },
  ],
  cores: [
    { id: 'core1', name: 'Shared core', cabinetIds: ['cab2'], groupIds: [], listIds: [], shareId: 'sh3' },
    { id: 'acct1', name: 'Books', builtinKey: 'acct', acct: { year: '2026', mode: 'business', period: 'bi', start: 1, currency: 'GBP', country: 'GB' }, cabinetIds: ['books'], groupIds: [], listIds: [] },
  ],
  folders: [],
  tasks: [],
} as unknown as AppState;

describe('places documents may go to', () => {
  it.each([
    ['plain', false],
    ['sharedList', true],
    ['inSharedDrawer', true],
    ['inSharedCore', true],
    ['gen', false],
  ])('list %s lies in a shared scope: %s', (id, blocked) => {
    expect(sharedListBlocked(STATE, id)).toBe(blocked);
  });

  it('keeps a document outside bookkeeping to the core’s general list', () => {
    const out = card('a', 'plain', { outAcct: true } as never);
    expect(placeRefusal(STATE, [out], 'gen')).toBeNull();
    expect(placeRefusal(STATE, [out], 'exp')).toEqual({ title: 'x17acctui.outAcct', body: 'x17acctui.outOnlyGeneral', define: true });
    expect(placeRefusal(STATE, [card('b', 'plain')], 'exp')).toBeNull();
    expect(placeRefusal(STATE, [card('b', 'plain')], 'sharedList')?.title).toBe('x17files.sharedListTitle');
  });
});

describe('moving, copying and removing documents', () => {
  it('moves by hand, counts documents already there, and undoes to the earlier place and state', () => {
    const files = filesOf(card('a', 'plain', { autoAt: 'x', idState: 'pending', idCore: 'acct1' } as never), card('b', 'gen'), card('r', 'exp', { dupOf: 'b' }));
    const plan = planMove(files, ['a', 'b'], { list: 'exp' });
    expect(plan.moved).toEqual(['a']);
    expect(plan.exists).toBe(1);
    expect(plan.files.cards.a.place).toEqual({ list: 'exp' });
    expect(plan.files.cards.a.solo).toBe(true);
    expect(plan.files.cards.a.autoAt).toBeUndefined();
    const back = undoMove(plan.files, plan);
    expect(back.cards.a).toEqual(files.cards.a);
  });

  it('copies as references, never twice to one place', () => {
    let n = 0;
    const files = filesOf(card('a', 'plain'));
    const one = planCopy(files, ['a'], { list: 'gen' }, () => 'c' + n++);
    expect(one.copied).toEqual(['c0']);
    expect(one.files.cards.c0).toMatchObject({ dupOf: 'a', copy: true, place: { list: 'gen' } });
    const two = planCopy(one.files, ['a', 'c0'], { list: 'gen' }, () => 'c' + n++);
    expect(two.copied).toEqual([]);
    expect(two.exists).toBe(2);
  });

  it('removes here (kept out of that place) or everywhere', () => {
    const files = filesOf(card('a', 'gen'), card('r1', 'exp', { dupOf: 'a' }), card('r2', 'plain', { dupOf: 'a' }));
    const here = planRemove(files, 'r1', false, 0);
    expect(here.trashed).toEqual(['r1']);
    expect(here.files.cards.a.off).toEqual(['exp|']);
    expect(docFamily(here.files, 'a').map((c) => c.id).sort()).toEqual(['a', 'r2']);
    // The source card removed here takes a reference's place, so the document keeps its card.
    const src = planRemove(files, 'a', false, 0);
    expect(src.files.cards.a.deletedAt).toBeUndefined();
    expect(src.files.cards.a.place).toEqual({ list: 'exp' });
    expect(src.files.cards.a.off).toEqual(['gen|']);
    const all = planRemove(files, 'r1', true, 0);
    expect(all.trashed.sort()).toEqual(['a', 'r1', 'r2']);
  });
});
