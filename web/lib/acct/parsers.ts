// Fields of invoices, bank statements and payslips, read from recognised text lines.

import { foldName, ilVatRate, nameKey, nameSim, PACKS, vatOf, type CountryPack, type PackSupplier } from './countryPacks';
import { curOf, datesIn, maskDates, monthYearIn, moneyIn, near, round2, shortDateAt, type DateOrder, type MoneyHit } from './money';

export interface BizNumber {
  kind: string;
  no: string;
  valid: boolean;
  line: number;
}

function lowerIncludes(line: string, word: string): number {
  return line.toLowerCase().indexOf(word.toLowerCase());
}

function uniqPacks(pack: CountryPack, packs?: readonly CountryPack[]): CountryPack[] {
  return [...new Set([pack, ...(packs ?? [])])];
}

/** Business numbers after their labels; a number failing its check digit is marked invalid. */
export function bizNumbers(lines: readonly string[], packs: readonly CountryPack[]): BizNumber[] {
  const out: BizNumber[] = [];
  lines.forEach((line, i) => {
    for (const p of packs)
      for (const form of p.bizNo) {
        const re = new RegExp(form.label.source, 'gi' + (form.label.flags.includes('u') ? 'u' : ''));
        let m: RegExpExecArray | null;
        while ((m = re.exec(line))) {
          const rest = line.slice(m.index + m[0].length);
          const lead = /^[\s:#.\-]{0,3}/.exec(rest)![0];
          const n = new RegExp('^' + form.number.source).exec(rest.slice(lead.length));
          if (!n) continue;
          const no = n[1].replace(/[\s-]/g, '').replace(/^GB/i, '');
          const digits = no.replace(/\D/g, '');
          const valid = form.check ? form.check(digits) : true;
          if (!out.some((b) => b.no === no && b.line === i)) out.push({ kind: form.kind, no, valid, line: i });
        }
      }
  });
  return out;
}

function startsWithLabel(line: string, labels: readonly string[]): string | null {
  const l = line.toLowerCase();
  let best: string | null = null;
  for (const lab of labels) {
    const i = l.indexOf(lab.toLowerCase());
    if (i >= 0 && i <= 4 && (!best || lab.length > best.length)) best = lab;
  }
  return best;
}

export function billTo(lines: readonly string[], pack: CountryPack): { customer: string | null; lines: number[] } {
  for (let i = 0; i < Math.min(30, lines.length); i++) {
    const lab = startsWithLabel(lines[i], pack.labels.billTo ?? []);
    if (!lab) continue;
    const at = lowerIncludes(lines[i], lab) + lab.length;
    let rest = lines[i].slice(at).replace(/^[\s:]+/, '');
    const used = [i];
    if (!rest.trim() && i + 1 < lines.length) {
      rest = lines[i + 1];
      used.push(i + 1);
    }
    const customer = rest.split(/\s{2,}/)[0].trim() || null;
    if (i + 1 < lines.length && !used.includes(i + 1)) used.push(i + 1);
    return { customer, lines: used };
  }
  return { customer: null, lines: [] };
}

export function knownSupplier(lines: readonly string[], packs: readonly CountryPack[], skip: ReadonlySet<number>): PackSupplier | null {
  let best: { s: PackSupplier; len: number; line: number } | null = null;
  for (let i = 0; i < Math.min(8, lines.length); i++) {
    if (skip.has(i)) continue;
    const l = ` ${foldName(lines[i])} `;
    for (const p of packs)
      for (const s of p.suppliers)
        for (const al of s.aliases) {
          const a = foldName(al);
          if (a && l.includes(` ${a} `) && (!best || a.length > best.len || (a.length === best.len && i < best.line))) best = { s, len: a.length, line: i };
        }
  }
  return best?.s ?? null;
}

const COMPANY_FORM = /\b(?:ltd|limited|inc|llc|plc|corp|gmbh)\b\.?|בע"מ|בע״מ/i;

function allLabels(pack: CountryPack, ...keys: string[]): string[] {
  return keys.flatMap((k) => pack.labels[k] ?? []);
}

export function findIssuer(lines: readonly string[], pack: CountryPack, skip: ReadonlySet<number>, nums: readonly BizNumber[], ownName?: string | null): string | null {
  const kindWords = Object.values(pack.kinds).flat().map((w) => w.toLowerCase());
  const dateLike = allLabels(pack, 'date', 'docNo', 'total');
  let best: { text: string; score: number } | null = null;
  for (let i = 0; i < Math.min(14, lines.length); i++) {
    if (skip.has(i)) continue;
    const line = lines[i].trim();
    if (!line) continue;
    const digits = line.replace(/\D/g, '').length;
    if (digits > line.replace(/\s/g, '').length / 2) continue;
    if (/@|www\.|https?:|\.(?:com|co\.uk|co\.il|org|net)\b/i.test(line)) continue;
    if (/\b(?:tel|phone|fax|mobile)\b|טל[׳']?|טלפון|פקס/i.test(line)) continue;
    if (kindWords.includes(line.toLowerCase())) continue;
    const hasAmountOrDate = moneyIn(line).some((m) => m.dec) || datesIn(line, pack.dateOrder).length > 0;
    if (hasAmountOrDate && dateLike.some((w) => lowerIncludes(line, w) >= 0)) continue;
    if (/^(?:original|copy|מקור|העתק)$/i.test(line)) continue;
    if (/payment confirmation|אישור תשלום/i.test(line)) continue;
    let cand = line;
    for (const p of [pack])
      for (const f of p.bizNo) {
        // A label inside a word (the dealer mark inside the company form "בע\"מ") is no label.
        const m = new RegExp(f.label.source, f.label.flags.replace('g', '') + 'g');
        for (let hit = m.exec(cand); hit; hit = m.exec(cand)) {
          if (hit.index > 0 && /[\p{L}\p{N}]/u.test(cand[hit.index - 1])) continue;
          cand = cand.slice(0, hit.index);
          break;
        }
      }
    cand = cand.split(/\s{2,}/)[0].replace(/[\s,;:\-|–]+$/, '').trim();
    if (cand.length < 2 || cand.length > 60) continue;
    if (ownName && nameSim(cand, ownName) >= 0.8) continue;
    let score = 10 - i;
    if (COMPANY_FORM.test(cand)) score += 4;
    if (nums.some((n) => n.line === i || n.line === i + 1)) score += 3;
    if (moneyIn(line).some((m) => m.dec)) score -= 3;
    if (/\d{3,}/.test(cand)) score -= 2;
    if (!best || score > best.score) best = { text: cand, score };
  }
  return best?.text ?? null;
}

export function docNumber(lines: readonly string[], pack: CountryPack): string | null {
  const labels = [...(pack.labels.docNo ?? [])].sort((a, b) => b.length - a.length);
  const NUM = /^[\s:#.]*(?:no\.?|number|#)?[\s:#.]*([A-Za-z]{0,4}[-/]?\d[\w\-/]{0,19})/i;
  for (let i = 0; i < Math.min(40, lines.length); i++) {
    const line = lines[i];
    for (const lab of labels) {
      const at = lowerIncludes(line, lab);
      if (at < 0) continue;
      const m = NUM.exec(line.slice(at + lab.length));
      if (m && !datesIn(m[1], pack.dateOrder).length) return m[1].replace(/[-/]$/, '');
      const before = /([A-Za-z]{0,4}[-/]?\d[\w\-/]{0,19})\s*[:#]?\s*$/.exec(line.slice(0, at));
      if (before && !datesIn(before[1], pack.dateOrder).length) return before[1];
    }
  }
  const titles = [...(pack.kinds.invoice ?? []), ...(pack.kinds.taxInvoice ?? []), ...(pack.kinds.invRcpt ?? []), ...(pack.kinds.receipt ?? []), ...(pack.kinds.credit ?? [])].sort((a, b) => b.length - a.length);
  for (let i = 0; i < Math.min(25, lines.length); i++) {
    for (const t of titles) {
      const at = lowerIncludes(lines[i], t);
      if (at < 0) continue;
      const m = /^[\s:#.]*(\d[\w\-/]{0,19})/.exec(lines[i].slice(at + t.length));
      if (m && !/^20[23]\d$/.test(m[1]) && !datesIn(m[1], pack.dateOrder).length) return m[1];
    }
  }
  return null;
}

export function issueDate(lines: readonly string[], pack: CountryPack): string | null {
  const dateLabels = pack.labels.date ?? [];
  const notDate = pack.labels.notDate ?? [];
  let best: { iso: string; len: number } | null = null;
  const head = lines.slice(0, 60);
  for (const line of head) {
    const low = line.toLowerCase();
    for (const lab of dateLabels) {
      let at = low.indexOf(lab.toLowerCase());
      while (at >= 0) {
        const inside = notDate.some((nd) => {
          const j = low.indexOf(nd.toLowerCase());
          return j >= 0 && j <= at && j + nd.length >= at + lab.length;
        });
        if (!inside) {
          const d = datesIn(line.slice(at + lab.length), pack.dateOrder)[0];
          if (d && (!best || lab.length > best.len)) best = { iso: d.iso, len: lab.length };
        }
        at = low.indexOf(lab.toLowerCase(), at + 1);
      }
    }
  }
  if (best) return best.iso;
  for (const line of head) {
    if (notDate.some((nd) => lowerIncludes(line, nd) >= 0)) continue;
    const d = datesIn(line, pack.dateOrder)[0];
    if (d) return d.iso;
  }
  return null;
}

export function currencyOf(lines: readonly string[], pack: CountryPack): string {
  const counts = new Map<string, number>();
  for (const line of lines) {
    for (const m of moneyIn(line)) if (m.cur) counts.set(m.cur, (counts.get(m.cur) ?? 0) + 1);
    for (const code of line.match(/\b[A-Z]{3}\b/g) ?? []) {
      const c = curOf(code);
      if (c && !moneyIn(line).some((m) => m.cur === c)) counts.set(c, (counts.get(c) ?? 0) + 1);
    }
  }
  let best: string | null = null;
  for (const [c, n] of counts) if (!best || n > counts.get(best)!) best = c;
  return best ?? pack.currency;
}

interface AmountLine {
  field: 'total' | 'net' | 'vat';
  labelRank: number;
  line: number;
  amounts: MoneyHit[];
  rate: number | null;
  included: boolean;
}

function labelAt(line: string, labels: readonly string[]): { label: string; at: number; rank: number } | null {
  const low = line.toLowerCase();
  let best: { label: string; at: number; rank: number } | null = null;
  labels.forEach((lab, rank) => {
    const l = lab.toLowerCase();
    let at = low.indexOf(l);
    while (at >= 0) {
      const before = low[at - 1];
      const after = low[at + l.length];
      // Whole words only, so "tax" in "taxi" and "net" in "network" are not labels.
      const edge = (c: string | undefined) => !c || !/[a-z]/.test(c);
      if (edge(before) && edge(after)) {
        if (!best || l.length > best.label.length) best = { label: lab, at, rank };
        break;
      }
      at = low.indexOf(l, at + 1);
    }
  });
  return best;
}

function amountLines(lines: readonly string[], pack: CountryPack): AmountLine[] {
  const out: AmountLine[] = [];
  const fields: ('total' | 'net' | 'vat')[] = ['net', 'vat', 'total'];
  lines.forEach((line, i) => {
    if (labelAt(line, pack.labels.excluded ?? [])) return;
    const hits = fields.map((f) => ({ f, l: labelAt(line, pack.labels[f] ?? []) })).filter((x) => x.l);
    if (!hits.length) return;
    // The longest label decides the field ("subtotal" over "total", "total before VAT" over "VAT").
    hits.sort((a, b) => b.l!.label.length - a.l!.label.length);
    const { f, l } = hits[0];
    const labEnd = l!.at + l!.label.length;
    // Dates blanked first: "31.12.24" would read as an amount of 31.12.
    const all = moneyIn(maskDates(line, pack.dateOrder)).filter((m) => !/%/.test(line.slice(m.end, m.end + 2)));
    let amounts = all.filter((m) => m.at >= labEnd && (m.dec || Math.abs(m.value) >= 1));
    if (!amounts.length) amounts = all.filter((m) => m.end <= l!.at && (m.dec || Math.abs(m.value) >= 1));
    if (!amounts.length && i + 1 < lines.length && !fields.some((g) => labelAt(lines[i + 1], pack.labels[g] ?? []))) amounts = moneyIn(maskDates(lines[i + 1], pack.dateOrder)).filter((m) => m.dec);
    if (!amounts.length) return;
    const pct = /(\d{1,2}(?:[.,]\d{1,2})?)\s?%/.exec(line);
    const included = f === 'vat' && /\b(?:incl(?:uding|\.)?|includes)\b|כולל/i.test(line.slice(0, l!.at));
    out.push({ field: f, labelRank: l!.rank, line: i, amounts, rate: pct ? Number(pct[1].replace(',', '.')) : null, included });
  });
  return out;
}

/** A VAT whose digits were printed out of order (a common misreading): the VAT part of the total at a known rate, within a cent. */
export function vatFromDigits(total: number, rates: readonly number[], printed: readonly (number | string)[]): number | null {
  const key = (x: number | string) => (typeof x === 'number' ? Math.abs(x).toFixed(2) : x).replace(/\D/g, '').split('').sort().join('');
  const seen = new Set(printed.map(key));
  for (const r of rates) {
    if (!(r > 0)) continue;
    for (const d of [0, -0.01, 0.01]) {
      const v = round2(vatOf(total, r) + d);
      if (v > 0 && seen.has(key(v))) return v;
    }
  }
  return null;
}

export interface InvoiceFields {
  issuer: string | null;
  known: PackSupplier | null;
  issuerNo: string | null;
  customer: string | null;
  customerNo: string | null;
  docNo: string | null;
  issuedAt: string | null;
  currency: string;
  net: number | null;
  vat: number | null;
  total: number | null;
  vatRate: number | null;
  derived: string[];
  consistent: boolean;
  bizNos: BizNumber[];
}

export function invoiceFields(lines: readonly string[], opts: { pack: CountryPack; packs?: readonly CountryPack[]; noKnown?: boolean; ownName?: string | null }): InvoiceFields {
  const pack = opts.pack;
  const packs = uniqPacks(pack, opts.packs);
  const bizNos = bizNumbers(lines, packs);
  const bill = billTo(lines, pack);
  const billSet = new Set(bill.lines);
  const customerNo = bizNos.find((b) => b.valid && billSet.has(b.line))?.no ?? null;
  const issuerNo = bizNos.find((b) => b.valid && !billSet.has(b.line) && b.no !== customerNo)?.no ?? null;
  const known = opts.noKnown ? null : knownSupplier(lines, packs, billSet);
  const issuer = known?.name ?? findIssuer(lines, pack, billSet, bizNos, opts.ownName);
  const issuedAt = issueDate(lines, pack);
  const derived: string[] = [];

  const al = amountLines(lines, pack);
  const pick = (field: 'total' | 'net' | 'vat') => {
    let cands = al.filter((a) => a.field === field);
    if (field === 'total') {
      const nz = cands.filter((a) => a.amounts.some((m) => m.value !== 0));
      if (nz.length) cands = nz;
    }
    return [...cands].sort((a, b) => Number(a.included) - Number(b.included) || a.labelRank - b.labelRank || b.line - a.line)[0];
  };
  const tl = pick('total');
  let currency = currencyOf(lines, pack);
  const totalCur = tl ? tl.amounts.reduce((a, b) => (b.value > a.value ? b : a)).cur : null;
  // "$" on a document in another dollar currency stays that currency.
  if (totalCur && !(totalCur === 'USD' && /^(?:CAD|AUD|NZD|HKD|TWD|SGD)$/.test(currency))) currency = totalCur;
  const nl = pick('net');
  const vl = pick('vat');
  let total = tl ? Math.max(...tl.amounts.map((m) => m.value)) : null;
  let net = nl ? nl.amounts[nl.amounts.length - 1].value : null;
  let vat = vl ? vl.amounts[vl.amounts.length - 1].value : null;
  const rates = pack.vatRates.filter((r) => r > 0);
  const vatAtKnown = (t: number, v: number, tol: number) => rates.some((r) => near(vatOf(t, r), v, tol));
  if (total !== null && vat !== null && vat > total / 2) {
    const alt = al.filter((a) => a.field === 'vat').flatMap((a) => a.amounts).find((m) => vatAtKnown(total!, m.value, 0.02));
    vat = alt ? alt.value : null;
  }
  let sure = false;
  if (rates.length && (vl || nl) && total !== null && !(vat !== null && vatAtKnown(total, vat, 0.05))) {
    const decs = al.flatMap((a) => a.amounts).filter((m) => m.dec).map((m) => m.value);
    for (const r of rates) {
      for (const a of decs)
        for (const v of decs) {
          if (!(near(v, (a * r) / 100, 0.03) || Math.abs(v - (a * r) / 100) <= Math.abs(a * r) / 100 / 1000)) continue;
          if (!decs.some((s) => near(s, a + v, 0.01))) continue;
          if (near(a + v, total, 0.05)) {
            net = a;
            vat = v;
            sure = true;
          }
        }
      if (sure) break;
    }
  }
  if (!sure && total !== null && rates.length && vl && (vat === null || !vatAtKnown(total, vat, 0.05))) {
    const rate = vl.rate ?? rates[0];
    const vatAmounts = al.filter((a) => a.field === 'vat').flatMap((a) => a.amounts);
    const fromDigits = vatFromDigits(total, rates, vatAmounts.map((m) => m.raw));
    const fromLine = vatAmounts.find((m) => vatAtKnown(total!, m.value, 0.011));
    if (fromDigits !== null) vat = fromDigits;
    else if (fromLine) vat = fromLine.value;
    else if (vl.rate) {
      vat = vatOf(total, rate);
      derived.push('vat');
    }
  }
  if (total === null && net !== null && vat !== null) {
    total = round2(net + vat);
    derived.push('total');
  } else if (net === null && total !== null && vat !== null) {
    net = round2(total - vat);
    derived.push('net');
  } else if (vat === null && total !== null && net !== null && rates.length) {
    vat = round2(total - net);
    derived.push('vat');
  }
  if (total === null && !tl && !nl && !vl) {
    const decs = lines.flatMap((l) => moneyIn(l)).filter((m) => m.dec && m.value > 0);
    if (decs.length) total = Math.max(...decs.map((m) => m.value));
  }
  let vatRate: number | null = null;
  let consistent = false;
  if (total !== null && net !== null && vat !== null && near(net + vat, total, 0.05)) {
    if (!rates.length || net === 0) consistent = true;
    else {
      const r = (vat / net) * 100;
      const k = pack.vatRates.find((x) => Math.abs(x - r) <= 0.15);
      vatRate = k ?? round2(r);
      consistent = k !== undefined;
    }
  }
  if (derived.includes('vat') && !sure) consistent = false;
  if (sure) consistent = true;
  if (total !== null && !consistent && rates.length && net !== null && vat !== null && vatRate === null && net !== 0) vatRate = round2((vat / net) * 100);

  const out: InvoiceFields = { issuer, known, issuerNo, customer: bill.customer, customerNo, docNo: docNumber(lines, pack), issuedAt, currency, net, vat, total, vatRate, derived, consistent, bizNos };
  if (pack.code === 'IL' && currency === 'ILS') ilVat(out, lines);
  return out;
}

/** Israeli invoices: fill a missing or doubtful VAT from the rate of the issue day. */
export function ilVat(f: InvoiceFields, lines: readonly string[]): InvoiceFields {
  if (f.consistent || f.total === null) return f;
  const rate = ilVatRate(f.issuedAt);
  const text = lines.join('\n');
  const readOk = f.net !== null && f.vat !== null && near(f.net + f.vat, f.total, 0.05) && f.vat <= vatOf(f.total, rate) + 0.01;
  if (readOk || /פטור|עוסק פטור|אפס|exempt|zero.rated/i.test(text)) return f;
  f.vat = vatOf(f.total, rate);
  f.net = round2(f.total - f.vat);
  f.vatRate = rate;
  f.derived = [...new Set([...f.derived.filter((d) => d !== 'vat' && d !== 'net'), 'vat', 'net'])];
  f.consistent = (PACKS.IL.kinds.taxInvoice ?? []).some((w) => text.includes(w));
  return f;
}

export interface BankRow {
  at: string;
  valueAt: string | null;
  text: string;
  ref: string | null;
  amount: number;
  balance: number | null;
  sure: boolean;
}

export interface BankStatement {
  bank: { name: string; code: string | null } | null;
  branch: string | null;
  account: string | null;
  from: string | null;
  to: string | null;
  open: number | null;
  close: number | null;
  currency: string;
  rows: BankRow[];
  signBy: 'balance' | 'sign' | 'keywords' | 'mixed';
}

export function findBank(lines: readonly string[], packs: readonly CountryPack[]): { name: string; code: string | null } | null {
  let best: { name: string; code: string | null; len: number } | null = null;
  for (const line of lines.slice(0, 20)) {
    const l = ` ${foldName(line)} `;
    for (const p of packs)
      for (const b of p.banks)
        for (const a of b.aliases) {
          const f = foldName(a);
          if (f && l.includes(` ${f} `) && (!best || f.length > best.len)) best = { name: b.name, code: b.code ?? null, len: f.length };
        }
  }
  if (best) return { name: best.name, code: best.code };
  const text = lines.slice(0, 20).join(' ').toLowerCase();
  for (const p of packs) for (const b of p.banks) if (b.web && text.includes(b.web)) return { name: b.name, code: b.code ?? null };
  for (const line of lines.slice(0, 25)) {
    const m = /(?<!\d)(\d{2})-(\d{3})-(\d{4,9})(?!\d)/.exec(line);
    if (!m) continue;
    const b = packs.flatMap((p) => p.banks).find((x) => x.code === m[1]);
    if (b) return { name: b.name, code: b.code ?? null };
  }
  return null;
}

export function accountInfo(lines: readonly string[], pack: CountryPack): { code: string | null; branch: string | null; account: string | null } {
  let code: string | null = null;
  let branch: string | null = null;
  let account: string | null = null;
  const head = lines.slice(0, 25);
  for (const line of head) {
    const m = /(?<!\d)(\d{2})-(\d{3})-(\d{4,9})(?!\d)/.exec(line);
    if (m) return { code: m[1], branch: m[2], account: m[3] };
  }
  for (const line of head) {
    const sc = /sort code[\s:]*(\d{2}-\d{2}-\d{2})/i.exec(line);
    if (sc && !branch) branch = sc[1];
    const br = labelAt(line, pack.labels.branch ?? []);
    if (br && !branch) {
      const m = /^[\s:#.]*(\d{9}|\d{1,4})(?!\d)/.exec(line.slice(br.at + br.label.length));
      if (m) branch = m[1];
    }
    const ac = labelAt(line, pack.labels.account ?? []);
    if (ac && !account) {
      const rest = line.slice(ac.at + ac.label.length);
      const m = /^[\s:#.]*(?:ending in\s*|[*xX•]{2,}\s*)?([\d-]{5,16})/.exec(rest);
      if (m) {
        const il = pack.code === 'IL' ? /^(\d{3})-(\d{5,9})$/.exec(m[1]) : null;
        if (il) {
          branch = branch ?? il[1];
          account = il[2];
        } else account = m[1].replace(/-/g, '');
      } else {
        const e = /ending in\s*(\d{4})(?!\d)/i.exec(rest);
        const f = /^(\D{0,24}?)(?:(\d{1,3})-)?(\d{4,9})(?!\d)/.exec(rest);
        if (e) account = e[1];
        else if (f && (f[2] || branch || f[3].length > 4) && !/(?:\p{L}{2,}\W+){3}\p{L}{2,}/u.test(f[1])) {
          if (f[2] && !branch) branch = f[2];
          account = f[3];
        }
      }
    }
  }
  if (!account) {
    for (const line of head) {
      const m = /\b(?:account|acct)\b.{0,20}?(?:ending in\s*|[*xX•]{3,}\s*)(\d{4})(?!\d)/i.exec(line);
      if (m) {
        account = m[1];
        break;
      }
    }
  }
  return { code, branch, account };
}

function textOf(line: string, order: DateOrder): { text: string; ref: string | null } {
  let s = line;
  for (const d of datesIn(s, order)) s = s.slice(0, d.at) + ' '.repeat(d.end - d.at) + s.slice(d.end);
  s = s.replace(/^\s*\d{1,2}[./-]\d{1,2}(?![./-]?\d)/, ' ');
  const hits = moneyIn(s).filter((m) => m.dec);
  for (const m of [...hits].reverse()) s = s.slice(0, m.at) + ' '.repeat(m.end - m.at) + s.slice(m.end);
  let ref: string | null = null;
  s = s.replace(/(?<![\d\p{L}])\d{4,12}(?![\d\p{L}])/gu, (x) => {
    if (!ref) ref = x;
    return ' ';
  });
  s = s.replace(/[₪$£€]|[←→⇐⇒]+\s*$/g, ' ').replace(/\s+/g, ' ').trim();
  return { text: s, ref };
}

export function parseBankStatement(pages: readonly (readonly string[])[], pack: CountryPack, packs?: readonly CountryPack[], currency?: string | null): BankStatement {
  const lines = pages.flat();
  const all = uniqPacks(pack, packs);
  const bank = findBank(lines, all);
  const info = accountInfo(lines, pack);
  const firstAfter = (labels: string[]): number | null => {
    for (const line of lines) {
      const l = labelAt(line, labels);
      if (!l) continue;
      const m = moneyIn(line.slice(l.at + l.label.length)).find((x) => x.dec);
      if (m) return m.value;
    }
    return null;
  };
  const open = firstAfter(pack.labels.opening ?? []);
  let close = firstAfter(pack.labels.closing ?? []);
  let from: string | null = null;
  let to: string | null = null;
  for (const line of lines.slice(0, 25)) {
    if (!labelAt(line, pack.labels.period ?? [])) continue;
    const ds = datesIn(line, pack.dateOrder);
    if (ds.length >= 2) {
      [from, to] = [ds[0].iso, ds[1].iso];
      break;
    }
  }
  const totalWords = ['total', 'סה"כ', 'סה״כ'];
  const raw: { at: string; valueAt: string | null; text: string; ref: string | null; amounts: MoneyHit[] }[] = [];
  for (const line of lines) {
    const ds = datesIn(line, pack.dateOrder);
    let at: string | null = null;
    let valueAt: string | null = null;
    if (ds.length && ds[0].at <= 3) {
      at = ds[0].iso;
      valueAt = ds[1]?.iso ?? null;
    } else if (to || from) {
      const sd = shortDateAt(line, (to ?? from)!, pack.dateOrder);
      if (sd) at = sd.iso;
    }
    if (!at) continue;
    if (totalWords.some((w) => lowerIncludes(line, w) >= 0) || labelAt(line, [...(pack.labels.opening ?? []), ...(pack.labels.closing ?? [])])) continue;
    let rest = line;
    for (const d of datesIn(rest, pack.dateOrder)) rest = rest.slice(0, d.at) + ' '.repeat(d.end - d.at) + rest.slice(d.end);
    const amounts = moneyIn(rest).filter((m) => m.dec);
    if (!amounts.length) continue;
    const { text, ref } = textOf(line, pack.dateOrder);
    raw.push({ at, valueAt, text, ref, amounts });
  }
  const withBalance = raw.filter((r) => r.amounts.length >= 2).length >= 0.6 * raw.length && raw.length > 0;
  const rows: BankRow[] = raw.map((r) => {
    let balance: number | null = null;
    let list = r.amounts;
    if (withBalance && list.length >= 2) {
      balance = list[list.length - 1].value;
      list = list.slice(0, -1);
    }
    const first = list.find((m) => m.value !== 0) ?? list[0];
    return { at: r.at, valueAt: r.valueAt, text: r.text, ref: r.ref, amount: first.value, balance, sure: false };
  });
  // Lines may run newest first; the balance before a line is the one of the line before it in time.
  const newestFirst = rows.length > 1 && rows[0].at > rows[rows.length - 1].at;
  const ordered = newestFirst ? [...rows].reverse() : rows;
  const credit = all.flatMap((p) => p.credit).map((w) => foldName(w));
  const methods = new Set<string>();
  let prev: number | null = open;
  for (const r of ordered) {
    const printedNeg = r.amount < 0;
    const mag = Math.abs(r.amount);
    if (prev !== null && r.balance !== null && (near(prev + mag, r.balance, 0.02) || near(prev - mag, r.balance, 0.02))) {
      r.amount = near(prev + mag, r.balance, 0.02) && !near(prev - mag, r.balance, 0.02) ? mag : near(prev - mag, r.balance, 0.02) && !near(prev + mag, r.balance, 0.02) ? -mag : r.amount;
      r.sure = true;
      methods.add('balance');
    } else if (printedNeg) {
      methods.add('sign');
    } else {
      const t = ` ${foldName(r.text)} `;
      r.amount = credit.some((w) => w && t.includes(` ${w} `)) ? mag : -mag;
      methods.add('keywords');
    }
    if (r.balance !== null) prev = r.balance;
  }
  const signBy = methods.size === 1 ? ([...methods][0] as BankStatement['signBy']) : methods.size === 0 ? 'balance' : 'mixed';
  if (!from && ordered.length) from = ordered[0].at;
  if (!to && ordered.length) to = ordered[ordered.length - 1].at;
  if (close === null) {
    const last = [...ordered].reverse().find((r) => r.balance !== null);
    close = last?.balance ?? null;
  }
  return {
    bank: bank ?? (info.code ? { name: all.flatMap((p) => p.banks).find((b) => b.code === info.code)?.name ?? '', code: info.code } : null),
    branch: info.branch,
    account: info.account,
    from,
    to,
    open,
    close,
    currency: currency ?? currencyOf(lines.slice(0, 25), pack),
    rows,
    signBy,
  };
}

export interface Payslip {
  gross: number | null;
  net: number | null;
  incomeTax: number | null;
  ni: number | null;
  health: number | null;
  pension: number | null;
  study: number | null;
  month: string | null;
  employer: string | null;
}

export function parsePayslip(pages: readonly (readonly string[])[], pack: CountryPack): Payslip {
  const lines = pages.flat();
  const keys = ['gross', 'net', 'incomeTax', 'ni', 'health', 'pension', 'study'] as const;
  const out: Payslip = { gross: null, net: null, incomeTax: null, ni: null, health: null, pension: null, study: null, month: null, employer: null };
  const ignored = ['year to date', 'ytd', 'מצטבר'];
  for (const line of lines) {
    // Every label on the line, the longest at each place; each takes the first amount before the next label.
    const low = line.toLowerCase();
    const found: { key: (typeof keys)[number] | null; at: number; end: number }[] = [];
    for (const k of [...keys, null]) {
      for (const lab of k ? pack.payslip[k] ?? [] : ignored) {
        const l = lab.toLowerCase();
        for (let at = low.indexOf(l); at >= 0; at = low.indexOf(l, at + 1)) {
          const edge = (c: string | undefined) => !c || !/[a-z]/.test(c);
          if (edge(low[at - 1]) && edge(low[at + l.length])) found.push({ key: k, at, end: at + l.length });
        }
      }
    }
    const kept = found
      .filter((f) => !found.some((g) => g !== f && g.at <= f.at && g.end >= f.end && g.end - g.at > f.end - f.at))
      .sort((a, b) => a.at - b.at);
    kept.forEach((f, i) => {
      if (!f.key || out[f.key] !== null) return;
      const stop = kept.slice(i + 1).find((g) => g.at >= f.end)?.at ?? line.length;
      const m = moneyIn(line.slice(f.end, stop)).find((x) => x.dec);
      if (m) out[f.key] = Math.abs(m.value);
    });
  }
  for (const line of lines.slice(0, 20)) {
    if (/period|month|for|לחודש|תקופה/i.test(line)) {
      const m = monthYearIn(line);
      if (m) {
        out.month = m;
        break;
      }
    }
  }
  if (!out.month) for (const line of lines) if ((out.month = monthYearIn(line))) break;
  for (const line of lines.slice(0, 15)) {
    const l = labelAt(line, pack.payslip.employer ?? []);
    if (!l) continue;
    const name = line.slice(l.at + l.label.length).replace(/^[\s:]+/, '').split(/\s{2,}/)[0].trim();
    if (name) {
      out.employer = name;
      break;
    }
  }
  return out;
}

export interface SupplierCardInfo {
  id: string;
  name: string;
  coreId?: string;
  bizNo?: string;
  phone?: string;
  address?: string;
}

/** The supplier card a document comes from, when its number, phone, name or address point to one card. */
export function matchSupplier(
  cards: readonly SupplierCardInfo[],
  doc: { issuer?: string | null; issuerNo?: string | null; lines: readonly string[]; coreId?: string | null },
): { id: string; name: string; sure: boolean; byNo: boolean; field: string } | null {
  const text = doc.lines.join('\n');
  const digitsText = text.replace(/(?<=\d)[\s-](?=\d)/g, '');
  const phones = (digitsText.match(/\+?\d{7,13}/g) ?? []).map((p) => p.replace(/^\+?972/, '').replace(/^0+/, ''));
  const issuerNo = String(doc.issuerNo ?? '').replace(/\D/g, '');
  const scored: { c: SupplierCardInfo; score: number; byNo: boolean; field: string; sure: boolean }[] = [];
  for (const c of cards) {
    const no = String(c.bizNo ?? '').replace(/\D/g, '');
    if (no && issuerNo && no !== issuerNo) continue;
    let score = 0;
    let byNo = false;
    const by: string[] = [];
    if (no.length >= 7 && (no === issuerNo || digitsText.includes(no))) {
      score += 10;
      byNo = true;
      by.push('no');
    }
    const phone = String(c.phone ?? '').replace(/\D/g, '').replace(/^972/, '').replace(/^0+/, '');
    if (phone.length >= 7 && phones.includes(phone)) {
      score += 3;
      by.push('phone');
    }
    const sim = doc.issuer ? nameSim(c.name, doc.issuer) : 0;
    const byName = doc.issuer ? sim >= 0.8 : c.name.trim().length >= 3 && doc.lines.slice(0, 12).some((l) => foldName(l).includes(foldName(c.name)));
    if (byName) {
      score += 3;
      by.push('name');
    }
    const addr = String(c.address ?? '').split(',')[0].trim();
    if (addr && /\d/.test(addr) && / /.test(addr) && foldName(text).includes(foldName(addr))) {
      score += 2;
      by.push('address');
    }
    if (score < 3) continue;
    const sure = byNo || (by.includes('phone') && (by.includes('name') || by.includes('address') || sim >= 0.5)) || (by.includes('name') && by.includes('address'));
    scored.push({ c, score, byNo, field: by[0], sure });
  }
  if (!scored.length) return null;
  scored.sort((a, b) => b.score - a.score || Number((b.c.coreId ?? '') === (doc.coreId ?? '')) - Number((a.c.coreId ?? '') === (doc.coreId ?? '')));
  const top = scored.filter((s) => s.score === scored[0].score);
  if (new Set(top.map((s) => nameKey(s.c.name))).size > 1) return null;
  const w = top[0];
  return { id: w.c.id, name: w.c.name, sure: w.sure, byNo: w.byNo, field: w.field };
}

export interface CardRow {
  at: string;
  text: string;
  amount: number;
  orig?: { amount: number; cur: string };
  deal?: number;
  inst?: { n: number; of: number };
}

export interface CardStatement {
  issuer: { key: string; name: string } | null;
  last4: string | null;
  chargeAt: string | null;
  total: number | null;
  totalBy?: 'sum';
  currency: string;
  rows: CardRow[];
}

const MASK = '[*xX•●·]';

export function cardIssuerOf(lines: readonly string[], packs: readonly CountryPack[]): { key: string; name: string } | null {
  let best: { key: string; name: string; len: number } | null = null;
  for (const line of lines.slice(0, 15)) {
    const l = ` ${foldName(line)} `;
    for (const p of packs)
      for (const ci of p.cardIssuers)
        for (const a of ci.aliases) {
          const f = foldName(a);
          if (f && l.includes(` ${f} `) && (!best || f.length > best.len)) best = { key: ci.key, name: ci.name, len: f.length };
        }
  }
  if (best) return { key: best.key, name: best.name };
  const head = lines.slice(0, 15).join(' ');
  if (/\bvisa\b/i.test(head)) return { key: 'visa', name: 'Visa' };
  if (/\bmaster\s?card\b|מאסטרקארד/i.test(head)) return { key: 'mastercard', name: 'Mastercard' };
  return null;
}

export function lastFour(lines: readonly string[], pack: CountryPack): string | null {
  const head = lines.slice(0, 30);
  const labels = (pack.labels.cardEnd ?? []).map((l) => l.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')).join('|') || '(?!)';
  for (const line of head) {
    const m =
      new RegExp(`${MASK}{2,}[ -]?(\\d{4})(?!\\d)`).exec(line) ??
      /ending in\s*(\d{4})(?!\d)/i.exec(line) ??
      /המסתיים\s*ב[-־]?\s*(\d{4})(?!\d)/.exec(line) ??
      new RegExp(`(?:${labels})[\\s:]*(?:[*xX•●·\\d -]{0,12}?)(\\d{4})(?!\\d)`, 'i').exec(line);
    if (m) return m[1];
  }
  for (const line of head) {
    const m = new RegExp(`(?:${labels})\\D{0,30}?(\\d{4})(?!\\d)`, 'i').exec(line);
    if (m && !(Number(m[1]) >= 1900 && Number(m[1]) <= 2099)) return m[1];
  }
  return null;
}

export function isCardTitle(line: string, pack: CountryPack): boolean {
  return (pack.kinds.card ?? []).some((w) => lowerIncludes(line, w) >= 0);
}

const REFUND = /\b(?:refund|credit|reversal)\b|זיכוי|החזר/i;
const REMINDER = /payment reminder|minimum payment|תזכורת/i;

export function parseCardStatement(pages: readonly (readonly string[])[], pack: CountryPack, packs?: readonly CountryPack[], currency?: string | null): CardStatement {
  const lines = pages.flat();
  const all = uniqPacks(pack, packs);
  const chargeLabels = [...(pack.labels.chargeDate ?? []), ...(pack.labels.chargeTotal ?? [])];
  let chargeAt: string | null = null;
  for (const line of lines.slice(0, 40)) {
    if (!labelAt(line, chargeLabels)) continue;
    const d = datesIn(line, pack.dateOrder)[0];
    if (d) {
      chargeAt = d.iso;
      break;
    }
  }
  let total: number | null = null;
  const chargeTotals: number[] = [];
  // Israeli statements print "deals for charge on <date>" with the one amount charged.
  for (const line of lines) {
    if (!/^.?\s*(?:עסקאות|חיובים)\s+(?:ל|ב)?חיוב/.test(line) || !datesIn(line, pack.dateOrder).length) continue;
    const decs = moneyIn(maskDates(line, pack.dateOrder)).filter((m) => m.dec);
    if (decs.length === 1) {
      total = Math.abs(decs[0].value);
      break;
    }
  }
  for (const [i, line] of lines.entries()) {
    const l = labelAt(line, pack.labels.chargeTotal ?? []);
    if (!l) continue;
    const after = moneyIn(line.slice(l.at + l.label.length)).find((m) => m.dec);
    if (total === null && i < 40) total = after ? Math.abs(after.value) : Math.abs(moneyIn(line).find((m) => m.dec)?.value ?? NaN);
    if (datesIn(line, pack.dateOrder).length && after) chargeTotals.push(Math.abs(after.value));
  }
  if (total !== null && !Number.isFinite(total)) total = null;
  const cur = currency ?? currencyOf(lines, pack);
  const labelsAll = Object.values(pack.labels).flat();
  const posted: CardRow[] = [];
  const pending: CardRow[] = [];
  let inPending = false;
  const ref = chargeAt ?? lines.map((l) => datesIn(l, pack.dateOrder)[0]?.iso).find(Boolean) ?? null;
  for (const line of lines) {
    const decs = moneyIn(line).filter((m) => m.dec);
    const ds = datesIn(line, pack.dateOrder);
    if (!decs.length && !ds.length && line.trim()) {
      inPending = /pending|ממתינ/i.test(line);
      continue;
    }
    let at: string | null = ds.length && ds[0].at <= 3 ? ds[0].iso : null;
    if (!at && ref) at = shortDateAt(line, ref, pack.dateOrder)?.iso ?? null;
    if (!at || !decs.length) continue;
    if (/\btotal\b|סה"כ|סה״כ/i.test(line) || labelAt(line, labelsAll) || REMINDER.test(line)) continue;
    let rest = line;
    for (const d of ds) rest = rest.slice(0, d.at) + ' '.repeat(d.end - d.at) + rest.slice(d.end);
    const amts = moneyIn(rest).filter((m) => m.dec);
    const last = amts[amts.length - 1];
    let amount = last.value;
    if (REFUND.test(line)) amount = -Math.abs(amount);
    const row: CardRow = { at, text: textOf(line, pack.dateOrder).text, amount };
    if (amts.length >= 2) {
      const first = amts[0];
      if (first.cur && last.cur !== first.cur && first.cur !== cur) row.orig = { amount: first.value, cur: first.cur };
      else row.deal = first.value;
    }
    for (const re of pack.installments) {
      const m = re.exec(line);
      if (!m) continue;
      const n = Number(m[1]);
      const of = Number(m[2]);
      if (n >= 1 && n <= of && of >= 2 && of <= 72) {
        row.inst = { n, of };
        break;
      }
    }
    (inPending ? pending : posted).push(row);
  }
  const rows = posted.length ? posted : pending;
  const sum = round2(rows.reduce((a, r) => a + r.amount, 0));
  const out: CardStatement = { issuer: cardIssuerOf(lines, all), last4: lastFour(lines, pack), chargeAt, total, currency: cur, rows };
  const chargeSum = round2(chargeTotals.reduce((a, b) => a + b, 0));
  if (chargeTotals.length > 1 && Math.abs(chargeSum - sum) <= 1 && !(total !== null && Math.abs(total - sum) <= 1)) out.total = chargeSum;
  if (out.total === null && rows.length) {
    out.total = sum;
    out.totalBy = 'sum';
  }
  if (out.total !== null && out.total < 0 && sum > 0) out.total = Math.abs(out.total);
  return out;
}

/** An account number in a statement's file name ("Statement 12-345-678901.pdf", "acct_43218765"). */
export function accountInName(name: string): string | null {
  const m = /(?<!\d)\d{2,3}-\d{3}-(\d{4,9})(?!\d)/.exec(name) ?? /(?<!\d)(\d{6,12})(?!\d)/.exec(name.replace(/\d{4}-\d{2}-\d{2}/g, ' '));
  return m ? m[1] : null;
}

export function last4InName(name: string): string | null {
  const m = new RegExp(`(?:${MASK}{2,}|ending|end|last)[ _-]?(\\d{4})(?!\\d)`, 'i').exec(name) ?? /(?<!\d)(\d{4})(?!\d)(?=\D*$)/.exec(name.replace(/(?:19|20)\d{2}[-_]?\d{2}/g, ' '));
  return m && !/^(?:19|20)\d{2}$/.test(m[1]) ? m[1] : null;
}

export function bankTypeOf(lines: readonly string[]): 'checking' | 'savings' {
  return /\bsavings?\b|\bsaver\b|\bisa\b|חיסכון|פיקדון/i.test(lines.slice(0, 25).join(' ')) ? 'savings' : 'checking';
}

/** The account currency named on a statement's head lines. */
export function statementCurrency(lines: readonly string[], pack: CountryPack): string | null {
  const words: [RegExp, string][] = [
    [/שקל|ש"ח|ש״ח|₪|shekel/i, 'ILS'],
    [/dollar|דולר/i, 'USD'],
    [/euro|אירו|יורו/i, 'EUR'],
    [/pound|sterling|ליש"ט|לירה שטרלינג/i, 'GBP'],
  ];
  for (const line of lines.slice(0, 25)) {
    if (!/currency|מטבע/i.test(line) || /exchange|שער|המרה/i.test(line) || datesIn(line, pack.dateOrder).length) continue;
    const code = (line.match(/\b[A-Z]{3}\b/g) ?? []).map(curOf).find(Boolean);
    if (code) return code;
    for (const [re, c] of words) if (re.test(line)) return c;
  }
  return null;
}

export interface TransferFields {
  from: string | null;
  to: string | null;
  fromNo: string | null;
  ref: string | null;
  at: string | null;
  amount: number | null;
  currency: string | null;
}

const TRANSFER_LABELS: Record<'to' | 'from' | 'amount' | 'ref' | 'at', string[]> = {
  to: ['beneficiary', 'payee', 'recipient', 'to', 'שם המוטב', 'מוטב', 'לכבוד'],
  from: ['sender', 'from', 'payer', 'remitter', 'שם המעביר', 'מעביר', 'משלם'],
  amount: ['amount', 'סכום ההעברה', 'סכום'],
  ref: ['reference', 'ref', 'אסמכתא', 'מספר אסמכתא'],
  at: ['date', 'value date', 'execution date', 'תאריך ביצוע', 'תאריך'],
};

/** Fields of a bank transfer confirmation, read from lines split into cells. */
export function transferFields(columnLines: readonly string[], pack: CountryPack, packs?: readonly CountryPack[], dateOrder?: DateOrder): TransferFields {
  const order = dateOrder ?? pack.dateOrder;
  const all = uniqPacks(pack, packs);
  const bankNames = all.flatMap((p) => p.banks.flatMap((b) => b.aliases.map(foldName)));
  const rows = columnLines.map((l) => l.split(/\s{2,}|\t|\|/).flatMap((c) => {
    const m = /^([^:]{1,30}):\s*(.+)$/.exec(c.trim());
    return m ? [m[1] + ':', m[2]] : [c.trim()];
  }).filter(Boolean));
  const out: TransferFields = { from: null, to: null, fromNo: null, ref: null, at: null, amount: null, currency: null };
  const valueFor = (r: number, c: number): string[] => {
    const next = [rows[r][c].replace(/^[^:]*:\s*/, ''), rows[r][c + 1] ?? ''];
    for (let k = 1; k <= 3 && r + k < rows.length; k++) next.push(rows[r + k][c] ?? '');
    return next.filter((x) => x && x.trim());
  };
  const isName = (v: string) => /^[\p{L}\s.'"&\-]{2,60}$/u.test(v.trim()) && !bankNames.includes(foldName(v)) && !Object.values(TRANSFER_LABELS).flat().includes(v.trim().toLowerCase());
  rows.forEach((cells, r) => {
    cells.forEach((cell, c) => {
      for (const field of Object.keys(TRANSFER_LABELS) as (keyof typeof TRANSFER_LABELS)[]) {
        if (out[field] !== null) continue;
        const lab = [...TRANSFER_LABELS[field]].sort((a, b) => b.length - a.length).find((l) => {
          const i = cell.toLowerCase().indexOf(l);
          if (i < 0 || i > 12) return false;
          const after = cell.slice(i + l.length).trim();
          return after === '' || after.startsWith(':');
        });
        if (!lab) continue;
        const vals = valueFor(r, c);
        if (field === 'to' || field === 'from') {
          const v = vals.find(isName);
          if (v) out[field] = v.trim();
          if (field === 'from') {
            // The sender's account may stand in any later cell of the row ("Account 43218765").
            const no = [...vals, ...cells.slice(c + 1)].map((x) => /(?<!\d)(\d[\d -]{3,}\d)(?!\d)/.exec(x)?.[1].replace(/[\s-]/g, '')).find((x) => x && x.length >= 5);
            if (no) out.fromNo = no;
          }
        } else if (field === 'amount') {
          const m = vals.map((v) => moneyIn(v)[0]).find(Boolean);
          if (m) {
            out.amount = Math.abs(m.value);
            out.currency = m.cur;
          }
        } else if (field === 'ref') {
          const v = vals.find((x) => /\d{3,}/.test(x));
          if (v) out.ref = v.trim();
        } else {
          const d = vals.map((v) => datesIn(v, order)[0]).find(Boolean);
          if (d) out.at = d.iso;
        }
      }
    });
  });
  if (out.amount === null) {
    const m = columnLines.slice(0, 40).flatMap((l) => moneyIn(l)).find((x) => x.cur);
    if (m) {
      out.amount = Math.abs(m.value);
      out.currency = m.cur;
    }
  }
  return out;
}
