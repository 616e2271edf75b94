import type { AppSettings, AppState, Category } from './types';

/** Format version of the state document after every load. */
export const STATE_VERSION = 14;

/** Id of the built-in inbox list. */
export const INBOX_ID = 'inbox';

// Limits the organizer operations respect.
export const FAV_MAX = 100;
export const FAV_PIN_MAX = 10;
export const FAV_PAGE = 20;
export const RECENT_MAX = 200;
export const HOME_MAX = 20;
export const WANDERING_MAX = 500;
export const MULTI_MAX = 30;
export const EDU_COURSES_MAX = 15;
export const MAX_WORDS = 300;
export const MAX_TITLE_CHARS = 70;
export const MAX_UPDATE_CHARS = 500;
export const MAX_STEP_CHARS = 200;
export const TRASH_DAYS = 30;

// Contact and course field lengths of smart cards.
export const CLIENT_LIMITS = {
  name: 60,
  phone: 25,
  email: 80,
  address: 120,
  notes: 1000,
  website: 200,
  courseName: 80,
  lecturer: 60,
  semester: 30,
  startDate: 10,
  durationMonths: 3,
  details: 1000,
} as const;

/** Task updates kept per task, and activity log entries kept per task. */
export const TASK_UPDATES_KEPT = 100;
export const TASK_LOG_KEPT = 40;
export const TASK_LOG_TEXT_CHARS = 80;
export const ALERT_CUSTOM_MAX = 3;
/** The welcome form stores at most this many characters of the user's name. */
export const SETTINGS_NAME_CHARS = 30;

/** The ten defaults of a fresh settings record. */
export const DEFAULT_SETTINGS: Readonly<AppSettings> = Object.freeze({
  name: '',
  language: null,
  background: 'gradYellow',
  homeShowAll: false,
  sharedShown: true,
  sharedOnHome: true,
  importantReminder: false,
  dailyTip: true,
  soundsOn: true,
  reminderTime: '09:00',
});

/** The inbox list exactly as a fresh document holds it. */
export function inboxList(): Category {
  return { id: INBOX_ID, defaultKey: 'inbox', icon: 'flash', onHome: true, isInbox: true, order: 0 };
}

/** A fresh document: the inbox list, empty collections, default settings. */
export function initialState(): AppState {
  return {
    version: STATE_VERSION,
    categories: [inboxList()],
    folders: [],
    groups: [],
    cabinets: [],
    tasks: [],
    entries: [],
    contactGroups: [],
    suppliers: [],
    journal: [],
    trash: [],
    settings: { ...DEFAULT_SETTINGS },
  };
}

/** Settings a device keeps across a sign-out. */
export const DEVICE_SETTINGS = [
  'language',
  'soundsOn',
  'dingSound',
  'notifySound',
  'welcomeDone',
  'settingsVisited',
  'dailyTip',
  'lastTipDate',
  'tipIndex',
  'tipShown',
] as const;

/** A fresh document keeping only the device's own settings from `state`. */
export function signedOutState(state: AppState | null | undefined): AppState {
  const fresh = initialState();
  const from = state?.settings;
  if (from) {
    for (const k of DEVICE_SETTINGS) {
      if (Object.prototype.hasOwnProperty.call(from, k) && from[k] !== undefined) {
        (fresh.settings as Record<string, unknown>)[k] = from[k];
      }
    }
  }
  return fresh;
}
