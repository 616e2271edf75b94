import { describe, expect, it } from 'vitest';
import { afterShow, GAP_MS, localDay, parseRecord, quotaOk, versionLabel, type ShowRecord } from './quota';

const RUN = '1.7.0|';
const at = (s: string) => new Date(s).getTime();

describe('the update popup quota', () => {
  it.each<[string, ShowRecord, number, boolean]>([
    ['empty record', {}, at('2026-03-10T09:00'), true],
    ['another run id never blocks', { run: 'old|', day: '2026-03-10', n: 9, at: at('2026-03-10T08:59') }, at('2026-03-10T09:00'), true],
    ['inside the three-hour gap', { run: RUN, day: '2026-03-10', n: 1, at: at('2026-03-10T09:00') }, at('2026-03-10T11:59'), false],
    ['second show three hours later', { run: RUN, day: '2026-03-10', n: 1, at: at('2026-03-10T09:00') }, at('2026-03-10T12:00'), true],
    ['third show the same day', { run: RUN, day: '2026-03-10', n: 2, at: at('2026-03-10T09:00') }, at('2026-03-10T20:00'), false],
    ['next local day', { run: RUN, day: '2026-03-10', n: 2, at: at('2026-03-10T22:00') }, at('2026-03-11T01:00'), true],
    ['next day but inside the gap', { run: RUN, day: '2026-03-10', n: 2, at: at('2026-03-10T23:00') }, at('2026-03-11T01:00'), false],
    ['clock set back before the last show', { run: RUN, day: '2026-03-10', n: 1, at: at('2026-03-10T09:00') }, at('2026-03-10T08:00'), true],
  ])('%s', (_name, record, now, ok) => {
    expect(quotaOk(record, now, RUN)).toBe(ok);
  });

  it('counts shows per day and run, and starts afresh on a new day or run', () => {
    const now = at('2026-03-10T09:00');
    const a = afterShow({}, now, RUN);
    expect(a).toEqual({ day: '2026-03-10', n: 1, at: now, run: RUN });
    const b = afterShow(a, now + GAP_MS, RUN);
    expect(b.n).toBe(2);
    expect(afterShow(b, at('2026-03-11T09:00'), RUN).n).toBe(1);
    expect(afterShow(b, now + 2 * GAP_MS, 'new|').n).toBe(1);
  });

  it('reads a missing or broken record as empty', () => {
    for (const t of [null, '', 'nope', '[1]', '3']) expect(parseRecord(t)).toEqual({});
    expect(parseRecord('{"n":1}')).toEqual({ n: 1 });
  });

  it('labels the version with the interface build', () => {
    expect(versionLabel()).toBe('1.7.3 · 1.7.3-179');
    expect(localDay(at('2026-01-05T23:59'))).toBe('2026-01-05');
  });
});
