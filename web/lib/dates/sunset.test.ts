import { describe, expect, it } from 'vitest';
import { inZones } from '../testing/zones';
import { placeOfZone } from './places';
import { sunsetOn } from './sunset';

// Published sunset times (local clock) at the city of each zone's place.
const KNOWN: Array<[zone: string, day: string, hhmm: string]> = [
  ['Asia/Jerusalem', '2026-06-21', '19:47'],
  ['Asia/Jerusalem', '2026-12-21', '16:38'],
  ['Europe/London', '2025-12-21', '15:53'],
  ['America/New_York', '2025-06-21', '20:31'],
  ['Australia/Sydney', '2025-12-21', '20:05'],
  ['Asia/Tokyo', '2025-06-21', '19:00'],
  ['Europe/Helsinki', '2025-06-21', '22:50'],
  ['America/Los_Angeles', '2025-06-21', '20:08'],
  ['Pacific/Auckland', '2025-06-21', '17:11'],
];

const minutesOf = (d: Date) => d.getHours() * 60 + d.getMinutes() + d.getSeconds() / 60;

for (const [zone, day, hhmm] of KNOWN) {
  inZones([zone], () => {
    it(`sets at about ${hhmm} on ${day}`, () => {
      const [y, m, d] = day.split('-').map(Number);
      const [lat, lon] = placeOfZone(zone);
      // Any hour of the local day gives that day's sunset.
      for (const hour of [0, 12, 23]) {
        const sunset = sunsetOn(new Date(y, m - 1, d, hour), lat, lon);
        expect(sunset).not.toBeNull();
        expect(sunset!.getDate()).toBe(d);
        const [h, mi] = hhmm.split(':').map(Number);
        expect(Math.abs(minutesOf(sunset!) - (h * 60 + mi))).toBeLessThanOrEqual(2);
      }
    });
  });
}

describe('sunset in polar day and night', () => {
  it('gives nothing when the sun does not set or does not rise', () => {
    expect(sunsetOn(new Date(2026, 5, 25, 12), 70, 25)).toBeNull();
    expect(sunsetOn(new Date(2026, 11, 21, 12), 70, 25)).toBeNull();
    expect(sunsetOn(new Date(2026, 11, 21, 12), -70, 25)).toBeNull();
    expect(sunsetOn(new Date(2026, 2, 21, 12), 70, 25)).not.toBeNull();
  });

  it('gives nothing for unusable input', () => {
    expect(sunsetOn(new Date(NaN), 31.778, 35.235)).toBeNull();
    expect(sunsetOn(new Date(2026, 5, 21), NaN, 35.235)).toBeNull();
    expect(sunsetOn(new Date(2026, 5, 21), 90, 0)).toBeNull();
  });
});
