// The clock screen's tabs; the alarm tab only opens on phones.
export const CLOCK_TABS = [
  { key: 'alarm', icon: 'alarm-outline', label: 'clock.tabs.alarm' },
  { key: 'countdown', icon: 'hourglass-outline', label: 'clock.tabs.countdown' },
  { key: 'stopwatch', icon: 'stopwatch-outline', label: 'clock.tabs.stopwatch' },
  { key: 'world', icon: 'globe-outline', label: 'clock.tabs.world' },
] as const;
export type ClockTab = (typeof CLOCK_TABS)[number]['key'];
export const ALARM_NOTICE_MS = 3000;

/** The tab to show for the stored one: countdowns unless it names another tab this device can open. */
export function currentTab(stored: string | undefined, phone: boolean): ClockTab {
  const known = CLOCK_TABS.some((t) => t.key === stored);
  if (!known || (stored === 'alarm' && !phone)) return 'countdown';
  return stored as ClockTab;
}

export const viewOf = (views: Record<string, string>, tab: string) => (views[tab] === 'analog' ? 'analog' : 'digital');
