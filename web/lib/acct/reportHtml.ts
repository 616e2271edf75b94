// The period report as one stand-alone HTML page: what is printed to PDF.
// Every text is escaped and every attribute written in double quotes.
import type { ClassTotal, Report, ReportRow } from './reports';

export type ReportT = (key: string, params?: Record<string, string | number>) => string;

export interface ReportLookups {
  supplier: (row: ReportRow) => string;
  cls: (classId: string) => string;
  period: (key: string) => string;
  file?: (fileId: string) => string;
  money: (n: number, currency?: string) => string;
  day: (iso: string) => string;
  month: (ym: string) => string;
}

export interface ReportHtmlOptions {
  lang: string;
  rtl: boolean;
  currency: string;
  weekly?: boolean;
  title: string;
  subtitle: string[];
  generated: string;
}

export function esc(text: unknown): string {
  return String(text ?? '')
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');
}

/** Numbers keep left to right inside right-to-left text. */
const ltr = (s: string) => `<bdi dir="ltr">${esc(s)}</bdi>`;

export const PIE_SIZE = 140;
export const PIE_R = 60;
export const INC_GREEN = '#2e7d32';
export const EXP_RED = '#c62828';

/** Income over expenses as a pie: a full circle when one side is zero, nothing when both are. */
export function pieSvg(inc: number, exp: number): string {
  const a = Math.max(0, inc);
  const b = Math.max(0, exp);
  if (!a && !b) return '';
  const c = PIE_SIZE / 2;
  const circle = (fill: string) => `<circle cx="${c}" cy="${c}" r="${PIE_R}" fill="${fill}"/>`;
  let body: string;
  if (!b) body = circle(INC_GREEN);
  else if (!a) body = circle(EXP_RED);
  else {
    const angle = (a / (a + b)) * Math.PI * 2;
    const x = c + PIE_R * Math.sin(angle);
    const y = c - PIE_R * Math.cos(angle);
    const large = angle > Math.PI ? 1 : 0;
    body = circle(EXP_RED) + `<path d="M${c},${c} L${c},${c - PIE_R} A${PIE_R},${PIE_R} 0 ${large} 1 ${x.toFixed(2)},${y.toFixed(2)} Z" fill="${INC_GREEN}"/>`;
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${PIE_SIZE}" height="${PIE_SIZE}" viewBox="0 0 ${PIE_SIZE} ${PIE_SIZE}">${body}</svg>`;
}

const STYLE = `
*{box-sizing:border-box}
body{font-family:"DejaVu Sans","Noto Sans",Arial,sans-serif;color:#111;margin:0;padding:28px;font-size:12px;background:#fff;width:794px}
h1{font-size:22px;margin:0 0 4px}
h2{font-size:15px;margin:18px 0 6px;border-bottom:1px solid #ccc;padding-bottom:3px}
.sub{color:#444;margin-bottom:10px}
.note{color:#8a4b00;margin:2px 0}
table{border-collapse:collapse;width:100%}
th,td{border-bottom:1px solid #e3e3e3;padding:3px 4px;text-align:start;vertical-align:top}
th{background:#f3f3f3;font-weight:700}
td.n,th.n{text-align:end;white-space:nowrap}
tr.tot td{font-weight:700;border-top:2px solid #999}
.legend span{display:inline-block;width:10px;height:10px;margin-inline-end:4px}
.bar{height:9px;border-radius:2px}
.foot{margin-top:22px;color:#555;font-size:10px;border-top:1px solid #ccc;padding-top:6px}
@page{size:A4;margin:12mm}
`;

function rowsTable(rows: readonly ReportRow[], dir: 'exp' | 'inc', t: ReportT, L: ReportLookups, totals: { net: number; vat: number; total: number }): string {
  const head = [t('x17reports.date'), t(dir === 'exp' ? 'x17reports.supplier' : 'x17reports.customer'), t('x17reports.cls'), t('x17reports.net'), t('x17reports.vat'), t('x17reports.total'), t('x17reports.month'), t('x17reports.docNo')];
  const th = head.map((h, i) => `<th${i >= 3 && i <= 5 ? ' class="n"' : ''}>${esc(h)}</th>`).join('');
  const body = rows
    .map((r) => {
      const marks = [r.credit ? t('x17reports.credit') : '', r.nonDeductible ? t('x17reports.nonDed') : '', r.pending ? t('x17reports.pendingMark') : ''].filter(Boolean);
      const who = esc(L.supplier(r)) + (marks.length ? ` <small>(${esc(marks.join(', '))})</small>` : '');
      const total = ltr(L.money(r.total)) + (r.orig ? ` <small>${ltr(L.money(r.orig.total, r.orig.currency))}</small>` : '');
      return `<tr><td>${ltr(L.day(r.date))}</td><td>${who}</td><td>${esc(r.classId ? L.cls(r.classId) : '')}</td><td class="n">${ltr(L.money(r.net))}</td><td class="n">${ltr(L.money(r.vat))}</td><td class="n">${total}</td><td>${esc(L.month(r.ym))}</td><td>${ltr(r.docNo ?? '')}</td></tr>`;
    })
    .join('');
  const tot = `<tr class="tot"><td colspan="3">${esc(t('x17reports.totals'))}</td><td class="n">${ltr(L.money(totals.net))}</td><td class="n">${ltr(L.money(totals.vat))}</td><td class="n">${ltr(L.money(totals.total))}</td><td colspan="2"></td></tr>`;
  return `<table><thead><tr>${th}</tr></thead><tbody>${body}${tot}</tbody></table>`;
}

function classTable(list: readonly ClassTotal[], t: ReportT, L: ReportLookups): string {
  if (!list.length) return `<p>${esc(t('x17reports.none'))}</p>`;
  const body = list.map((c) => `<tr><td>${esc(c.classId ? L.cls(c.classId) : t('x17reports.noClass'))}</td><td class="n">${ltr(String(c.n))}</td><td class="n">${ltr(L.money(c.total))}</td><td class="n">${ltr(c.pct.toFixed(1) + '%')}</td></tr>`).join('');
  return `<table><thead><tr><th>${esc(t('x17reports.cls'))}</th><th class="n">${esc(t('x17reports.count'))}</th><th class="n">${esc(t('x17reports.total'))}</th><th class="n">%</th></tr></thead><tbody>${body}</tbody></table>`;
}

function bars(items: readonly { label: string; inc: number; exp: number }[], L: ReportLookups): string {
  const max = Math.max(1, ...items.flatMap((x) => [Math.abs(x.inc), Math.abs(x.exp)]));
  const w = (v: number) => Math.round((Math.abs(v) / max) * 100);
  return `<table>${items
    .map((x) => `<tr><td style="width:22%">${esc(x.label)}</td><td><div class="bar" style="width:${w(x.inc)}%;background:${INC_GREEN}"></div><div class="bar" style="width:${w(x.exp)}%;background:${EXP_RED};margin-top:2px"></div></td><td class="n" style="width:28%">${ltr(L.money(x.inc))} / ${ltr(L.money(x.exp))}</td></tr>`)
    .join('')}</table>`;
}

export function reportHtml(report: Report, t: ReportT, L: ReportLookups, o: ReportHtmlOptions): string {
  const notes: string[] = [];
  const f = report.flags;
  if (f.pending) notes.push(t('x17reports.fPending', { n: f.pending }));
  if (f.fxMissing) notes.push(t('x17reports.fFx', { n: f.fxMissing }));
  if (f.undated) notes.push(t('x17reports.fUndated', { n: f.undated }));
  if (f.noSide) notes.push(t('x17reports.fNoSide', { n: f.noSide }));
  if (f.amountMissing) notes.push(t('x17reports.fAmount', { n: f.amountMissing }));
  if (f.dupOpen) notes.push(t('x17reports.fDup', { n: f.dupOpen }));
  const weeklyItems = report.weekly.map((w) => ({ label: L.day(w.from), inc: w.inc, exp: w.exp }));
  const monthlyItems = report.monthly.map((m) => ({ label: L.month(m.ym), inc: m.inc, exp: m.exp }));
  const balance = report.balance?.some((b) => b.value !== null)
    ? bars(report.balance.map((b) => ({ label: L.month(b.ym), inc: Math.max(0, b.value ?? 0), exp: Math.max(0, -(b.value ?? 0)) })), L)
    : `<p>${esc(t('x17reports.na'))}</p>`;
  const vat = report.vat
    ? `<h2>${esc(t('x17reports.vatTitle'))}</h2><table><thead><tr><th>${esc(t('x17reports.period'))}</th><th class="n">${esc(t('x17reports.vatOut'))}</th><th class="n">${esc(t('x17reports.vatIn'))}</th><th class="n">${esc(t('x17reports.vatDue'))}</th></tr></thead><tbody>${report.vat
        .map((v) => `<tr><td>${esc(L.period(v.key))}</td><td class="n">${ltr(L.money(v.out))}</td><td class="n">${ltr(L.money(v.inp))}</td><td class="n">${ltr(L.money(v.due))}</td></tr>`)
        .join('')}</tbody></table>`
    : '';
  const cpaMonths = report.cpa.filter((c) => c.fileIds.length);
  const cpa = cpaMonths.length
    ? `<ul>${cpaMonths.map((c) => `<li>${esc(L.month(c.ym))}: ${esc(c.fileIds.map((id) => L.file?.(id) ?? id).join(', '))}</li>`).join('')}</ul>`
    : `<p>${esc(t('x17reports.cpaNone'))}</p>`;
  const pie = pieSvg(report.inc.total, report.exp.total);
  const legend = pie
    ? `<div class="legend"><span style="background:${INC_GREEN}"></span>${esc(t('x17reports.income'))} ${ltr(L.money(report.inc.total))} &#160; <span style="background:${EXP_RED}"></span>${esc(t('x17reports.expenses'))} ${ltr(L.money(report.exp.total))}</div>`
    : '';
  return `<!DOCTYPE html><html lang="${esc(o.lang)}" dir="${o.rtl ? 'rtl' : 'ltr'}"><head><meta charset="utf-8"/><title>${esc(o.title)}</title><style>${STYLE}</style></head><body>`
    + `<h1>${esc(o.title)}</h1><div class="sub">${esc(o.subtitle.filter(Boolean).join(' · '))}</div>`
    + notes.map((n) => `<p class="note">${esc(n)}</p>`).join('')
    + (pie ? `<div>${pie}</div>${legend}` : '')
    + `<h2>${esc(t('x17reports.expenses'))}</h2>${rowsTable(report.exp.rows, 'exp', t, L, report.exp)}`
    + (report.exp.nonDeductible ? `<p>${esc(t('x17reports.nonDedSum'))}: ${ltr(L.money(report.exp.nonDeductible))}</p>` : '')
    + `<h2>${esc(t('x17reports.income'))}</h2>${rowsTable(report.inc.rows, 'inc', t, L, report.inc)}`
    + `<h2>${esc(t('x17reports.byClassExp'))}</h2>${classTable(report.byClass.exp, t, L)}`
    + `<h2>${esc(t('x17reports.byClassInc'))}</h2>${classTable(report.byClass.inc, t, L)}`
    + `<h2>${esc(t(o.weekly ? 'x17reports.weekly' : 'x17reports.monthly'))}</h2>${bars(o.weekly ? weeklyItems : monthlyItems, L)}`
    + `<h2>${esc(t('x17reports.balance'))}</h2>${balance}`
    + vat
    + `<h2>${esc(t('x17reports.cpa'))}</h2>${cpa}`
    + `<div class="foot">${esc(t('x17acct.disclaimer'))}<br/>${esc(o.generated)}</div>`
    + `</body></html>`;
}

/** A file title without the characters file systems refuse, at most 80 characters. */
export function cleanTitle(title: string): string {
  return title.replace(/[\\/:*?"<>|]/g, '-').slice(0, 80);
}
