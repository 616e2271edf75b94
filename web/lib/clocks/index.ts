// The clock tools: store, sync join, finished notice and world-clock cities.
export * from './store';
export { MAX_WORLD, MAX_WORLD_CLOCKS, MAX_UNNAMED, CLOCK_STORAGE_KEY, emptyClock } from './model';
export type { ClockState, ClockSync, Countdown, Stopwatch, ClockRun, Preset } from './model';
export { installClockDocHooks, startClockSync, type ClockDocStore } from './sync';
export { startCountdownNotifier, FINISH_CHECK_MS, RECENT_MS, DING_TIMES, type CountdownNotifier } from './notifier';
export * from './cities';
export { ClockSyncLoader } from './ClockSyncLoader';
export { trashClockItem, restoreWithClock } from './trash';
export { startPrefsSync, type DevicePrefs } from './prefsSync';
