import { afterEach, describe, expect, it } from 'vitest';
import { card, group, list, state } from '../organizer/fixture';
import { bleedOf, markChainOf, markKeyOfPath, marksFor, registerMarkParent, splitBeside } from './marks';

const s = state({
  categories: [list('l')],
  groups: [group('g', ['l'])],
  cabinets: [{ id: 'k', name: 'K', order: 0, groupIds: ['g'] }],
  cores: [{ id: 'q', name: 'Q', order: 0, cabinetIds: ['k'], groupIds: [], listIds: [] }],
  folders: [card('f', 'l')],
});

describe('mark chains', () => {
  let undo: (() => void) | null = null;
  afterEach(() => undo?.());

  it('goes from a card up through list, folder, drawer and core', () => {
    expect(markChainOf(s, 'f:f')).toEqual(['f:f', 'c:l', 'g:g', 'k:k', 'core:q']);
  });

  it('stops at a repeat when a folder is registered as its own parent', () => {
    undo = registerMarkParent((_s, key) => (key === 'g:g' ? 'g:g' : null));
    expect(markChainOf(s, 'c:l')).toEqual(['c:l', 'g:g', 'core:q']);
  });

  it('marks the shown list itself and its folder and drawer as ancestors', () => {
    const chain = markChainOf(s, 'c:l');
    expect([marksFor(chain, ['c:l']), marksFor(chain, ['g:g']), marksFor(chain, ['k:k']), marksFor(chain, ['c:other'])]).toEqual([
      { shownSelf: true, ancestor: false },
      { shownSelf: false, ancestor: true },
      { shownSelf: false, ancestor: true },
      { shownSelf: false, ancestor: false },
    ]);
  });
});

describe('keys of addresses', () => {
  it.each([
    ['/category/l', 'c:l'],
    ['/group/g?x=1', 'g:g'],
    ['/grouptasks/g', 'g:g'],
    ['/cabinet/k', 'k:k'],
    ['/core?id=q', 'core:q'],
    ['/finance/l', 'fin:l'],
    ['/search', null],
    ['/', null],
  ])('%s', (path, want) => {
    expect(markKeyOfPath(path)).toBe(want);
  });
});

describe('edge bleed and text splitting', () => {
  it.each([
    [20, 20, true],
    [0, 0, false],
    [0, 30, true],
    [50, 20, false],
  ])('a card %i px and %i px from the edges reaches them: %s', (l, r, on) => {
    expect(bleedOf(l, r).on).toBe(on);
  });

  it('splits the first pieces off when something remains', () => {
    expect(splitBeside('one two three', ['one ', 'two ', 'three'], 3, 2)).toEqual(['one', 'two three']);
    expect(splitBeside('one', ['one'], 3, 2)).toBeNull();
  });
});
