// The settings screen's working copy: every field is edited here and written
// together on save, so a half-made change never reaches the record.
import type { AppSettings } from '../store/types';
import { parseHolidaySets, toggleHolidaySet, type HolidaySet } from '../dates/holidays';
import { asTextSize, type TextSize } from '../ui/textSize';
import { ALERT_KEYS, DEFAULT_ALERTS, type AlertKey } from '../reminders/times';

export interface SettingsDraft {
  name: string;
  gender: 'm' | 'f' | null;
  language: string;
  background: string;
  pageBg: string;
  importantReminder: boolean;
  reminderTime: string;
  taskAlerts: boolean;
  alertAm: string;
  alertPm: string;
  alertAmOn: boolean;
  alertPmOn: boolean;
  laterMinutes: number;
  soundsOn: boolean;
  dingSound: number;
  notifySound: number;
  holidaySets: HolidaySet[];
  weekStart: number | null;
  textSize: TextSize;
  /** The reminder offsets a new reminder starts with. */
  alertKeys: AlertKey[];
  scrollModePhone: boolean;
  scrollModeTablet: boolean;
  /** A device preference, not a record field. */
  colorGroup: boolean;
}

/** The offsets offered as defaults, in the order they fall before a due. */
export const DEFAULT_KEY_CHOICES: readonly AlertKey[] = ['month', 'twoWeeks', 'week', 'threeDays', 'day', 'morning', 'hour', 'at'];

/** Comma-joined keys; unknown ones dropped, an unreadable value gives the defaults. */
export function parseAlertKeys(v: unknown): AlertKey[] {
  const parts = typeof v === 'string' ? v.split(',') : Array.isArray(v) ? v : null;
  if (!parts) return [...DEFAULT_ALERTS];
  const keys = parts.map((x) => String(x).trim()).filter((x): x is AlertKey => (ALERT_KEYS as readonly string[]).includes(x));
  return keys.length || (typeof v === 'string' && v.trim() === '') ? [...new Set(keys)] : [...DEFAULT_ALERTS];
}

/** Toggles one default offset, keeping the choices' order. */
export function toggleAlertKey(draft: SettingsDraft, key: AlertKey): SettingsDraft {
  const on = draft.alertKeys.includes(key);
  const set = new Set(on ? draft.alertKeys.filter((k) => k !== key) : [...draft.alertKeys, key]);
  return { ...draft, alertKeys: ALERT_KEYS.filter((k) => set.has(k)) };
}

export type DraftField = keyof SettingsDraft;

const HHMM = /^([01]\d|2[0-3]):([0-5]\d)$/;
const timeOr = (v: unknown, d: string): string => (typeof v === 'string' && HHMM.test(v) ? v : d);
const intIn = (v: unknown, lo: number, hi: number, d: number): number => {
  const n = typeof v === 'string' && v.trim() !== '' ? Number(v) : v;
  return typeof n === 'number' && Number.isInteger(n) && n >= lo && n <= hi ? n : d;
};

/** Stored values rounded to 5 minutes, kept between 5 minutes and 12 hours. */
export function normLater(v: unknown): number {
  const n = typeof v === 'string' && v.trim() !== '' ? Number(v) : v;
  if (typeof n !== 'number' || !Number.isFinite(n)) return 180;
  return Math.min(720, Math.max(5, Math.round(n / 5) * 5));
}

/** Hours and minutes as chosen: 12 hours ignores the minutes, nothing at all means 5 minutes. */
export function laterFrom(hours: number, minutes: number): number {
  if (hours >= 12) return 720;
  const total = hours * 60 + minutes;
  return total <= 0 ? 5 : normLater(total);
}

export function draftFrom(s: Partial<AppSettings>, textSize: TextSize, deviceLang: string, colorGroup = false): SettingsDraft {
  return {
    name: typeof s.name === 'string' ? s.name : '',
    gender: s.gender === 'm' || s.gender === 'f' ? s.gender : null,
    language: typeof s.language === 'string' && s.language ? s.language : deviceLang,
    background: typeof s.background === 'string' && s.background ? s.background : 'gradYellow',
    pageBg: typeof s.pageBg === 'string' && s.pageBg ? s.pageBg : 'white',
    importantReminder: s.importantReminder === true,
    reminderTime: timeOr(s.reminderTime, '09:00'),
    taskAlerts: s.taskAlerts === true,
    alertAm: timeOr(s.alertAm, '08:00'),
    alertPm: timeOr(s.alertPm, '20:00'),
    alertAmOn: s.alertAmOn !== false,
    alertPmOn: s.alertPmOn !== false || s.alertAmOn === false,
    laterMinutes: normLater(s.laterMinutes ?? 180),
    soundsOn: s.soundsOn !== false,
    dingSound: intIn(s.dingSound, 0, 4, 3),
    notifySound: intIn(s.notifySound, 1, 5, 1),
    holidaySets: parseHolidaySets(s.holidaySets),
    weekStart: s.calendarWeekStart === 0 || s.calendarWeekStart === 1 || s.calendarWeekStart === 6 ? s.calendarWeekStart : null,
    textSize: asTextSize(textSize),
    alertKeys: parseAlertKeys(s.alertKeys),
    scrollModePhone: s.scrollModePhone !== false,
    scrollModeTablet: s.scrollModeTablet === true,
    colorGroup: colorGroup === true,
  };
}

const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

/** Fields whose draft value differs from the base. */
export function changedFields(draft: SettingsDraft, base: SettingsDraft): DraftField[] {
  return (Object.keys(draft) as DraftField[]).filter((k) => !same(draft[k], base[k]));
}

/** When the record changes from elsewhere, untouched fields follow it. */
export function follow(draft: SettingsDraft, touched: ReadonlySet<DraftField>, fresh: SettingsDraft): SettingsDraft {
  const out = { ...draft } as Record<DraftField, unknown>;
  for (const k of Object.keys(fresh) as DraftField[]) if (!touched.has(k)) out[k] = fresh[k];
  return out as unknown as SettingsDraft;
}

/** A time moved by 30-minute steps, wrapping past midnight. */
export function stepTime(hhmm: string, steps: number): string {
  const m = HHMM.exec(hhmm);
  const mins = m ? Number(m[1]) * 60 + Number(m[2]) : 9 * 60;
  const n = (((mins + steps * 30) % 1440) + 1440) % 1440;
  return `${String(Math.floor(n / 60)).padStart(2, '0')}:${String(n % 60).padStart(2, '0')}`;
}

/** One of the two daily reminder times always stays on. */
export function toggleDaily(draft: SettingsDraft, which: 'am' | 'pm'): SettingsDraft {
  const key = which === 'am' ? 'alertAmOn' : 'alertPmOn';
  const other = which === 'am' ? draft.alertPmOn : draft.alertAmOn;
  if (draft[key] && !other) return draft;
  return { ...draft, [key]: !draft[key] };
}

export function toggleHoliday(draft: SettingsDraft, set: HolidaySet): { draft: SettingsDraft; refused: boolean } {
  const r = toggleHolidaySet(draft.holidaySets, set);
  return { draft: r.refused ? draft : { ...draft, holidaySets: r.sets }, refused: r.refused };
}

/** Tapping the chosen gender clears it. */
export function pickGender(draft: SettingsDraft, g: 'm' | 'f'): SettingsDraft {
  return { ...draft, gender: draft.gender === g ? null : g };
}

export type SaveResult = { ok: false; reason: 'nameRequired' } | { ok: true; patch: Partial<AppSettings>; reload: boolean; colorGroup?: boolean };

/** What saving writes: the changed record fields, and whether the page must reload for a new text size. */
export function planSave(draft: SettingsDraft, base: SettingsDraft): SaveResult {
  if (draft.name.trim() === '') return { ok: false, reason: 'nameRequired' };
  const patch: Record<string, unknown> = {};
  for (const k of changedFields(draft, base)) {
    if (k === 'textSize' || k === 'colorGroup') continue;
    if (k === 'name') patch.name = draft.name.trim().slice(0, 30);
    else if (k === 'gender') patch.gender = draft.gender ?? undefined;
    else if (k === 'weekStart') patch.calendarWeekStart = draft.weekStart ?? undefined;
    else if (k === 'alertKeys') patch.alertKeys = draft.alertKeys.join(',');
    else patch[k] = draft[k];
  }
  if ('alertAmOn' in patch || 'alertPmOn' in patch) {
    patch.alertAmOn = draft.alertAmOn;
    patch.alertPmOn = draft.alertPmOn;
  }
  const out: SaveResult = { ok: true, patch: patch as Partial<AppSettings>, reload: draft.textSize !== base.textSize };
  if (draft.colorGroup !== base.colorGroup) out.colorGroup = draft.colorGroup;
  return out;
}

export const ALERT_DEFAULTS = { alertAm: '08:00', alertPm: '20:00', alertAmOn: true, alertPmOn: true, alertKeys: [...DEFAULT_ALERTS] };
