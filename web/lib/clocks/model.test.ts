import { describe, expect, it } from 'vitest';
import * as M from './model';
import type { ClockState, ClockSync, Countdown } from './model';

const T0 = 1_800_000_000_000;
let seq = 0;
const tick = (now: number): M.Tick => ({ now, random: () => ((seq = (seq + 7) % 36), seq / 36) });

function cd(id: string, extra: Partial<Countdown> = {}): Countdown {
  return { id, name: id, total: 60_000, endAt: null, left: 60_000, named: true, ...extra };
}
function withCountdowns(list: Countdown[]): ClockState {
  return { ...M.emptyClock(), countdowns: list };
}

describe('countdowns', () => {
  it('a new countdown runs from now, goes first and adds a history run', () => {
    const s = M.addCountdown(withCountdowns([cd('a')]), '  Tea  ', 240_000, true, tick(T0));
    expect(s.countdowns[0]).toMatchObject({ name: 'Tea', total: 240_000, endAt: T0 + 240_000, left: 240_000, named: true });
    expect(s.history[0]).toMatchObject({ kind: 'countdown', name: 'Tea', startAt: T0, ms: 240_000 });
    expect(s.countdowns[0].id).toMatch(/^[0-9a-z]{12}$/);
  });

  it.each([
    ['all ten older ones stopped: the oldest stopped one goes', false, 10, 'u00'],
    ['all ten older ones running: none goes', true, 11, null],
  ])('an eleventh unnamed countdown, %s', (_n, running, count, gone) => {
    const older = Array.from({ length: 10 }, (_, i) =>
      cd('u' + String(i).padStart(2, '0'), { named: false, endAt: running ? T0 + 1e6 : null }),
    );
    const s = M.addCountdown(withCountdowns([...older].reverse()), '10 min', 600_000, false, tick(T0));
    expect(s.countdowns).toHaveLength(count);
    if (gone) expect(s.countdowns.some((c) => c.id === gone)).toBe(false);
  });

  it('named countdowns are never pruned', () => {
    const named = Array.from({ length: 12 }, (_, i) => cd('n' + String(i).padStart(2, '0')));
    expect(M.addCountdown(withCountdowns(named), 'x', 1000, true, tick(T0)).countdowns).toHaveLength(13);
  });

  it('pause, resume and reset keep the remaining time', () => {
    let s = M.addCountdown(M.emptyClock(), 'A', 60_000, true, tick(T0));
    const id = s.countdowns[0].id;
    s = M.pauseCountdown(s, id, T0 + 20_000);
    expect(s.countdowns[0]).toMatchObject({ endAt: null, left: 40_000 });
    expect(M.remaining(s.countdowns[0], T0 + 99_000)).toBe(40_000);
    s = M.resumeCountdown(s, id, tick(T0 + 30_000));
    expect(s.countdowns[0].endAt).toBe(T0 + 70_000);
    expect(s.history).toHaveLength(1);
    expect(M.remaining(s.countdowns[0], T0 + 90_000)).toBe(0);
    s = M.resetCountdown(s, id);
    expect(s.countdowns[0]).toMatchObject({ endAt: null, left: 60_000 });
    // A reset countdown started again is a new run.
    s = M.resumeCountdown(s, id, tick(T0 + 100_000));
    expect(s.history).toHaveLength(2);
  });

  it('finishing marks every countdown that ended, even long ago, and reset clears it', () => {
    let s = withCountdowns([cd('a', { endAt: T0 - 3_600_000 }), cd('b', { endAt: T0 + 1 }), cd('c', { endAt: T0 })]);
    const r = M.markFinished(s, T0);
    expect(r.finished.map((c) => c.id)).toEqual(['a', 'c']);
    s = r.state;
    expect(s.countdowns[0]).toMatchObject({ done: T0 - 3_600_000, endAt: null, left: 0 });
    expect(M.remaining(s.countdowns[0], T0)).toBe(0);
    s = M.markSeen(s, 'a');
    expect(s.countdowns[0].seen).toBe(true);
    s = M.resetCountdown(s, 'a');
    expect(s.countdowns[0].done).toBeUndefined();
    expect(s.countdowns[0].seen).toBeUndefined();
    expect(M.markFinished(s, T0).state).toBe(s);
  });

  it.each([
    ['a long name is cut to 60 characters', 'x'.repeat(80), 'x'.repeat(60)],
    ['blanks are trimmed', '  Eggs ', 'Eggs'],
    ['an empty name is ignored', '   ', 'a'],
  ])('renaming: %s', (_n, name, out) => {
    const s = M.renameCountdown(withCountdowns([cd('a', { named: false })]), 'a', name);
    expect(s.countdowns[0].name).toBe(out);
    expect(s.countdowns[0].named).toBe(out !== 'a');
  });

  it.each([
    [0, ['b', 'a', 'c']],
    [-5, ['b', 'a', 'c']],
    [99, ['a', 'c', 'b']],
  ])('moving to index %s clamps to the list', (index, order) => {
    const s = M.moveCountdownTo(withCountdowns([cd('a'), cd('b'), cd('c')]), 'b', index);
    expect(s.countdowns.map((c) => c.id)).toEqual(order);
  });
});

describe('stopwatch', () => {
  it('pausing at 10 s, starting again and pausing at 15 s leaves one run of 15 s', () => {
    let s = M.swStart(M.emptyClock(), tick(T0));
    s = M.swPause(s, T0 + 10_000);
    s = M.swStart(s, tick(T0 + 60_000));
    s = M.swStart(s, tick(T0 + 61_000)); // ignored while running
    s = M.swPause(s, T0 + 65_000);
    expect(s.history).toHaveLength(1);
    expect(s.history[0]).toMatchObject({ kind: 'stopwatch', startAt: T0, ms: 15_000 });
    expect(s.stopwatch).toMatchObject({ acc: 15_000, startAt: null });
  });

  it('laps record the total elapsed time; reset updates the run and starts over', () => {
    let s = M.swStart(M.emptyClock(), tick(T0));
    s = M.swLap(s, T0 + 1_000);
    s = M.swLap(s, T0 + 2_500);
    expect(s.stopwatch.laps).toEqual([1_000, 2_500]);
    s = M.swReset(s, T0 + 4_000);
    expect(s.stopwatch).toEqual(M.emptyStopwatch());
    expect(s.history[0].ms).toBe(4_000);
    expect(M.swLap(s, T0 + 5_000)).toBe(s);
    s = M.swStart(s, tick(T0 + 6_000));
    expect(s.history).toHaveLength(2);
  });

  it('elapsed time never runs backwards when the clock is set back', () => {
    expect(M.swElapsed({ startAt: T0, acc: 500, laps: [] }, T0 - 10_000)).toBe(500);
  });
});

describe('world list and presentation', () => {
  it('adding ignores duplicates and stops at 19', () => {
    let s = M.emptyClock();
    for (let i = 0; i < 25; i++) s = M.addWorld(s, 'c' + i);
    s = M.addWorld(s, 'c0');
    expect(s.world).toHaveLength(M.MAX_WORLD);
    expect(new Set(s.world).size).toBe(M.MAX_WORLD);
  });

  it.each([
    ['b', -1, ['b', 'a', 'c']],
    ['b', 1, ['a', 'c', 'b']],
    ['a', -1, ['a', 'b', 'c']],
    ['c', 1, ['a', 'b', 'c']],
  ] as const)('moving %s by %s', (id, dir, order) => {
    expect(M.moveWorld({ ...M.emptyClock(), world: ['a', 'b', 'c'] }, id, dir).world).toEqual(order);
  });

  it.each([
    ['own design wins', { 'd:x': 4, 'd:world:local': 7 }, 'd:x', 4],
    ['a digital clock falls back to the local digital design', { 'd:world:local': 7, 'a:world:local': 2 }, 'd:world:tokyo', 7],
    ['an analog clock falls back to the local analog design', { 'd:world:local': 7, 'a:world:local': 2 }, 'a:sw', 2],
    ['nothing set gives 0', {}, 'a:sw', 0],
  ])('designOf: %s', (_n, designs, key, out) => {
    expect(M.designOf({ ...M.emptyClock(), designs }, key)).toBe(out);
  });

  it('next design and face wrap around the count', () => {
    let s = M.setDesign(M.emptyClock(), 'd:sw', 19);
    s = M.nextDesign(s, 'd:sw', 20);
    expect(M.designOf(s, 'd:sw')).toBe(0);
    s = M.nextFace(M.nextFace(s, 'sw', 2), 'sw', 2);
    expect(M.faceOf(s, 'sw')).toBe(0);
    expect(M.designOf(M.clearDesign(s, 'd:sw'), 'd:sw')).toBe(0);
  });
});

describe('presets and history', () => {
  it('presets need a positive duration; restoring keeps ids unique and runs newest first', () => {
    let s = M.addPreset(M.emptyClock(), 'Tea', 240_000, tick(T0));
    expect(M.addPreset(s, 'Zero', 0, tick(T0))).toBe(s);
    const p = s.presets[0];
    s = M.removePreset(s, p.id);
    s = M.restorePreset(M.restorePreset(s, p), p);
    expect(s.presets).toEqual([p]);
    const runs = [
      { id: 'r1', kind: 'stopwatch' as const, startAt: 100, ms: 1 },
      { id: 'r3', kind: 'stopwatch' as const, startAt: 300, ms: 1 },
    ];
    s = { ...s, history: runs.slice().reverse() };
    s = M.restoreRun(s, { id: 'r2', kind: 'countdown', name: 'x', startAt: 200, ms: 5 });
    expect(s.history.map((r) => r.id)).toEqual(['r3', 'r2', 'r1']);
  });
});

describe('time texts', () => {
  it.each([
    [61_001, '0:01:02'],
    [0, '0:00:00'],
    [999, '0:00:01'],
    [36_000_000, '10:00:00'],
    [-5, '0:00:00'],
  ])('fmtLeft(%s) = %s', (ms, text) => expect(M.fmtLeft(ms)).toBe(text));

  it.each([
    [3_725_120, '1:02:05.12'],
    [0, '00:00.00'],
    [59_999, '00:59.99'],
    [3_599_999, '59:59.99'],
    [3_600_000, '1:00:00.00'],
  ])('fmtSw(%s) = %s', (ms, text) => expect(M.fmtSw(ms)).toBe(text));
});

describe('validating clocks read from storage or another device', () => {
  it('drops malformed items and keeps the good ones', () => {
    const out = M.parseClockSync({
      countdowns: [{ id: 'a', total: 5 }, { id: 1, total: 5 }, { id: 'b', total: '5' }, null],
      stopwatch: { acc: 12, startAt: 'x', laps: 'no', runId: 7 },
      world: ['tokyo', 3, 'tokyo', 'paris'],
      history: [{ id: 'h', startAt: 1, ms: 2, kind: 'stopwatch' }, { id: 'h2', startAt: 1 }],
      presets: [{ id: 'p', name: 'n', ms: 10 }, { id: 'q', ms: 0 }, { id: 'r', ms: -3 }],
      designs: [1, 2],
      views: { countdown: 'analog', bad: 3 },
    }) as ClockSync;
    expect(out.countdowns.map((c) => c.id)).toEqual(['a']);
    expect(out.stopwatch).toEqual({ startAt: null, acc: 12, laps: [] });
    expect(out.world).toEqual(['tokyo', 'paris']);
    expect(out.history.map((r) => r.id)).toEqual(['h']);
    expect(out.presets.map((p) => p.id)).toEqual(['p']);
    expect(out.designs).toEqual({});
    expect(out.views).toEqual({ countdown: 'analog' });
  });

  it.each([
    ['no accumulated time', { startAt: 5 }],
    ['not an object', 'running'],
  ])('a stopwatch with %s is reset', (_n, sw) => {
    expect(M.parseClockSync({ stopwatch: sw })?.stopwatch).toEqual(M.emptyStopwatch());
  });

  it.each([[null], ['text'], [[1, 2]]])('%j is not a clock document', (v) => {
    expect(M.parseClockSync(v)).toBeNull();
  });

  it('a member named __proto__ stays data', () => {
    const out = M.parseClockSync(JSON.parse('{"designs":{"__proto__":{"x":1},"d:sw":3}}'))!;
    expect(out.designs).toEqual({ 'd:sw': 3 });
    expect(Object.getPrototypeOf(out.designs)).toBe(Object.prototype);
  });
});

describe('joining clock data', () => {
  const sync = (extra: Partial<ClockSync>): ClockSync => ({ ...M.clockSyncOf(M.emptyClock()), ...extra });
  const run = (id: string, startAt: number) => ({ id, kind: 'stopwatch' as const, startAt, ms: 1 });
  const running = { startAt: T0, acc: 0, laps: [] };
  const paused = { startAt: null, acc: 4_000, laps: [1_000] };

  it.each([
    ['countdowns: union by id, the winner first', sync({ countdowns: [cd('a', { name: 'A1' }), cd('b')] }), sync({ countdowns: [cd('c'), cd('a', { name: 'A2' })] }),
      (m: ClockSync) => expect(m.countdowns.map((c) => c.id + ':' + c.name)).toEqual(['a:A1', 'b:b', 'c:c'])],
    ['history: union, newest first', sync({ history: [run('x', 1)] }), sync({ history: [run('y', 3), run('x', 1)] }),
      (m: ClockSync) => expect(m.history.map((r) => r.id)).toEqual(['y', 'x'])],
    ['stopwatch: the winner\'s when running', sync({ stopwatch: running }), sync({ stopwatch: paused }),
      (m: ClockSync) => expect(m.stopwatch).toEqual(running)],
    ['stopwatch: the other\'s when the winner\'s is empty', sync({}), sync({ stopwatch: paused }),
      (m: ClockSync) => expect(m.stopwatch).toEqual(paused)],
    ['world: the winner\'s list, then the other\'s extras, cut to 19',
      sync({ world: Array.from({ length: 15 }, (_, i) => 'a' + i) }), sync({ world: ['a0', ...Array.from({ length: 10 }, (_, i) => 'b' + i)] }),
      (m: ClockSync) => {
        expect(m.world).toHaveLength(19);
        expect(m.world.slice(14)).toEqual(['a14', 'b0', 'b1', 'b2', 'b3']);
      }],
    ['designs and views: the other\'s overlaid by the winner\'s', sync({ designs: { k: 1 }, views: { sw: 'analog' } }), sync({ designs: { k: 2, j: 3 }, views: { sw: 'digital', world: 'analog' } }),
      (m: ClockSync) => {
        expect(m.designs).toEqual({ k: 1, j: 3 });
        expect(m.views).toEqual({ sw: 'analog', world: 'analog' });
      }],
  ])('%s', (_n, a, b, check) => check(M.mergeClockSync(a, b)));

  it('a change made before loading joins the stored state', () => {
    const stored: ClockState = {
      ...M.emptyClock(),
      countdowns: [cd('old')],
      presets: [{ id: 'p1', name: 'Tea', ms: 1 }],
      world: ['paris', 'tokyo'],
      stopwatch: paused,
      tab: 'world',
      designs: { k: 1, j: 1 },
      linked: true,
    };
    const current: ClockState = {
      ...M.emptyClock(),
      countdowns: [cd('new')],
      presets: [{ id: 'p2', name: 'Egg', ms: 1 }],
      world: ['tokyo', 'lima'],
      designs: { k: 2 },
    };
    const m = M.mergeLoaded(current, stored);
    expect(m.countdowns.map((c) => c.id)).toEqual(['new', 'old']);
    expect(m.presets.map((p) => p.id)).toEqual(['p1', 'p2']);
    expect(m.world).toEqual(['paris', 'tokyo', 'lima']);
    expect(m.stopwatch).toEqual(paused);
    expect(m.tab).toBe('world');
    expect(m.designs).toEqual({ k: 2, j: 1 });
    expect(m.linked).toBe(true);
  });

  it('comparison ignores the tab, the joined flag and key order', () => {
    const a = { ...M.clockSyncOf(M.emptyClock()), tab: 'world' };
    const b = { joined: true, ...Object.fromEntries(Object.entries(M.clockSyncOf(M.emptyClock())).reverse()) };
    expect(M.sameClockSync(a, b)).toBe(true);
    expect(M.sameClockSync(a, { ...b, world: ['x'] })).toBe(false);
  });
});

describe('history cap', () => {
  const run = (i: number, name = 'x'): M.ClockRun => ({ id: 'r' + i, kind: 'countdown', name, startAt: T0 - i * 1000, ms: 1000 });
  const full = (n: number, name?: string) => Array.from({ length: n }, (_, i) => run(i, name));
  const bytes = (v: unknown) => new TextEncoder().encode(JSON.stringify(v)).length;

  it.each([
    ['a new countdown', (s: ClockState) => M.addCountdown(s, 'new', 1000, true, tick(T0 + 5000))],
    ['a stopwatch run', (s: ClockState) => M.swStart(s, tick(T0 + 5000))],
    ['a restored run', (s: ClockState) => M.restoreRun(s, run(-5))],
  ])('%s on a full history drops the oldest run and keeps the newest', (_n, op) => {
    const s = op({ ...M.emptyClock(), history: full(M.MAX_HISTORY) });
    expect(s.history).toHaveLength(M.MAX_HISTORY);
    expect(s.history[0].startAt).toBe(T0 + 5000);
    expect(s.history.some((r) => r.id === 'r' + (M.MAX_HISTORY - 1))).toBe(false);
    expect(s.history.some((r) => r.id === 'r0')).toBe(true);
  });

  it('runs with overlong names from elsewhere are cut by size, keeping the synced record under the limit', () => {
    const name = 'שעון'.repeat(200);
    const got = M.parseClockSync({ history: full(M.MAX_HISTORY, name) })!;
    const s = M.addCountdown({ ...M.emptyClock(), history: got.history }, 'new', 1000, true, tick(T0 + 5000));
    expect(bytes(s.history)).toBeLessThanOrEqual(M.HISTORY_BYTES);
    expect(s.history.length).toBeLessThan(M.MAX_HISTORY);
    expect(s.history[0].startAt).toBe(T0 + 5000);
    expect(bytes(M.clockSyncOf(s))).toBeLessThan(1_044_480);
  });

  it('an oversized history received or merged is cut to the newest runs', () => {
    const big = full(M.MAX_HISTORY + 300);
    const parsed = M.parseClockSync({ history: big })!;
    expect(parsed.history.map((r) => r.id)).toEqual(big.slice(0, M.MAX_HISTORY).map((r) => r.id));
    const a = { ...M.clockSyncOf(M.emptyClock()), history: big.slice(0, 700) };
    const b = { ...M.clockSyncOf(M.emptyClock()), history: big.slice(700) };
    const merged = M.mergeClockSync(b, a);
    expect(merged.history).toHaveLength(M.MAX_HISTORY);
    expect(merged.history[0].id).toBe('r0');
  });
});
