// Runs a block of tests once per time zone. Node re-reads TZ when it is
// assigned, so the zone takes effect for every Date made inside the block.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

const env = (globalThis as unknown as { process: { env: Record<string, string | undefined> } }).process.env;

export const DST_ZONES = ['Asia/Jerusalem', 'Europe/London', 'America/New_York', 'Pacific/Auckland'] as const;

export function inZones(zones: readonly string[], body: (zone: string) => void): void {
  for (const zone of zones) {
    describe(`in ${zone}`, () => {
      let before: string | undefined;
      beforeAll(() => {
        before = env.TZ;
        env.TZ = zone;
      });
      afterAll(() => {
        if (before === undefined) delete env.TZ;
        else env.TZ = before;
      });
      it('runs with the zone in effect', () => {
        // Local hours must match the zone's own clock for an instant in winter and in summer.
        for (const ms of [Date.UTC(2026, 0, 15, 12), Date.UTC(2026, 6, 15, 12)]) {
          const h = Number(new Intl.DateTimeFormat('en-GB', { timeZone: zone, hour: '2-digit', hourCycle: 'h23' }).format(ms));
          expect(new Date(ms).getHours()).toBe(h);
        }
      });
      body(zone);
    });
  }
}
