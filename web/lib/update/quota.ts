// How often the update popup may show: twice a local day, three hours apart,
// counted per page build (run id).
export const MAX_PER_DAY = 2;
export const GAP_MS = 10_800_000;
export const PROMPT_TICK_MS = 300_000;
export const ASK_EVERY_MS = 1_800_000;
export const FIRST_CHECK_MS = 2_500;
export const SHOW_DELAY_MS = 1_200;
export const READY_REPORT_MS = 1_500;
export const SHOWS_KEY = 'updateShows.v1';

export const UPDATE = 179;
export const APP_VERSION = '1.7.3';
export const CONFIG_VERSION = '1.7.0';
/** The page build's own update id; none in the desktop build. */
export const RUN_ID = `${CONFIG_VERSION}|`;

export interface ShowRecord {
  day?: string;
  n?: number;
  at?: number;
  run?: string;
}

export function localDay(now: number): string {
  const d = new Date(now);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
}

export function quotaOk(record: ShowRecord, now: number, run: string): boolean {
  if (record.run !== run) return true;
  if (typeof record.at === 'number' && now >= record.at && now - record.at < GAP_MS) return false;
  return record.day !== localDay(now) || (record.n ?? 0) < MAX_PER_DAY;
}

export function afterShow(record: ShowRecord, now: number, run: string): ShowRecord {
  const day = localDay(now);
  const before = record.run === run && record.day === day ? (record.n ?? 0) : 0;
  return { day, n: before + 1, at: now, run };
}

export function parseRecord(text: string | null | undefined): ShowRecord {
  try {
    const v = JSON.parse(text ?? '');
    return v && typeof v === 'object' && !Array.isArray(v) ? (v as ShowRecord) : {};
  } catch {
    return {};
  }
}

/** "1.7.3 · 1.7.3-179": no native build number on the desktop. */
export function versionLabel(): string {
  return `${APP_VERSION} · ${APP_VERSION}-${UPDATE}`;
}
