import { describe, expect, it } from 'vitest';
import { ghostsFor, withGhosts } from './ghosts';

const H = new Map([['a', 40], ['b', 50], ['c', 60], ['d', 70], ['e', 80]]);

describe('ghost rows', () => {
  it.each([
    ['one row ticked keeps its space at its index', ['a', 'b', 'c'], ['a', 'c'], H, 5000, [{ id: 'b', index: 1, height: 50 }]],
    ['two rows leaving keep two blanks', ['a', 'b', 'c'], ['c'], H, 5000, [{ id: 'a', index: 0, height: 40 }, { id: 'b', index: 1, height: 50 }]],
    ['four at once leave no ghosts', ['a', 'b', 'c', 'd', 'e'], ['e'], H, 5000, []],
    ['a list mounted just now leaves none', ['a', 'b'], ['a'], H, 300, []],
    ['a row never measured leaves none', ['a', 'x'], ['a'], H, 5000, []],
    ['added rows are no ghosts', ['a'], ['a', 'b'], H, 5000, []],
  ])('%s', (_n, prev, next, heights, ms, want) => expect(ghostsFor(prev, next, heights, ms)).toEqual(want));

  it('puts each ghost back at its old place among the rows', () => {
    const out = withGhosts(['a', 'c'], [{ id: 'b', index: 1, height: 50 }, { id: 'd', index: 9, height: 70 }]);
    expect(out.map((e) => e.item ?? 'ghost:' + e.ghost!.id)).toEqual(['a', 'ghost:b', 'c', 'ghost:d']);
  });
});
