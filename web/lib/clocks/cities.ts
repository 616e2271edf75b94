// World-clock cities: the table, search in seven languages, and each zone's
// wall-clock time and offset from the device, through the platform's zone data.
import { CITY_ROWS, COUNTRY_ROWS } from './cityData';

export const CITY_LANGS = ['en', 'he', 'es', 'ru', 'ar', 'zh', 'ja'] as const;

export interface City {
  id: string;
  tz: string;
  cc: string;
  names: readonly string[];
}

export const CITIES: readonly City[] = CITY_ROWS.map(([id, tz, cc, ...names]) => ({ id, tz, cc, names }));
const COUNTRIES = new Map<string, readonly string[]>(COUNTRY_ROWS.map(([cc, ...names]) => [cc, names]));
const BY_ID = new Map(CITIES.map((c) => [c.id, c]));

export const ZONE_ALIASES: Readonly<Record<string, string>> = {
  'Asia/Tel_Aviv': 'Asia/Jerusalem',
  'Europe/Kyiv': 'Europe/Kiev',
  'Asia/Saigon': 'Asia/Ho_Chi_Minh',
  'Asia/Calcutta': 'Asia/Kolkata',
  'Asia/Katmandu': 'Asia/Kathmandu',
  'America/Buenos_Aires': 'America/Argentina/Buenos_Aires',
  'Asia/Istanbul': 'Europe/Istanbul',
  Turkey: 'Europe/Istanbul',
  Israel: 'Asia/Jerusalem',
  Japan: 'Asia/Tokyo',
};

function langIndex(lang: string): number {
  const i = (CITY_LANGS as readonly string[]).indexOf(lang.slice(0, 2).toLowerCase());
  return i < 0 ? 0 : i;
}

export function cityById(id: string): City | undefined {
  return BY_ID.get(id);
}

export function cityName(city: City, lang: string): string {
  return city.names[langIndex(lang)] || city.names[0];
}

export function countryName(city: City, lang: string): string {
  const names = COUNTRIES.get(city.cc);
  if (!names) return '';
  return names[langIndex(lang)] || names[0];
}

export function normalizeForSearch(text: string): string {
  return text
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[\u05f3'\u2019`.\-,\s]/g, '');
}

const normNames = new Map<string, { own: string[]; country: string[] }>();
function normsOf(city: City) {
  let n = normNames.get(city.id);
  if (!n) {
    n = { own: city.names.map(normalizeForSearch), country: (COUNTRIES.get(city.cc) ?? []).map(normalizeForSearch) };
    normNames.set(city.id, n);
  }
  return n;
}

function collatorFor(lang: string): Intl.Collator {
  const tag = CITY_LANGS[langIndex(lang)];
  try {
    return new Intl.Collator(tag === 'zh' ? 'zh-Hant' : tag);
  } catch {
    return new Intl.Collator('en');
  }
}

export function searchCities(query: string, lang: string): City[] {
  const coll = collatorFor(lang);
  const sorted = [...CITIES].sort((a, b) => coll.compare(cityName(a, lang), cityName(b, lang)));
  const q = normalizeForSearch(query);
  if (!q) return sorted;
  const first: City[] = [];
  const rest: City[] = [];
  for (const c of sorted) {
    const n = normsOf(c);
    if (n.own.some((x) => x.startsWith(q))) first.push(c);
    else if (n.own.some((x) => x.includes(q)) || n.country.some((x) => x.includes(q))) rest.push(c);
  }
  return [...first, ...rest];
}

export interface ZoneTime {
  h: number;
  m: number;
  dayDiff: -1 | 0 | 1;
  offsetMin: number;
}

const formatters = new Map<string, Intl.DateTimeFormat | null>();
function formatterFor(zone: string): Intl.DateTimeFormat | null {
  if (!formatters.has(zone)) {
    let f: Intl.DateTimeFormat | null = null;
    try {
      f = new Intl.DateTimeFormat('en-US', {
        timeZone: zone,
        hourCycle: 'h23',
        year: 'numeric',
        month: 'numeric',
        day: 'numeric',
        hour: 'numeric',
        minute: 'numeric',
      });
    } catch {
      f = null; // a zone this platform does not know
    }
    formatters.set(zone, f);
  }
  return formatters.get(zone) ?? null;
}

export function zoneTime(zone: string, now: Date | number = Date.now()): ZoneTime | undefined {
  const f = formatterFor(zone);
  if (!f) return undefined;
  const d = typeof now === 'number' ? new Date(now) : now;
  const parts: Record<string, number> = {};
  for (const p of f.formatToParts(d)) if (p.type !== 'literal') parts[p.type] = Number(p.value);
  const h = parts.hour % 24;
  const zoneDay = Date.UTC(parts.year, parts.month - 1, parts.day);
  const localDay = Date.UTC(d.getFullYear(), d.getMonth(), d.getDate());
  const zoneWall = zoneDay + (h * 60 + parts.minute) * 60_000;
  const localWall = localDay + (d.getHours() * 60 + d.getMinutes()) * 60_000;
  return {
    h,
    m: parts.minute,
    dayDiff: Math.sign(zoneDay - localDay) as -1 | 0 | 1,
    offsetMin: Math.round((zoneWall - localWall) / 60_000),
  };
}

export function offsetLabel(minutes: number | null | undefined): string {
  if (!minutes) return '±0';
  const abs = Math.abs(minutes);
  return (minutes > 0 ? '+' : '\u2212') + Math.floor(abs / 60) + ':' + pad2(abs % 60);
}

export function localZone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || '';
  } catch {
    return '';
  }
}

export function localCityName(lang: string, zone: string = localZone()): string | undefined {
  if (!zone) return undefined;
  const mapped = ZONE_ALIASES[zone] ?? zone;
  const inZone = CITIES.filter((c) => c.tz === mapped);
  if (!inZone.length) return undefined;
  const last = normalizeForSearch((zone.split('/').pop() ?? '').replace(/_/g, ' '));
  const city = inZone.find((c) => normalizeForSearch(c.names[0]) === last) ?? inZone[0];
  return cityName(city, lang);
}

export function pad2(n: number): string {
  return String(n).padStart(2, '0');
}
