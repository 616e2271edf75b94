// The period report of an accounting core: which documents count, their
// amounts in the core's currency, totals, classes, bars, balances, VAT due and
// the accountant's reports. Everything comes from the ledger of that core.
import { CLASS_BY_ID } from './classes';
import { labelYear, periodMonths, periodSpecs, type AcctDescriptor, type AcctMode } from './cores';
import { docsOf, txOf, type LedgerDoc, type LedgerView } from './ledger';
import { round2 } from './money';

export const REP_KINDS = ['month', 'two', 'quarter', 'half', 'year'] as const;
export type RepKind = (typeof REP_KINDS)[number];
export const MAX_WEEKS = 60;

type Acct = Pick<AcctDescriptor, 'year' | 'start' | 'period' | 'mode'>;

export interface Range {
  from: string;
  to: string;
}
export interface RepOption extends Range {
  kind: RepKind;
  idx: number;
  months: string[];
}
export interface ReportingPeriod extends Range {
  key: string;
  months: string[];
}

const pad = (n: number) => String(n).padStart(2, '0');
export const ymOf = (iso: string | null | undefined) => (/^\d{4}-\d{2}/.test(String(iso ?? '')) ? String(iso).slice(0, 7) : '');
export function lastDay(ym: string): string {
  const [y, m] = ym.split('-').map(Number);
  return `${ym}-${pad(new Date(Date.UTC(y, m, 0)).getUTCDate())}`;
}
export const inRange = (date: string | null | undefined, r: Range) => !!date && date >= r.from && date <= r.to;

/** The tax year's twelve months from the core's start month of its label year. */
export function taxYearMonths(acct: Pick<Acct, 'year' | 'start'>): string[] {
  const y0 = labelYear(acct.year);
  const start = acct.start || 1;
  return Array.from({ length: 12 }, (_, i) => {
    const m = start - 1 + i;
    return `${y0 + Math.floor(m / 12)}-${pad((m % 12) + 1)}`;
  });
}
export function taxYearRange(acct: Pick<Acct, 'year' | 'start'>): Range {
  const ms = taxYearMonths(acct);
  return { from: ms[0] + '-01', to: lastDay(ms[11]) };
}

const SPAN: Record<RepKind, number> = { month: 1, two: 2, quarter: 3, half: 6, year: 12 };

/** The windows of a report kind: every month, the 11 pairs of neighbouring months, 4 quarters, 2 halves, the year. */
export function repOptions(acct: Pick<Acct, 'year' | 'start'>, kind: RepKind): RepOption[] {
  const ms = taxYearMonths(acct);
  const n = SPAN[kind];
  const step = kind === 'two' ? 1 : n;
  const out: RepOption[] = [];
  for (let i = 0; i + n <= 12; i += step) {
    const months = ms.slice(i, i + n);
    out.push({ kind, idx: out.length, months, from: months[0] + '-01', to: lastDay(months[months.length - 1]) });
  }
  return out;
}

/** The core's own reporting periods (by its period setting), with their months. */
export function reportingPeriods(acct: Pick<Acct, 'year' | 'start' | 'period'>): ReportingPeriod[] {
  const ms = taxYearMonths(acct);
  const start = acct.start || 1;
  return periodSpecs(acct.period, start).map((key) => {
    const months = periodMonths(key, start).map((m) => ms[(m - start + 12) % 12]);
    return { key, months, from: months[0] + '-01', to: lastDay(months[months.length - 1]) };
  });
}

/** Today's month within the tax year, held to 0..11. */
export function refIndex(acct: Pick<Acct, 'year' | 'start'>, today: Date): number {
  const ms = taxYearMonths(acct);
  const ym = `${today.getFullYear()}-${pad(today.getMonth() + 1)}`;
  if (ym < ms[0]) return 0;
  if (ym > ms[11]) return 11;
  return ms.indexOf(ym);
}

const clamp = (v: number, lo: number, hi: number) => Math.max(lo, Math.min(hi, v));

/** The window of a kind that today falls in (for two months: the one ending with today's month). */
export function defaultRep(acct: Pick<Acct, 'year' | 'start'>, kind: RepKind, today: Date): RepOption {
  const i = refIndex(acct, today);
  const idx = kind === 'month' ? i : kind === 'two' ? clamp(i - 1, 0, 10) : kind === 'quarter' ? Math.floor(i / 3) : kind === 'half' ? Math.floor(i / 6) : 0;
  return repOptions(acct, kind)[idx];
}

/** The last reporting period that has ended by today, if any. */
export function lastEndedPeriod(acct: Pick<Acct, 'year' | 'start' | 'period'>, today: Date): ReportingPeriod | undefined {
  const d = `${today.getFullYear()}-${pad(today.getMonth() + 1)}-${pad(today.getDate())}`;
  return reportingPeriods(acct).filter((p) => p.to < d).pop();
}

const addDays = (iso: string, n: number) => {
  const d = new Date(iso + 'T00:00:00Z');
  d.setUTCDate(d.getUTCDate() + n);
  return d.toISOString().slice(0, 10);
};

/** Weeks of seven days from the range's start, the last one cut at its end; at most 60. */
export function weeksOf(r: Range): Range[] {
  const out: Range[] = [];
  for (let from = r.from; from <= r.to && out.length < MAX_WEEKS; from = addDays(from, 7)) {
    const end = addDays(from, 6);
    out.push({ from, to: end > r.to ? r.to : end });
  }
  return out;
}

/** A payslip's month's first day, else the issue date. */
export function docDate(d: Pick<LedgerDoc, 'kind' | 'issuedAt' | 'payslip'>): string | undefined {
  const month = (d.payslip as { month?: unknown } | undefined)?.month;
  if (d.kind === 'payslip' && typeof month === 'string' && /^\d{4}-\d{2}/.test(month)) return month.slice(0, 7) + '-01';
  const at = String(d.issuedAt ?? '');
  return /^\d{4}-\d{2}-\d{2}/.test(at) ? at.slice(0, 10) : undefined;
}

/** Not confirmed, and either not sure or changed by hand. */
export const isPendingDoc = (d: Pick<LedgerDoc, 'confirmedAt' | 'sure' | 'manual'>) => !d.confirmedAt && (!d.sure || !!d.manual);

export interface ReportOptions {
  coreCurrency: string;
  mode: AcctMode;
  side?: 'biz' | 'home';
  inject?: boolean;
  classIds?: readonly string[] | null;
  userClasses?: readonly { id: string; inject?: boolean }[];
}

export interface ReportRow {
  fileId: string;
  date: string;
  ym: string;
  dir: 'exp' | 'inc';
  kind: string;
  issuer?: string;
  customer?: string;
  supplierId?: string;
  classId?: string;
  docNo?: string;
  net: number;
  vat: number;
  total: number;
  orig?: { total: number; currency: string };
  credit?: boolean;
  nonDeductible?: boolean;
  pending?: boolean;
}

export interface SideTotals {
  rows: ReportRow[];
  net: number;
  vat: number;
  total: number;
}
export interface ClassTotal {
  classId: string;
  total: number;
  n: number;
  pct: number;
}
export interface VatRow extends Range {
  key: string;
  out: number;
  inp: number;
  due: number;
}
export interface ReportFlags {
  pending: number;
  fxMissing: number;
  undated: number;
  noSide: number;
  skippedKinds: number;
  amountMissing: number;
  dupOpen: number;
}
export interface Report extends Range {
  side?: 'biz' | 'home';
  exp: SideTotals & { nonDeductible: number };
  inc: SideTotals;
  byClass: { exp: ClassTotal[]; inc: ClassTotal[] };
  monthly: { ym: string; inc: number; exp: number }[];
  weekly: (Range & { inc: number; exp: number })[];
  balance: { ym: string; value: number | null }[] | null;
  cpa: { ym: string; fileIds: string[] }[];
  vat: VatRow[] | null;
  flags: ReportFlags;
}

const COUNTED = new Set(['invoice', 'credit', 'receipt', 'order']);
const kindOf = (k: string | undefined) => (k === 'taxInvoice' || k === 'invRcpt' ? 'invoice' : k ?? 'other');
const isInjection = (classId: string | undefined, user: ReportOptions['userClasses']) =>
  !!classId && (!!CLASS_BY_ID.get(classId.split('~')[0])?.inject || !!user?.some((u) => u.id === classId && u.inject));
const notDeductible = (classId: string | undefined) => !!classId && CLASS_BY_ID.get(classId.split('~')[0])?.deductible === false;
const num = (v: unknown): number | undefined => (typeof v === 'number' && Number.isFinite(v) ? v : undefined);

/** Net, VAT and total of a document in the core's currency, or why it cannot count. */
export function docAmounts(d: LedgerDoc, coreCurrency: string): { net: number; vat: number; total: number; orig?: { total: number; currency: string } } | 'amountMissing' | 'fxMissing' {
  let total = num(d.total);
  let net = num(d.net);
  let vat = num(d.vat);
  if (total === undefined && net !== undefined && vat !== undefined) total = net + vat;
  if (total === undefined && net === undefined) return 'amountMissing';
  if (net === undefined) net = total !== undefined && vat !== undefined ? total - vat : total!;
  if (total === undefined) total = net;
  if (vat === undefined) vat = Math.max(0, Math.abs(total) - Math.abs(net));
  let rate = 1;
  const foreign = !!d.currency && d.currency !== coreCurrency;
  if (foreign) {
    const local = num(d.totalLocal);
    const fxRate = num(d.fx?.rate);
    if (local !== undefined && total !== 0) rate = local / total;
    else if (fxRate !== undefined && fxRate > 0) rate = fxRate;
    else return 'fxMissing';
  }
  const neg = kindOf(d.kind) === 'credit' || total < 0;
  const s = neg ? -1 : 1;
  const [T, N, V] = [Math.abs(total), Math.abs(net), Math.abs(vat)];
  const totalC = round2(T * rate);
  const vatC = round2(V * rate);
  const netC = rate !== 1 && Math.abs(T - N - V) <= 0.015 ? round2(totalC - vatC) : round2(N * rate);
  const out: { net: number; vat: number; total: number; orig?: { total: number; currency: string } } = { net: s * netC, vat: s * vatC, total: s * totalC };
  if (foreign) out.orig = { total: s * T, currency: d.currency! };
  return out;
}

function byClass(rows: readonly ReportRow[], sideTotal: number): ClassTotal[] {
  const m = new Map<string, ClassTotal>();
  for (const r of rows) {
    const id = r.classId ?? '';
    const c = m.get(id) ?? { classId: id, total: 0, n: 0, pct: 0 };
    c.total = round2(c.total + r.total);
    c.n++;
    m.set(id, c);
  }
  const list = [...m.values()];
  for (const c of list) c.pct = sideTotal ? Math.round((c.total / sideTotal) * 1000) / 10 : 0;
  return list.sort((a, b) => b.total - a.total || a.classId.localeCompare(b.classId));
}

const sum = (rows: readonly ReportRow[], f: (r: ReportRow) => number) => round2(rows.reduce((a, r) => a + f(r), 0));

export function buildReport(view: LedgerView, coreId: string, period: Range & { months: string[] }, o: ReportOptions, acct: Acct): Report {
  const W: 'biz' | 'home' = o.mode === 'home' ? 'home' : o.mode === 'business' ? 'biz' : o.side ?? 'biz';
  const flags: ReportFlags = { pending: 0, fxMissing: 0, undated: 0, noSide: 0, skippedKinds: 0, amountMissing: 0, dupOpen: 0 };
  const rperiods = reportingPeriods(acct);
  const span: Range = { from: rperiods.length ? rperiods[0].from : period.from, to: rperiods.length ? rperiods[rperiods.length - 1].to : period.to };
  const exp: ReportRow[] = [];
  const inc: ReportRow[] = [];
  const spanRows: ReportRow[] = [];
  let nonDeductible = 0;
  const classFilter = o.classIds && o.classIds.length ? new Set(o.classIds) : null;

  for (const d of docsOf(view, coreId)) {
    const kind = kindOf(d.kind);
    const date = docDate(d);
    const inPeriod = inRange(date, period);
    const side = o.mode === 'home' ? 'home' : o.mode === 'business' ? 'biz' : d.side;
    if (!side) {
      if ((COUNTED.has(kind)) && inPeriod) flags.noSide++;
      continue;
    }
    if (side !== W) continue;
    if (W === 'biz' && (kind === 'receipt' || kind === 'payment' || kind === 'order')) {
      if (inPeriod) flags.skippedKinds++;
      continue;
    }
    if (!COUNTED.has(kind)) continue;
    if (d.noDir && !d.dir) continue;
    const dir = d.dir ?? (kind === 'order' ? undefined : 'exp');
    if (!dir) continue;
    if (!date) {
      flags.undated++;
      continue;
    }
    if (!inPeriod && !inRange(date, span)) continue;
    if (d.dupOf && !d.confirmedAt && !d.dupKept) {
      if (inPeriod) flags.dupOpen++;
      continue;
    }
    if (dir === 'inc' && !o.inject && isInjection(d.classId, o.userClasses)) continue;
    if (classFilter && !classFilter.has(d.classId ?? '')) continue;
    const am = docAmounts(d, o.coreCurrency);
    if (am === 'amountMissing' || am === 'fxMissing') {
      if (inPeriod) flags[am]++;
      continue;
    }
    const row: ReportRow = { fileId: d.fileId, date, ym: date.slice(0, 7), dir, kind, net: am.net, vat: am.vat, total: am.total };
    if (d.issuer) row.issuer = d.issuer;
    if (d.customer) row.customer = d.customer;
    if (d.supplierId) row.supplierId = d.supplierId;
    if (d.classId) row.classId = d.classId;
    if (d.docNo) row.docNo = d.docNo;
    if (am.orig) row.orig = am.orig;
    if (am.total < 0) row.credit = true;
    if (dir === 'exp' && notDeductible(d.classId)) {
      row.vat = 0;
      row.net = row.total;
      row.nonDeductible = true;
    }
    if (inRange(date, span)) spanRows.push(row);
    if (!inPeriod) continue;
    if (isPendingDoc(d)) {
      flags.pending++;
      row.pending = true;
    }
    if (row.nonDeductible) nonDeductible = round2(nonDeductible + row.total);
    (dir === 'exp' ? exp : inc).push(row);
  }

  if (o.inject) {
    for (const t of txOf(view, coreId)) {
      const at = String(t.at ?? '').slice(0, 10);
      if (!inRange(at, period) || !(num(t.amount)! > 0) || t.own || t.docId) continue;
      if (t.src !== 'bank' && t.src !== 'card') continue;
      const classId = typeof t.classId === 'string' ? t.classId : undefined;
      if (!isInjection(classId, o.userClasses)) continue;
      if (o.mode === 'combined' && classId && !classId.startsWith(W + '.') && !o.userClasses?.some((u) => u.id === classId)) continue;
      if (t.currency && t.currency !== o.coreCurrency) {
        flags.fxMissing++;
        continue;
      }
      inc.push({ fileId: t.fileId ?? t.id, date: at, ym: at.slice(0, 7), dir: 'inc', kind: 'transfer', issuer: t.text, classId, net: round2(t.amount!), vat: 0, total: round2(t.amount!) });
    }
  }

  const order = (a: ReportRow, b: ReportRow) => (a.date < b.date ? 1 : a.date > b.date ? -1 : a.fileId.localeCompare(b.fileId));
  exp.sort(order);
  inc.sort(order);
  const side = (rows: ReportRow[]): SideTotals => ({ rows, net: sum(rows, (r) => r.net), vat: sum(rows, (r) => r.vat), total: sum(rows, (r) => r.total) });
  const expT = side(exp);
  const incT = side(inc);

  const monthly = period.months.map((ym) => ({ ym, inc: sum(inc.filter((r) => r.ym === ym), (r) => r.total), exp: sum(exp.filter((r) => r.ym === ym), (r) => r.total) }));
  const weekly = weeksOf(period).map((w) => ({ ...w, inc: sum(inc.filter((r) => inRange(r.date, w)), (r) => r.total), exp: sum(exp.filter((r) => inRange(r.date, w)), (r) => r.total) }));

  const vat = o.mode === 'home'
    ? null
    : rperiods
        .filter((p) => p.months.some((m) => period.months.includes(m)))
        .map((p) => {
          const inP = spanRows.filter((r) => inRange(r.date, p));
          const out = sum(inP.filter((r) => r.dir === 'inc'), (r) => r.vat);
          const inp = sum(inP.filter((r) => r.dir === 'exp'), (r) => r.vat);
          return { key: p.key, from: p.from, to: p.to, out, inp, due: round2(out - inp) };
        });

  return {
    from: period.from,
    to: period.to,
    ...(o.mode === 'combined' ? { side: W } : {}),
    exp: { ...expT, nonDeductible },
    inc: incT,
    byClass: { exp: byClass(exp, expT.total), inc: byClass(inc, incT.total) },
    monthly,
    weekly,
    balance: balances(view, coreId, period.months, o.coreCurrency),
    cpa: period.months.map((ym) => ({
      ym,
      fileIds: docsOf(view, coreId)
        .filter((d) => d.kind === 'report' && (ymOf(d.addedAt) === ym || ymOf(docDate(d)) === ym))
        .map((d) => d.fileId)
        .sort(),
    })),
    vat,
    flags,
  };
}

/** Per month, the sum over accounts of each account's latest balance up to that month; null without any. */
function balances(view: LedgerView, coreId: string, months: readonly string[], coreCurrency: string): { ym: string; value: number | null }[] | null {
  type P = { at: string; seq: number; value: number };
  const accounts = new Map<string, P[]>();
  const add = (acc: string, p: P) => accounts.set(acc, [...(accounts.get(acc) ?? []), p]);
  const lines = txOf(view, coreId).filter((t) => t.src === 'bank' && num(t.balance) !== undefined && (!t.currency || t.currency === coreCurrency) && /^\d{4}-\d{2}-\d{2}/.test(String(t.at ?? '')));
  // A statement that lists its newest line first is read backwards.
  const byFile = new Map<string, typeof lines>();
  for (const t of lines) byFile.set(t.fileId ?? '', [...(byFile.get(t.fileId ?? '') ?? []), t]);
  for (const group of byFile.values()) {
    const seqOf = (t: (typeof lines)[number]) => Number(String(t.id).split('#')[1] ?? 0) || 0;
    group.sort((a, b) => seqOf(a) - seqOf(b));
    const newestFirst = group.length > 1 && String(group[0].at) > String(group[group.length - 1].at);
    group.forEach((t, i) => add(t.acctRef || String((t as { account?: unknown }).account ?? '') || t.fileId || '', { at: String(t.at).slice(0, 10), seq: newestFirst ? group.length - i : i, value: t.balance! }));
  }
  for (const d of docsOf(view, coreId)) {
    const close = num(d.balance?.close);
    if (d.kind !== 'bank' || close === undefined || (d.currency && d.currency !== coreCurrency)) continue;
    const p = d.period as { to?: string; month?: string } | undefined;
    const at = p?.to ?? (p?.month ? lastDay(p.month.slice(0, 7)) : docDate(d));
    if (!at) continue;
    add(d.acctRef || d.bank?.account || d.fileId, { at: at.slice(0, 10), seq: Number.MAX_SAFE_INTEGER, value: close });
  }
  if (!accounts.size) return null;
  return months.map((ym) => {
    if (![...accounts.values()].some((ps) => ps.some((p) => p.at.startsWith(ym)))) return { ym, value: null };
    const end = lastDay(ym);
    let total = 0;
    for (const ps of accounts.values()) {
      const upTo = ps.filter((p) => p.at <= end).sort((a, b) => (a.at < b.at ? -1 : a.at > b.at ? 1 : a.seq - b.seq));
      if (upTo.length) total += upTo[upTo.length - 1].value;
    }
    return { ym, value: round2(total) };
  });
}
