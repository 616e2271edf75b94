// Exchange rates from four central banks' published CSV files, cached per pair and day, and the
// local amount of a document in a foreign currency.

import settings from '../../../config/settings.json';
import { round2 } from './money';

export interface RateRow {
  at: string;
  rate: number;
}

export interface RateIo {
  fetchText: (url: string) => Promise<string | null>;
  cacheGet: (key: string) => number | null | undefined;
  cacheSet: (key: string, rate: number) => void;
  today: () => string;
}

/** The services' base addresses; settings, so a relay or a test server can stand in. */
export interface RateSources {
  ecb: string;
  boi: string;
  boe: string;
  fed: string;
}

export const DEFAULT_RATE_SOURCES: RateSources = { ...(settings as { rateServices: RateSources }).rateServices };

let sources: RateSources = { ...DEFAULT_RATE_SOURCES };
export const rateSources = () => sources;
export function setRateSources(next: Partial<RateSources> | null): void {
  sources = { ...DEFAULT_RATE_SOURCES, ...(next ?? {}) };
}

export const LOOK_BACK_DAYS = 10;
const CODE = /^[A-Z]{3}$/;

export const BOE_SERIES: Record<string, string> = { USD: 'XUDLUSS', EUR: 'XUDLERS', JPY: 'XUDLJYS', AUD: 'XUDLADS', CHF: 'XUDLSFS', CAD: 'XUDLCDS' };
export const FED_SERIES: Record<string, { col: string; perUsd: boolean }> = {
  EUR: { col: 'RXI$US_N.B.EU', perUsd: false },
  GBP: { col: 'RXI$US_N.B.UK', perUsd: false },
  AUD: { col: 'RXI$US_N.B.AL', perUsd: false },
  JPY: { col: 'RXI_N.B.JA', perUsd: true },
  CAD: { col: 'RXI_N.B.CA', perUsd: true },
  CHF: { col: 'RXI_N.B.SZ', perUsd: true },
};
const FED_RELEASE_SERIES = '60f32914ab61dfab590e0e470153e3ae';

// ---- CSV ---------------------------------------------------------------------------------------

/** Cells split at commas outside double quotes; empty lines dropped. */
export function csvRows(text: string): string[][] {
  const rows: string[][] = [];
  for (const line of String(text ?? '').split(/\r?\n/)) {
    if (!line.trim()) continue;
    const cells: string[] = [];
    let cur = '';
    let quoted = false;
    for (let i = 0; i < line.length; i++) {
      const ch = line[i];
      if (ch === '"') {
        if (quoted && line[i + 1] === '"') {
          cur += '"';
          i++;
        } else quoted = !quoted;
      } else if (ch === ',' && !quoted) {
        cells.push(cur);
        cur = '';
      } else cur += ch;
    }
    cells.push(cur);
    rows.push(cells.map((c) => c.trim()));
  }
  return rows;
}

const ISO = /^\d{4}-\d{2}-\d{2}$/;
const goodRow = (at: string, rate: number): RateRow | null => (ISO.test(at) && Number.isFinite(rate) && rate > 0 ? { at, rate } : null);

function byColumns(text: string, unitMult: boolean): RateRow[] {
  const rows = csvRows(text);
  const head = rows.findIndex((r) => r.includes('TIME_PERIOD') && r.includes('OBS_VALUE'));
  if (head < 0) return [];
  const cols = rows[head];
  const t = cols.indexOf('TIME_PERIOD');
  const v = cols.indexOf('OBS_VALUE');
  const u = unitMult ? cols.indexOf('UNIT_MULT') : -1;
  const out: RateRow[] = [];
  for (const r of rows.slice(head + 1)) {
    const mult = u >= 0 && r[u] !== undefined && r[u] !== '' ? Number(r[u]) : 0;
    const rate = Number(r[v]) / 10 ** (Number.isFinite(mult) ? mult : 0);
    const row = goodRow(r[t] ?? '', rate);
    if (row) out.push(row);
  }
  return out.sort((a, b) => (a.at < b.at ? -1 : 1));
}

/** ECB: units of the currency per euro. */
export const parseEcb = (text: string) => byColumns(text, false);
/** Bank of Israel: shekels per unit, the published value divided by 10 to the power UNIT_MULT. */
export const parseBoi = (text: string) => byColumns(text, true);

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

/** Bank of England: rows "2 Jan 2026,1.2345", units per pound. */
export function parseBoe(text: string): RateRow[] {
  const out: RateRow[] = [];
  for (const r of csvRows(text)) {
    const m = /^(\d{1,2}) ([A-Z][a-z]{2}) (\d{4})$/.exec(r[0] ?? '');
    if (!m) continue;
    const mo = MONTHS.indexOf(m[2]);
    if (mo < 0) continue;
    const row = goodRow(`${m[3]}-${String(mo + 1).padStart(2, '0')}-${m[1].padStart(2, '0')}`, Number(r[1]));
    if (row) out.push(row);
  }
  return out.sort((a, b) => (a.at < b.at ? -1 : 1));
}

/** Federal Reserve H.10: the "Time Period" row names the series columns; data rows start with a date. */
export function parseFed(text: string, column: string): RateRow[] {
  const rows = csvRows(text);
  const head = rows.find((r) => r[0] === 'Time Period');
  const c = head ? head.indexOf(column) : -1;
  if (c < 1) return [];
  const out: RateRow[] = [];
  for (const r of rows) {
    if (!ISO.test(r[0] ?? '')) continue;
    const row = goodRow(r[0], Number(r[c]));
    if (row) out.push(row);
  }
  return out.sort((a, b) => (a.at < b.at ? -1 : 1));
}

/** The latest row on or before the day. */
export function rateOn(rows: readonly RateRow[], day: string): RateRow | null {
  let best: RateRow | null = null;
  for (const r of rows) if (r.at <= day && (!best || r.at > best.at)) best = r;
  return best;
}

// ---- Requests ----------------------------------------------------------------------------------

const base = (s: string) => s.replace(/\/+$/, '');
const enc = encodeURIComponent;
const dmy = (iso: string) => `${iso.slice(8, 10)}/${MONTHS[Number(iso.slice(5, 7)) - 1]}/${iso.slice(0, 4)}`;
const mdy = (iso: string) => `${iso.slice(5, 7)}/${iso.slice(8, 10)}/${iso.slice(0, 4)}`;

export const ecbUrl = (cur: string, from: string, to: string) =>
  `${base(sources.ecb)}/service/data/EXR/D.${enc(cur)}.EUR.SP00.A?startPeriod=${from}&endPeriod=${to}&format=csvdata`;
export const boiUrl = (cur: string, from: string, to: string) =>
  `${base(sources.boi)}/FusionEdgeServer/sdmx/v2/data/dataflow/BOI.STATISTICS/EXR/1.0/RER_${enc(cur)}_ILS?startperiod=${from}&endperiod=${to}&format=csv`;
export const boeUrl = (series: string, from: string, to: string) =>
  `${base(sources.boe)}/boeapps/database/_iadb-fromshowcolumns.asp?csv.x=yes&Datefrom=${enc(dmy(from))}&Dateto=${enc(dmy(to))}&SeriesCodes=${enc(series)}&CSVF=TN&UsingCodes=Y&VPD=Y&VFD=N`;
export const fedUrl = (from: string, to: string) =>
  `${base(sources.fed)}/datadownload/Output.aspx?rel=H10&series=${FED_RELEASE_SERIES}&from=${enc(mdy(from))}&to=${enc(mdy(to))}&filetype=csv&label=include&layout=seriescolumn`;

export function addDaysIso(iso: string, n: number): string {
  const d = new Date(iso + 'T12:00:00Z');
  d.setUTCDate(d.getUTCDate() + n);
  return d.toISOString().slice(0, 10);
}

async function rows(io: RateIo, url: string, parse: (t: string) => RateRow[]): Promise<RateRow[]> {
  try {
    const text = await io.fetchText(url);
    return text ? parse(text) : [];
  } catch {
    return [];
  }
}

export const cacheKey = (from: string, to: string, day: string) => `${from}>${to}@${day}`;

/** Rate of `to` per unit of `from` on a day (the latest published within ten days before it). */
export async function getRate(fromIn: string, toIn: string, dayIn: string, io: RateIo): Promise<{ rate: number; at: string } | null> {
  const from = String(fromIn ?? '').toUpperCase();
  const to = String(toIn ?? '').toUpperCase();
  if (!CODE.test(from) || !CODE.test(to) || !ISO.test(String(dayIn))) return null;
  const today = io.today();
  const day = dayIn > today ? today : dayIn;
  if (from === to) return { rate: 1, at: day };
  const key = cacheKey(from, to, day);
  const hit = io.cacheGet(key);
  if (typeof hit === 'number' && Number.isFinite(hit) && hit > 0) return { rate: hit, at: day };
  const start = addDaysIso(day, -LOOK_BACK_DAYS);
  let found: { rate: number; at: string } | null = null;
  if (to === 'ILS' || from === 'ILS') {
    const other = to === 'ILS' ? from : to;
    const r = rateOn(await rows(io, boiUrl(other, start, day), parseBoi), day);
    if (r) found = { rate: to === 'ILS' ? r.rate : 1 / r.rate, at: r.at };
  } else if (to === 'GBP' && BOE_SERIES[from]) {
    const r = rateOn(await rows(io, boeUrl(BOE_SERIES[from], start, day), parseBoe), day);
    if (r) found = { rate: 1 / r.rate, at: r.at };
  } else if (to === 'USD' && FED_SERIES[from]) {
    const s = FED_SERIES[from];
    const r = rateOn(await rows(io, fedUrl(start, day), (t) => parseFed(t, s.col)), day);
    if (r) found = { rate: s.perUsd ? 1 / r.rate : r.rate, at: r.at };
  }
  if (!found) {
    const perEur = async (cur: string) => (cur === 'EUR' ? { rate: 1, at: day } : rateOn(await rows(io, ecbUrl(cur, start, day), parseEcb), day));
    const a = await perEur(from);
    const b = a ? await perEur(to) : null;
    if (a && b) found = { rate: b.rate / a.rate, at: a.at < b.at ? a.at : b.at };
  }
  if (!found || !Number.isFinite(found.rate) || found.rate <= 0) return null;
  const old = addDaysIso(today, -LOOK_BACK_DAYS) > day;
  if (found.at === day || old) io.cacheSet(key, found.rate);
  return found;
}

export interface FxFields {
  fx: { rate: number; at: string; src: 'cb' | 'bank' | 'card' };
  fxDoc?: { rate: number; at: string; src: 'cb' };
  totalLocal: number;
}

/** The document's total in the core's currency at the central bank's rate of its day. */
export async function applyDocRate(doc: { currency?: string; total?: number; issuedAt?: string }, coreCurrency: string, io: RateIo): Promise<FxFields | null> {
  if (!doc.currency || typeof doc.total !== 'number' || !coreCurrency || doc.currency.toUpperCase() === coreCurrency.toUpperCase()) return null;
  const r = await getRate(doc.currency, coreCurrency, doc.issuedAt ?? io.today(), io);
  if (!r) return null;
  const rec = { rate: r.rate, at: r.at, src: 'cb' as const };
  return { fx: rec, fxDoc: rec, totalLocal: round2(doc.total * r.rate) };
}

/** Rates io over a plain map (the ledger store's "local/fx.json") and fetch. */
export function rateIo(cache: Record<string, number>, onChange: () => void, today: () => string, fetcher: typeof fetch = fetch): RateIo {
  return {
    async fetchText(url) {
      try {
        const res = await fetcher(url);
        return res.ok ? await res.text() : null;
      } catch {
        return null;
      }
    },
    cacheGet: (k) => cache[k],
    cacheSet: (k, v) => {
      cache[k] = v;
      onChange();
    },
    today,
  };
}
