import { describe, expect, it } from 'vitest';
import { EDGE_IDLE, edgeStep, edgeTick, edgeZone, type EdgeState } from './edgeScroll';

const box = { top: 100, bottom: 700, zone: 40, step: 30 };
function run(points: [number, number][]): number[] {
  let s: EdgeState = EDGE_IDLE;
  return points.map(([now, y]) => {
    const r = edgeTick(s, { ...box, y, now });
    s = r.state;
    return r.delta;
  });
}

describe('edge scrolling of the page strip', () => {
  it.each([
    [50, 28],
    [100, 45],
    [200, 90],
  ])('a %s px thumbnail gives a %s px edge', (w, zone) => expect(edgeZone(w)).toBe(zone));
  it.each([
    [20, 8],
    [100, 22],
  ])('a %s px slot scrolls %s px a step', (slot, step) => expect(edgeStep(slot)).toBeCloseTo(step));

  it('waits 1.5 s at an edge, then steps every 50 ms', () => {
    expect(run([[0, 690], [1499, 690], [1500, 690], [1520, 690], [1549, 690], [1550, 690], [1700, 690]])).toEqual([0, 0, 30, 0, 0, 30, 30]);
    expect(run([[0, 110], [1600, 110]])).toEqual([0, -30]);
  });

  it('starts the wait again after leaving the edge or switching edges, and never outside the strip', () => {
    expect(run([[0, 690], [1000, 400], [1200, 690], [2600, 690], [2700, 690]])).toEqual([0, 0, 0, 0, 30]);
    expect(run([[0, 690], [1000, 110], [2000, 110], [2500, 110]])).toEqual([0, 0, 0, -30]);
    expect(run([[0, 720], [2000, 720], [4000, 50]])).toEqual([0, 0, 0]);
  });
});
