// When "today" changes: at local midnight, or at sunset when the Hebrew date
// is shown, since the Hebrew day begins in the evening.
import { altDate } from './altCalendar';
import { addDays, localAt } from './days';
import { deviceLatLon, type LatLon } from './places';
import { sunsetOn } from './sunset';

// The place defaults to the device's; callers and tests may name another.
export function todaySunset(now: Date, place: LatLon = deviceLatLon()): Date | null {
  const [lat, lon] = place;
  return sunsetOn(now, lat, lon);
}

export function afterSunset(now: Date, place: LatLon = deviceLatLon()): boolean {
  const sunset = todaySunset(now, place);
  return sunset !== null && now.getTime() >= sunset.getTime();
}

/** The next moment the shown date may change: local midnight plus one second, or today's sunset plus one second before it. */
export function nextDateBoundary(now: Date, sunsetMode: boolean, place: LatLon = deviceLatLon()): Date {
  const midnight = localAt(now.getFullYear(), now.getMonth(), now.getDate() + 1, 0, 0, 1);
  if (sunsetMode) {
    const sunset = todaySunset(now, place);
    if (sunset && sunset.getTime() > now.getTime() && sunset.getTime() < midnight.getTime() - 1000) {
      return new Date(sunset.getTime() + 1000);
    }
  }
  return midnight;
}

/** Today's date in the alternative calendar; the Hebrew date turns to tomorrow's at sunset. */
export function altToday(now: Date, calendar: string | null | undefined, place: LatLon = deviceLatLon()): string {
  if (!calendar) return '';
  const day = calendar === 'hebrew' && afterSunset(now, place) ? addDays(now, 1) : now;
  return altDate(day, calendar);
}

/** Timer delay until the next boundary: at most an hour, at least a second. */
export function boundaryDelay(now: Date, sunsetMode: boolean): number {
  const wait = nextDateBoundary(now, sunsetMode).getTime() - now.getTime();
  return Math.max(1000, Math.min(wait, 3_600_000));
}
