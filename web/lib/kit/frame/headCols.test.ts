import { describe, expect, it } from 'vitest';
import { getHeadCols, setHeadCols } from './headCols';

describe('header columns', () => {
  it('ignore changes under half a pixel', () => {
    setHeadCols({ start: 100, ends: [900, 940], cell: 38 }, 1);
    setHeadCols({ start: 100.3, ends: [900.2, 940], cell: 38 }, 2);
    expect(getHeadCols().at).toBe(1);
    setHeadCols({ start: 101, ends: [900, 940], cell: 38 }, 3);
    expect(getHeadCols()).toEqual({ start: 101, ends: [900, 940], cell: 38, at: 3 });
  });
});
