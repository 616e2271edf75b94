// Sunset of a local calendar day by the NOAA solar position equations, in one
// pass with the standard zenith of 90.833 degrees; good to about a minute.

const RAD = Math.PI / 180;
const sin = (deg: number) => Math.sin(deg * RAD);
const cos = (deg: number) => Math.cos(deg * RAD);
const tan = (deg: number) => Math.tan(deg * RAD);

/** The moment of sunset on the day's local calendar date; null when the sun neither sets nor rises. */
export function sunsetOn(day: Date, latitude: number, longitude: number): Date | null {
  if (!(day instanceof Date) || Number.isNaN(day.getTime()) || !Number.isFinite(latitude) || !Number.isFinite(longitude)) return null;
  const utc = new Date(0);
  utc.setUTCFullYear(day.getFullYear(), day.getMonth(), day.getDate());
  const D = utc.getTime();
  const T = (D / 86_400_000 + 2_440_587.5 + 0.5 - 2_451_545) / 36_525;

  const L0 = (((280.46646 + T * (36_000.76983 + 0.0003032 * T)) % 360) + 360) % 360;
  const M = 357.52911 + T * (35_999.05029 - 0.0001537 * T);
  const e = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);
  const omega = 125.04 - 1_934.136 * T;

  const lambda =
    L0 + sin(M) * (1.914602 - T * (0.004817 + 0.000014 * T)) + sin(2 * M) * (0.019993 - 0.000101 * T) + 0.000289 * sin(3 * M) - 0.00569 - 0.00478 * sin(omega);
  const epsilon = 23 + (26 + (21.448 - T * (46.815 + T * (0.00059 - 0.001813 * T))) / 60) / 60 + 0.00256 * cos(omega);
  const delta = Math.asin(sin(epsilon) * sin(lambda)) / RAD;

  const y = tan(epsilon / 2) ** 2;
  const E =
    4 *
    ((y * sin(2 * L0) - 2 * e * sin(M) + 4 * e * y * sin(M) * cos(2 * L0) - 0.5 * y * y * sin(4 * L0) - 1.25 * e * e * sin(2 * M)) / RAD);

  const cosH = cos(90.833) / (cos(latitude) * cos(delta)) - tan(latitude) * tan(delta);
  if (!Number.isFinite(cosH) || cosH < -1 || cosH > 1) return null;
  const H = Math.acos(cosH) / RAD;
  return new Date(D + (720 - 4 * longitude - E + 4 * H) * 60_000);
}
