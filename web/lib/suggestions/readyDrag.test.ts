import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, Cabinet, Category, Core, Group } from '../store/types';
import type { DropPlace } from '../places/ui/drag';
import { folderSlot, readyId, readyTakes, type ReadyItem } from './readyDrag';

const list = (o: Partial<Category>) => ({ name: 'L', ...o }) as Category;
const base = initialState() as AppState;
const s: AppState = {
  ...base,
  categories: [
    ...base.categories,
    list({ id: 'plain' }),
    list({ id: 'hidden', hidden: true }),
    list({ id: 'econ', defaultKey: 'econTrack' }),
    list({ id: 'gone', archivedAt: '2026-01-01T00:00:00Z' }),
  ],
  groups: [
    ...(base.groups ?? []),
    { id: 'f1', name: 'Home', listIds: ['plain'], order: 0 } as unknown as Group,
    { id: 'fOld', name: 'Old', listIds: [], order: 1, archivedAt: '2026-01-01T00:00:00Z' } as unknown as Group,
    { id: 'fAcct', name: 'Books', listIds: [], order: 2 } as unknown as Group,
  ],
  cabinets: [
    ...base.cabinets,
    { id: 'd1', name: 'Work', groupIds: [], order: 0 } as unknown as Cabinet,
    { id: 'dAcct', name: 'Ledger', groupIds: [], order: 1 } as unknown as Cabinet,
  ],
  cores: [{ id: 'c1', name: 'Bookkeeping', order: 0, cabinetIds: ['dAcct'], groupIds: ['fAcct'], listIds: [], builtinKey: 'acct' } as Core],
};

describe('which places of the menu tree take a ready item', () => {
  it.each<[string, ReadyItem, DropPlace, boolean]>([
    ['a client card on a plain list', { card: 'clients' }, { list: 'plain' }, true],
    ['a supplier card on a plain list', { card: 'suppliers' }, { list: 'plain' }, true],
    ['a client card on the inbox', { card: 'clients' }, { list: 'inbox' }, false],
    ['a client card on a hidden list', { card: 'clients' }, { list: 'hidden' }, false],
    ['a client card on an archived list', { card: 'clients' }, { list: 'gone' }, false],
    ['a client card on a list that is gone', { card: 'clients' }, { list: 'nowhere' }, false],
    ['an accounting card on an income and expense list', { card: 'accounting' }, { list: 'econ' }, true],
    ['an accounting card on a plain list', { card: 'accounting' }, { list: 'plain' }, false],
    ['a client card on a folder', { card: 'clients' }, { folder: 'f1' }, false],
    ['a client card on a drawer', { card: 'clients' }, { drawer: 'd1' }, false],
    ['a list type on a folder', { list: 'shopping' }, { folder: 'f1' }, true],
    ['the income and expense type on a folder (it asks its mode first)', { list: 'econTrack' }, { folder: 'f1' }, false],
    ['a list type on an archived folder', { list: 'shopping' }, { folder: 'fOld' }, false],
    ['a list type on a bookkeeping core\u2019s folder', { list: 'shopping' }, { folder: 'fAcct' }, false],
    ['a list type on a list outside any folder', { list: 'shopping' }, { list: 'plain' }, false],
    ['a list type on a list inside a folder (a place beside it)', { list: 'shopping' }, { list: 'plain', folder: 'f1' }, true],
    ['a list type on a list inside an archived folder', { list: 'shopping' }, { list: 'plain', folder: 'fOld' }, false],
    ['a client card on a list inside a folder', { card: 'clients' }, { list: 'plain', folder: 'f1' }, true],
    ['a list type on a drawer', { list: 'shopping' }, { drawer: 'd1' }, false],
    ['a folder kit on a drawer', { kit: 'home' }, { drawer: 'd1' }, true],
    ['the new empty folder on a drawer', { kit: 'empty' }, { drawer: 'd1' }, true],
    ['a folder kit on a bookkeeping core\u2019s drawer', { kit: 'home' }, { drawer: 'dAcct' }, false],
    ['a folder kit on a folder', { kit: 'home' }, { folder: 'f1' }, false],
    ['a folder kit on a list', { kit: 'home' }, { list: 'plain' }, false],
  ])('%s: %s', (_n, item, place, ok) => {
    expect(readyTakes(s, item, place)).toBe(ok);
  });

  it.each<[string, DropPlace, ReturnType<typeof folderSlot>]>([
    ['a folder', { folder: 'f1' }, { folder: 'f1' }],
    ['the upper half of a list in a folder', { list: 'plain', folder: 'f1', after: false }, { folder: 'f1', beside: { listId: 'plain', after: false } }],
    ['the lower half of a list in a folder', { list: 'plain', folder: 'f1', after: true }, { folder: 'f1', beside: { listId: 'plain', after: true } }],
    ['a list outside any folder', { list: 'plain' }, null],
    ['a drawer', { drawer: 'd1' }, null],
  ])('a list type let go on %s goes there', (_n, place, slot) => {
    expect(folderSlot(place)).toEqual(slot);
  });

  it('gives each kind of item its own payload id', () => {
    expect(new Set([readyId({ card: 'x' }), readyId({ list: 'x' }), readyId({ kit: 'x' })]).size).toBe(3);
  });
});
