// Amounts and dates as they are printed on documents, read from plain text.

export type DateOrder = 'DMY' | 'MDY';

export interface MoneyHit {
  value: number;
  cur: string | null;
  dec: boolean;
  at: number;
  end: number;
  raw: string;
}

export interface DateHit {
  iso: string;
  at: number;
  end: number;
}

export function round2(x: number): number {
  if (!Number.isFinite(x)) return x;
  // Nudge by the sign so 1.005 rounds to 1.01 as printed, not to binary 1.00.
  return Math.round((x + Math.sign(x) * 1e-9) * 100) / 100 || 0;
}

export function near(a: number, b: number, tolerance = 0.011): boolean {
  return Number.isFinite(a) && Number.isFinite(b) && Math.abs(a - b) <= tolerance + 1e-9;
}

// Currency tokens, longest first so "US$" wins over "$".
const CUR_TOKENS: readonly [string, string][] = (
  [
    ['₪', 'ILS'], ['ש"ח', 'ILS'], ['ש״ח', 'ILS'], ['שח', 'ILS'], ['ILS', 'ILS'], ['NIS', 'ILS'],
    ['US$', 'USD'], ['USD', 'USD'], ['$', 'USD'],
    ['£', 'GBP'], ['GBP', 'GBP'],
    ['€', 'EUR'], ['EUR', 'EUR'],
    ['¥', 'JPY'], ['JPY', 'JPY'], ['円', 'JPY'],
    ['AED', 'AED'], ['د.إ', 'AED'],
    ['SAR', 'SAR'], ['ر.س', 'SAR'],
    ['BHD', 'BHD'], ['EGP', 'EGP'],
    ['AUD', 'AUD'], ['A$', 'AUD'],
    ['RUB', 'RUB'], ['₽', 'RUB'],
    ['CHF', 'CHF'],
    ['CAD', 'CAD'], ['CA$', 'CAD'], ['C$', 'CAD'],
    ['NZ$', 'NZD'], ['HK$', 'HKD'], ['NT$', 'TWD'], ['S$', 'SGD'],
  ] as [string, string][]
).sort((a, b) => b[0].length - a[0].length);

const CUR_MAP = new Map(CUR_TOKENS.map(([t, c]) => [t.toUpperCase(), c]));

function esc(s: string): string {
  return s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// Letter tokens must stand alone ("EUR" but not "EURO", "USD" not "USDT").
const CUR_ALT = CUR_TOKENS.map(([t]) => (/^[A-Z]+$/.test(t) ? `${esc(t)}(?![A-Za-z])` : esc(t))).join('|');

/** The ISO 4217 code of a printed currency token, or null. */
export function curOf(token: string | null | undefined): string | null {
  const t = String(token ?? '').trim().toUpperCase();
  if (!t) return null;
  if (/^[A-Z]{3}$/.test(t) && CUR_MAP.has(t)) return CUR_MAP.get(t)!;
  return CUR_MAP.get(t) ?? null;
}

const SPACE_GROUP = '[ \\u00a0\\u202f\\u2009]';
// Whole amount: sign, currency, digits (grouped or plain), decimals, trailing sign and currency.
const MONEY_RE = new RegExp(
  `(?:(\\(|-|−)\\s?)?(?:(${CUR_ALT})\\s?)?` +
    `(\\d{1,3}(?:([,.'’])\\d{3})(?:\\4\\d{3})*|\\d{1,3}(?:${SPACE_GROUP}\\d{3})+(?=[.,]\\d{1,2}(?!\\d))|\\d+)` +
    `(?:([.,])(\\d{1,2}))?(?![\\d])` +
    // A currency sign between two numbers belongs to the one after it.
    `(?:(-|−)(?![\\d]))?(\\))?(?:\\s?(${CUR_ALT})(?!\\s?\\d))?`,
  'gu',
);

/** Every amount in the text, in order of position. */
export function moneyIn(text: string): MoneyHit[] {
  const out: MoneyHit[] = [];
  const s = String(text ?? '');
  MONEY_RE.lastIndex = 0;
  let m: RegExpExecArray | null;
  while ((m = MONEY_RE.exec(s))) {
    const [raw, lead, curL, intPart, group, decSep, decPart, trail, close, curR] = m;
    let at = m.index;
    let end = at + raw.length;
    // A digit or letter glued before the amount means it is part of a word or code.
    const before = s[at - 1];
    if (before && /[\p{L}\d]/u.test(before) && !lead && !curL) {
      // "A12" or "x1.000": not an amount; move on past this run.
      continue;
    }
    if (group && decSep && group === decSep) {
      // "1.234.5" style: the last group is not a decimal part; read plain.
      MONEY_RE.lastIndex = at + 1;
      continue;
    }
    const intDigits = intPart.replace(/[^\d]/g, '');
    if (intDigits.length + (decPart?.length ?? 0) > 12) continue;
    let leadSign: string | undefined = lead;
    // A minus right after a digit or letter is a dash between two things, not a sign.
    if (leadSign && leadSign !== '(' && at > 0 && /[\p{L}\d]/u.test(s[at - 1])) {
      leadSign = undefined;
      at += 1;
    }
    const paren = leadSign === '(' && close === ')';
    if (leadSign === '(' && !paren) at += 1;
    const neg = paren || (leadSign !== undefined && leadSign !== '(') || !!trail;
    let value = Number(intDigits + (decPart ? '.' + decPart : ''));
    if (!Number.isFinite(value)) continue;
    value = round2(neg ? -value : value);
    const cur = curOf(curL ?? curR ?? null);
    out.push({ value, cur, dec: !!decPart, at, end, raw: s.slice(at, end).trim() });
  }
  return out;
}

/** The first amount of a text, as a number; null when there is none. */
export function parseMoney(text: string): number | null {
  const hits = moneyIn(text);
  return hits.length ? hits[0].value : null;
}

function pad2(n: number): string {
  return String(n).padStart(2, '0');
}

function validYmd(y: number, m: number, d: number): boolean {
  if (!(y >= 1900 && y <= 2099 && m >= 1 && m <= 12 && d >= 1)) return false;
  const last = new Date(Date.UTC(y, m, 0)).getUTCDate();
  return d <= last;
}

function ymd(y: number, m: number, d: number): string | null {
  return validYmd(y, m, d) ? `${y}-${pad2(m)}-${pad2(d)}` : null;
}

function fullYear(y: string): number {
  const n = Number(y);
  if (y.length === 4) return n;
  return n >= 70 ? 1900 + n : 2000 + n;
}

const EN_MONTHS = ['january', 'february', 'march', 'april', 'may', 'june', 'july', 'august', 'september', 'october', 'november', 'december'];
const HE_MONTHS: readonly string[][] = [
  ['ינואר'], ['פברואר'], ['מרץ', 'מרס'], ['אפריל'], ['מאי'], ['יוני'], ['יולי'], ['אוגוסט'], ['ספטמבר'], ['אוקטובר'], ['נובמבר'], ['דצמבר'],
];

/** Month number of an English (full or three-letter, "Sept" too) or Hebrew month name. */
export function monthOfName(word: string): number | null {
  const w = word.toLowerCase().replace(/\.$/, '');
  for (let i = 0; i < 12; i++) {
    const en = EN_MONTHS[i];
    if (w === en || (w.length >= 3 && en.startsWith(w) && (w.length === 3 || w === 'sept'))) return i + 1;
  }
  const he = w.replace(/^[בל]-?/, '');
  for (let i = 0; i < 12; i++) if (HE_MONTHS[i].includes(w) || HE_MONTHS[i].includes(he)) return i + 1;
  return null;
}

const MONTH_WORD = `[A-Za-z]{3,9}\\.?|[\\u05d0-\\u05ea]{3,8}`;
const DATE_RES: { re: RegExp; read: (m: RegExpExecArray, order: DateOrder) => string | null }[] = [
  {
    re: /(?<![\d])(\d{4})-(\d{1,2})-(\d{1,2})(?![\d])/g,
    read: (m) => ymd(Number(m[1]), Number(m[2]), Number(m[3])),
  },
  {
    re: /(?<![\d./])(?<!\d-)(\d{1,2})([./-])(\d{1,2})\2(\d{4}|\d{2})(?![\d])/g,
    read: (m, order) => {
      const a = Number(m[1]);
      const b = Number(m[3]);
      const y = fullYear(m[4]);
      return order === 'MDY' ? ymd(y, a, b) : ymd(y, b, a);
    },
  },
  {
    re: new RegExp(`(?<![\\d])(\\d{1,2})(?:st|nd|rd|th)?[ \\u00a0-]+(?:of )?(${MONTH_WORD})[ \\u00a0,-]+(\\d{4})(?![\\d])`, 'gu'),
    read: (m) => {
      const mo = monthOfName(m[2]);
      return mo ? ymd(Number(m[3]), mo, Number(m[1])) : null;
    },
  },
  {
    re: new RegExp(`(${MONTH_WORD})[ \\u00a0]+(\\d{1,2})(?:st|nd|rd|th)?,?[ \\u00a0]+(\\d{4})(?![\\d])`, 'gu'),
    read: (m) => {
      const mo = monthOfName(m[1]);
      return mo ? ymd(Number(m[3]), mo, Number(m[2])) : null;
    },
  },
];

/** Every date in the text with its position; numeric dates are read in the given order. */
export function datesIn(text: string, order: DateOrder = 'DMY'): DateHit[] {
  const s = String(text ?? '');
  const found: DateHit[] = [];
  for (const { re, read } of DATE_RES) {
    re.lastIndex = 0;
    let m: RegExpExecArray | null;
    while ((m = re.exec(s))) {
      const iso = read(m, order);
      if (!iso) continue;
      const at = m.index;
      const end = at + m[0].length;
      if (found.some((f) => at < f.end && end > f.at)) continue;
      found.push({ iso, at, end });
    }
  }
  return found.sort((a, b) => a.at - b.at);
}

/** A day and month without a year near the start of a line; the year comes from the reference day. */
export function shortDateAt(line: string, ref: string, order: DateOrder = 'DMY'): DateHit | null {
  const m = /^(\s{0,3})(\d{1,2})([./-])(\d{1,2})(?![\d]|[./-]\d)/.exec(String(line ?? ''));
  if (!m) return null;
  const refYear = Number(String(ref).slice(0, 4));
  if (!(refYear > 1900)) return null;
  const a = Number(m[2]);
  const b = Number(m[4]);
  const [mo, d] = order === 'MDY' ? [a, b] : [b, a];
  let iso = ymd(refYear, mo, d);
  if (!iso) return null;
  // A statement that runs over New Year: a December line read in January belongs to the year before.
  if (daysBetween(ref, iso) > 60) iso = ymd(refYear - 1, mo, d);
  if (!iso) return null;
  const at = m[1].length;
  return { iso, at, end: at + m[0].length - m[1].length };
}

/** The first month and year of a text as "YYYY-MM". */
export function monthYearIn(text: string): string | null {
  const s = String(text ?? '');
  let m = /(?<!\d)(\d{4})-(\d{2})(?![-\d])/.exec(s);
  if (m && Number(m[2]) >= 1 && Number(m[2]) <= 12) return `${m[1]}-${m[2]}`;
  m = /(?<![\d./])(\d{1,2})[./](\d{4})(?!\d)/.exec(s);
  if (m && Number(m[1]) >= 1 && Number(m[1]) <= 12) return `${m[2]}-${pad2(Number(m[1]))}`;
  const re = new RegExp(`(${MONTH_WORD})[ \\u00a0,]+(\\d{4})(?!\\d)`, 'gu');
  let w: RegExpExecArray | null;
  while ((w = re.exec(s))) {
    const mo = monthOfName(w[1]);
    if (mo) return `${w[2]}-${pad2(mo)}`;
  }
  return null;
}

/** The text with its dates blanked out, keeping every other position. */
export function maskDates(text: string, order: DateOrder = 'DMY'): string {
  let s = String(text ?? '');
  for (const d of datesIn(s, order)) s = s.slice(0, d.at) + ' '.repeat(d.end - d.at) + s.slice(d.end);
  return s;
}

export function isoOf(d: Date): string {
  return `${d.getUTCFullYear()}-${pad2(d.getUTCMonth() + 1)}-${pad2(d.getUTCDate())}`;
}

function dayMs(iso: string): number {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(iso ?? ''));
  return m ? Date.UTC(Number(m[1]), Number(m[2]) - 1, Number(m[3])) : NaN;
}

export function addDays(iso: string, n: number): string {
  const t = dayMs(iso);
  if (!Number.isFinite(t)) return iso;
  return isoOf(new Date(t + n * 86400000));
}

/** Whole days from a to b (positive when b is later). */
export function daysBetween(a: string, b: string): number {
  return Math.round((dayMs(b) - dayMs(a)) / 86400000);
}
