// Date functions, alternative calendars, holidays and sunset.
export * from './days';
export * from './format';
export { gematria, hebrewMonthName, isHebrewLeapYear } from './gematria';
export { ALT_CALS, altDate, altSupported, isAltCalendar, type AltCalendar } from './altCalendar';
export { hebrewFromFixed, fixedFromHebrew, type HebrewDate } from './hebrew';
export { westernEaster, orthodoxEaster } from './easter';
export * from './holidays';
export { DEFAULT_PLACE, ZONE_PLACES, deviceLatLon, placeOfZone, type LatLon } from './places';
export { sunsetOn } from './sunset';
export { afterSunset, altToday, boundaryDelay, nextDateBoundary, todaySunset } from './boundary';
export { useDayNow } from './useDayNow';
export { monthName, pressTodayLabel, todayLabelText, useTodayLabelPresses } from './todayLabel';
export { TodayLabel } from './TodayLabel';
