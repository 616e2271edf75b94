import { beforeEach, describe, expect, it } from 'vitest';
import * as C from '../store';
import { MAX_WORLD } from '../model';
import { addCity } from './CitySearchSheet';
import { defaultDesignOf, gridColumns } from './DesignPicker';
import { DESIGN_PICK_ORDER, designIndex, faceLook, handAngles } from './designs';
import { durationName, durationOf } from './durationName';
import { utcLabel } from './format';
import { lapRows } from './StopwatchTab';
import { currentTab } from './tabs';
import { loopCopies, rowHeight, rowLook, step, valueAt, wheelWidth } from './wheelMath';
import { worldView } from './WorldCard';

const APP = { main: '#ABCDEF', ink: '#123456' };

describe('designs', () => {
  it.each([
    [0, ['#6F7A94', '#22325A', '#0D1631'], 'gold', 'spark'],
    [1, ['#6F7A94', '#22325A', '#0D1631'], '#FFFFFF', 'gold'],
    [10, ['#16213F'], 'gold', 'spark'],
    [11, ['#16213F'], '#FFFFFF', 'gold'],
    [12, ['#ABCDEF'], '#0D1631', '#0D1631'],
    [2, ['#C8DFF5', '#ABCDEF', '#123456'], '#0D1631', '#0D1631'],
    [15, ['#5CC08A'], '#FFFFFF', '#0D1631'],
    [25, ['#95D6B3', '#5CC08A', '#3AA56C'], '#FFFFFF', '#0D1631'],
  ])('design %s paints the face %j', (n, face, letters, hands) => {
    expect(faceLook(n, APP)).toMatchObject({ face, letters, hands });
  });

  it('the picker lists the ten solid designs, then the ten gradients', () => {
    expect(DESIGN_PICK_ORDER).toEqual([10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9]);
    expect(designIndex(-1)).toBe(19);
    expect(designIndex(41)).toBe(1);
  });

  it.each([
    [3, 0, 0, { hour: 90, minute: 0, second: 0 }],
    [15, 30, 0, { hour: 105, minute: 180, second: 0 }],
    [23, 59, 30, { hour: 359.5, minute: 357, second: 180 }],
  ])('hands at %s:%s:%s', (h, m, s, want) => {
    expect(handAngles(h, m, s)).toEqual(want);
  });

  it.each([
    [false, 1200, 3],
    [true, 400, 3],
    [true, 1200, 7],
  ])('wide %s at %s px gives %s columns', (wide, width, cols) => {
    expect(gridColumns(wide, width)).toBe(cols);
  });
});

describe('design defaults', () => {
  beforeEach(() => C.resetClockStore());
  it('world clocks fall back to the local clock of the same style; others to 0', () => {
    C.setDesign('a:world:local', 7);
    expect(defaultDesignOf('a:world:tokyo')).toBe(7);
    expect(defaultDesignOf('d:world:tokyo')).toBe(0);
    expect(defaultDesignOf('a:world:local')).toBe(0);
    expect(defaultDesignOf('a:sw')).toBe(0);
    expect(C.designOf('a:world:tokyo')).toBe(7);
  });
});

describe('duration wheels', () => {
  it.each([
    [900, 400, 162, 84],
    [600, 400, 162, 62],
    [300, 400, 162, 44],
    [900, 200, 62, 44],
  ])('sheet %sx%s: wheel %s wide, rows %s high', (h, w, wheelW, rowH) => {
    expect(wheelWidth(w)).toBe(wheelW);
    expect(rowHeight(h, wheelWidth(w))).toBe(rowH);
  });

  it.each([[24, 13], [60, 5], [100, 3], [1000, 3]])('a looping wheel of %s values repeats %s times', (count, copies) => {
    expect(loopCopies(count)).toBe(copies);
  });

  it('rows fade and shrink with their distance from the band', () => {
    expect([0, 1, 2, 5, -1].map(rowLook)).toEqual([
      { opacity: 1, scale: 1 }, { opacity: 0.45, scale: 0.86 }, { opacity: 0.22, scale: 0.78 },
      { opacity: 0.22, scale: 0.78 }, { opacity: 0.45, scale: 0.86 },
    ]);
  });

  it.each([
    [59, 1, 60, false, 59],
    [59, 1, 60, true, 0],
    [0, -1, 24, false, 0],
    [0, -1, 24, true, 23],
    [10, -9, 60, false, 1],
  ])('from %s by %s of %s (loop %s) gives %s', (v, by, count, loop, want) => {
    expect(step(v, by, count, loop)).toBe(want);
  });

  it('the value under the band follows the scroll offset, wrapping for copies', () => {
    expect(valueAt(0, 50, 60)).toBe(0);
    expect(valueAt(124, 50, 60)).toBe(2);
    expect(valueAt(126, 50, 60)).toBe(3);
    expect(valueAt(61 * 50, 50, 60)).toBe(1);
  });
});

describe('duration names', () => {
  const T: Record<string, string> = { 'x154a.durHM': '{{h}} hr {{m}} min', 'x154a.durH': '{{h}} hr', 'x154a.durM': '{{m}} min' };
  const t = (k: string, p: Record<string, string | number> = {}) => T[k].replace(/\{\{(\w+)\}\}/g, (_, n) => String(p[n]));
  it.each([
    [durationOf(0, 10), '10 min'],
    [durationOf(1, 0), '1 hr'],
    [durationOf(2, 5), '2 hr 5 min'],
    [89_000, '1 min'],
    [0, '0 min'],
  ])('%s ms reads %s', (ms, want) => {
    expect(durationName(t, ms)).toBe(want);
  });
});

describe('clock screen texts', () => {
  it('laps taken at 10 s and 25 s list Lap 2 of 15 s first', () => {
    expect(lapRows([10_000, 25_000])).toEqual([{ n: 2, lap: 15_000, total: 25_000 }, { n: 1, lap: 10_000, total: 10_000 }]);
  });

  it.each([
    [undefined, false, 'countdown'],
    ['alarm', false, 'countdown'],
    ['alarm', true, 'alarm'],
    ['world', false, 'world'],
    ['bogus', false, 'countdown'],
  ])('stored tab %s (phone %s) opens %s', (stored, phone, want) => {
    expect(currentTab(stored, phone)).toBe(want);
  });

  it.each([[0, 'UTC'], [540, 'UTC+9'], [-180, 'UTC\u22123'], [330, 'UTC+5:30'], [-570, 'UTC\u22129:30']])('utc offset %s reads %s', (m, want) => {
    expect(utcLabel(m)).toBe(want);
  });

  it('a zone the platform does not know shows --:-- and no offsets', () => {
    expect(worldView('Mars/Olympus_Mons', Date.UTC(2031, 2, 4, 9, 30), false)).toMatchObject({ time: '--:--', utc: '', relative: '' });
    const tokyo = worldView('Asia/Tokyo', Date.UTC(2031, 2, 4, 9, 30), false);
    expect(tokyo.time).toBe('18:30');
    expect(tokyo.utc).toBe('UTC+9');
  });
});

describe('adding a city', () => {
  beforeEach(() => C.resetClockStore());
  it('refuses one already there and a twentieth clock; adds otherwise', () => {
    expect(addCity('tokyo')).toBe('added');
    expect(addCity('tokyo')).toBe('present');
    const ids = ['paris', 'london', 'berlin', 'rome', 'madrid', 'oslo', 'seoul', 'lima', 'dubai', 'cairo', 'lagos', 'bali', 'perth', 'sydney', 'miami', 'boston', 'denver', 'phoenix'];
    for (const id of ids) addCity(id);
    expect(C.getClock().world).toHaveLength(MAX_WORLD);
    expect(addCity('auckland')).toBe('full');
    expect(C.getClock().world).not.toContain('auckland');
  });
});

describe('reordering by drag', () => {
  it('finds the card under the pointer', async () => {
    const { cardAt } = await import('./liftDrag');
    const boxes = [{ left: 0, top: 0, right: 100, bottom: 100 }, { left: 110, top: 0, right: 210, bottom: 100 }];
    expect([cardAt(50, 50, boxes), cardAt(150, 10, boxes), cardAt(105, 50, boxes), cardAt(50, 150, boxes)]).toEqual([0, 1, -1, -1]);
  });
});
