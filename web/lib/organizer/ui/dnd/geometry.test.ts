import { describe, expect, it } from 'vitest';
import { listOfDragKey } from './dragTargets';
import { boxOf, hoverIndex, lassoHits, lassoStarted, moveKey, pickTarget, touches } from './geometry';

describe('reorder', () => {
  const h = [40, 40, 40, 40];
  it.each([
    [0, 60, 1], // one and a half rows down moves one place
    [0, 19, 0], // less than half a row stays
    [0, 20, 0], // exactly half a row stays
    [0, 21, 1],
    [0, 500, 3],
    [3, -60, 2],
    [2, -500, 0],
  ])('from %i by %i -> %i', (from, off, want) => {
    expect(hoverIndex(h, from, off)).toBe(want);
  });
  it('moves a key', () => {
    expect(moveKey(['a', 'b', 'c'], 0, 2)).toEqual(['b', 'c', 'a']);
    expect(moveKey(['a', 'b', 'c'], 2, 0)).toEqual(['c', 'a', 'b']);
  });
});

describe('rubber band', () => {
  it('starts after 6 px', () => {
    expect(lassoStarted({ x: 0, y: 0 }, { x: 3, y: 4 })).toBe(false);
    expect(lassoStarted({ x: 0, y: 0 }, { x: 6, y: 0 })).toBe(true);
  });
  it('hits touching rows, edges included, keeping the base', () => {
    const rows = [
      { id: 'a', rect: { x: 0, y: 0, width: 100, height: 40 } },
      { id: 'b', rect: { x: 0, y: 50, width: 100, height: 40 } },
      { id: 'c', rect: { x: 0, y: 100, width: 100, height: 40 } },
    ];
    const band = boxOf({ x: 50, y: 90 }, { x: 10, y: 45 });
    expect(lassoHits(rows, band, ['z'])).toEqual(['z', 'b']);
    expect(touches({ x: 100, y: 40, width: 5, height: 5 }, rows[0].rect)).toBe(true);
    expect(touches({ x: 10, y: 10, width: 0, height: 0 }, rows[0].rect)).toBe(false);
  });
});

describe('drop targets', () => {
  it('the smaller box wins: a list inside a folder card', () => {
    const folder = { id: 'folder', rect: { x: 0, y: 0, width: 300, height: 300 } };
    const list = { id: 'list', rect: { x: 10, y: 10, width: 100, height: 40 } };
    expect(pickTarget([folder, list], { x: 20, y: 20 })?.id).toBe('list');
    expect(pickTarget([folder, list], { x: 200, y: 200 })?.id).toBe('folder');
    expect(pickTarget([folder, list], { x: 400, y: 20 })).toBeNull();
  });
});

describe('list cards of other screen parts', () => {
  it.each([
    ['list:abc', 'abc'],
    ['side:list:abc', 'abc'],
    ['group:abc', null],
    ['list:abc:x', null],
    [null, null],
  ])('%s -> %s', (key, want) => {
    expect(listOfDragKey(key)).toBe(want);
  });
});
