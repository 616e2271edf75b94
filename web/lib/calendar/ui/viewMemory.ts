// The calendar's last view: this run's choice, else the stored key (which a
// choice on another device also fills), else the opening view of the settings.
import { notePref, prefsSnapshot } from '../../syncedPrefs';

export type CalendarView = 'day' | 'week' | 'month';
export const CALENDAR_VIEWS: CalendarView[] = ['day', 'week', 'month'];
export const LAST_VIEW_KEY = 'tallora.calLastView';

const isView = (v: unknown): v is CalendarView => v === 'day' || v === 'week' || v === 'month';
let thisRun: CalendarView | null = null;

function storedView(): CalendarView | null {
  const synced = prefsSnapshot().calView;
  if (isView(synced)) return synced;
  try {
    const v = typeof localStorage !== 'undefined' ? localStorage.getItem(LAST_VIEW_KEY) : null;
    return isView(v) ? v : null;
  } catch {
    return null;
  }
}

export function openingView(settingsView: unknown): CalendarView {
  return thisRun ?? storedView() ?? (isView(settingsView) ? settingsView : 'month');
}

/** Keeps the choice in the run, the stored key and the synced preference; the settings when they differ. */
export function rememberView(view: CalendarView, settingsView: unknown, updateSettings: (patch: Record<string, unknown>) => void): void {
  thisRun = view;
  notePref('calView', view);
  try {
    localStorage.setItem(LAST_VIEW_KEY, view);
  } catch {
    /* storage full or blocked: the run still remembers */
  }
  if (settingsView !== view) updateSettings({ calendarView: view });
}

export function resetViewMemoryForTests(): void {
  thisRun = null;
}
