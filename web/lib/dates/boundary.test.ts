import { describe, expect, it } from 'vitest';
import { inZones } from '../testing/zones';
import { altDate } from './altCalendar';
import { afterSunset, altToday, boundaryDelay, nextDateBoundary, todaySunset } from './boundary';
import { DEFAULT_PLACE, deviceLatLon, placeOfZone } from './places';

const local = (y: number, m: number, d: number, h: number, mi = 0, s = 0) => new Date(y, m - 1, d, h, mi, s);
const stampOf = (d: Date) =>
  `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')} ` +
  `${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')}:${String(d.getSeconds()).padStart(2, '0')}`;

inZones(['Asia/Jerusalem'], () => {
  it('finds the device place from the zone', () => {
    expect(deviceLatLon()).toEqual([31.778, 35.235]);
  });

  it('moves the boundary to sunset only in sunset mode and only before it', () => {
    const sunset = todaySunset(local(2026, 6, 21, 19))!;
    expect(stampOf(sunset).slice(11, 16)).toMatch(/^19:4[78]$/);
    const cases: Array<[Date, boolean, Date]> = [
      [local(2026, 6, 21, 19), true, new Date(sunset.getTime() + 1000)],
      [local(2026, 6, 21, 20), true, local(2026, 6, 22, 0, 0, 1)],
      [local(2026, 6, 21, 19), false, local(2026, 6, 22, 0, 0, 1)],
      [local(2026, 6, 21, 0, 30), true, new Date(sunset.getTime() + 1000)],
      [new Date(sunset.getTime()), true, local(2026, 6, 22, 0, 0, 1)],
    ];
    for (const [now, mode, want] of cases) expect(stampOf(nextDateBoundary(now, mode)), `${stampOf(now)} ${mode}`).toBe(stampOf(want));
    expect(afterSunset(local(2026, 6, 21, 19))).toBe(false);
    expect(afterSunset(new Date(sunset.getTime()))).toBe(true);
    expect(afterSunset(local(2026, 6, 21, 23, 59))).toBe(true);
  });

  it('crosses midnight on the nights summer time starts and ends', () => {
    // Summer time starts on Friday 27 March 2026 at 02:00 and ends on Sunday 25 October at 02:00.
    expect(stampOf(nextDateBoundary(local(2026, 3, 26, 22), true))).toBe('2026-03-27 00:00:01');
    expect(stampOf(nextDateBoundary(local(2026, 3, 27, 1, 59), false))).toBe('2026-03-28 00:00:01');
    expect(stampOf(nextDateBoundary(local(2026, 10, 24, 23, 30), true))).toBe('2026-10-25 00:00:01');
    const spring = nextDateBoundary(local(2026, 3, 27, 12), true);
    expect(stampOf(spring).slice(0, 13)).toBe('2026-03-27 18');
  });

  it('shows tomorrow’s Hebrew date from sunset on', () => {
    // Rosh Hashanah 5786 begins on the evening of 22 September 2025.
    expect(altToday(local(2025, 9, 22, 12), 'hebrew')).toBe('כ״ט באלול');
    expect(altToday(local(2025, 9, 22, 19, 30), 'hebrew')).toBe('א׳ בתשרי');
    expect(altToday(local(2025, 9, 23, 0, 30), 'hebrew')).toBe('א׳ בתשרי');
    // Other calendars keep the civil day.
    expect(altToday(local(2025, 9, 22, 19, 30), 'islamic')).toBe(altDate(local(2025, 9, 22, 12), 'islamic'));
    expect(altToday(local(2025, 9, 22, 19, 30), null)).toBe('');
  });

  it('waits at most an hour and at least a second', () => {
    expect(boundaryDelay(local(2026, 6, 21, 12), false)).toBe(3_600_000);
    expect(boundaryDelay(local(2026, 6, 21, 23, 59, 30), false)).toBe(31_000);
    expect(boundaryDelay(local(2026, 6, 22, 0, 0, 0), false)).toBe(3_600_000);
    expect(boundaryDelay(local(2026, 6, 21, 23, 59, 59), false)).toBe(2_000);
    const at19 = local(2026, 6, 21, 19);
    expect(boundaryDelay(at19, true)).toBe(todaySunset(at19)!.getTime() + 1000 - at19.getTime());
  });
});

inZones(['America/Santiago'], () => {
  it('takes the first moment of a day whose midnight does not exist', () => {
    // Clocks jump from 24:00 on 5 September 2026 to 01:00.
    expect(stampOf(nextDateBoundary(local(2026, 9, 5, 22), false))).toBe('2026-09-06 01:00:01');
    expect(stampOf(nextDateBoundary(local(2026, 9, 5, 22), true, placeOfZone('America/Santiago')))).toBe('2026-09-06 01:00:01');
  });
});

inZones(['Europe/Oslo'], () => {
  it('keeps the midnight boundary where the sun does not set', () => {
    const north: [number, number] = [70, 25];
    const now = local(2026, 6, 25, 21);
    expect(todaySunset(now, north)).toBeNull();
    expect(afterSunset(now, north)).toBe(false);
    expect(stampOf(nextDateBoundary(now, true, north))).toBe('2026-06-26 00:00:01');
    expect(altToday(now, 'hebrew', north)).toBe(altDate(now, 'hebrew'));
  });
});

inZones(['America/Halifax', 'UTC'], (zone) => {
  it(`uses the default place for a zone missing from the table (${zone})`, () => {
    expect(deviceLatLon()).toEqual([...DEFAULT_PLACE]);
  });
});

// The days summer time starts or ends in each zone, in 2026.
const CHANGE_DAYS: Record<string, string[]> = {
  'Asia/Jerusalem': ['2026-03-27', '2026-10-25'],
  'Europe/London': ['2026-03-29', '2026-10-25'],
  'America/New_York': ['2026-03-08', '2026-11-01'],
  'Pacific/Auckland': ['2026-04-05', '2026-09-27'],
};

for (const [zone, days] of Object.entries(CHANGE_DAYS)) {
  inZones([zone], () => {
    it('moves the boundary from sunset to midnight on the days the clocks change', () => {
      const place = placeOfZone(zone);
      for (const day of days) {
        const [y, m, d] = day.split('-').map(Number);
        const noon = local(y, m, d, 12);
        const sunset = todaySunset(noon, place)!;
        expect(sunset.getDate(), day).toBe(d);
        expect(sunset.getHours(), day).toBeGreaterThanOrEqual(16);
        expect(sunset.getHours(), day).toBeLessThanOrEqual(20);
        expect(nextDateBoundary(noon, true, place).getTime(), day).toBe(sunset.getTime() + 1000);
        const evening = new Date(sunset.getTime() + 60_000);
        expect(afterSunset(evening, place), day).toBe(true);
        expect(stampOf(nextDateBoundary(evening, true, place)), day).toBe(stampOf(local(y, m, d + 1, 0, 0, 1)));
        // The small hours before the change still wait for that day's sunset.
        expect(nextDateBoundary(local(y, m, d, 0, 30), true, place).getTime(), day).toBe(sunset.getTime() + 1000);
      }
    });
  });
}
