// Reading a document: from the text lines of its pages to a ledger document with its kind, parties,
// amounts, supplier, class and place, and how sure each part is. Pure: the engine saves the result.

import { classBase, classifyByRules, CLASS_BY_ID, otherOf, type Dir, type Side, type UserClass } from './classes';
import { detectCountry, nameSim, PACKS, type CountryPack } from './countryPacks';
import { allLines, normalizeLines, normalizeText, type DocTextIn } from './docText';
import { isPlainKind, type LedgerDoc, type LedgerProfile, type LedgerTx, type LedgerView } from './ledger';
import { isSure, learnedFix, lastPickedSupplier, lastSupplierClass, modelFor, predict, supplierFeatures, classFeatures, textFeatures, type LearnRecord, type Prediction, type SupplierMap } from './learning';
import { datesIn, round2 } from './money';
import { accountInName, accountInfo, cardIssuerOf, findBank, invoiceFields, ilVat, isCardTitle, last4InName, lastFour, matchSupplier, parseBankStatement, parseCardStatement, parsePayslip, transferFields, type SupplierCardInfo } from './parsers';

export const MAX_PAGES = 10;
export const COL_LINES = 80;
export const SURE = 0.95;
export const RECOG_VER = 7;

export interface RecogCore {
  coreId: string;
  year: string;
  mode: 'business' | 'home' | 'combined';
  period?: 'month' | 'bi' | 'quarter';
  fiscalStart?: [number, number];
  bizName?: string;
  bizNo?: string;
  familyName?: string;
  currency?: string;
  country?: string;
  hidden?: boolean;
}

export interface FileFacts {
  fileId: string;
  name: string;
  hash?: string;
  addedAt?: string;
  pages?: number;
}

export interface RecogContext {
  hint?: 'bank' | 'card' | null;
  cores: RecogCore[];
  profiles?: Record<string, Partial<LedgerProfile> & Record<string, unknown>>;
  ledger?: LedgerView | null;
  suppliers?: { cards: SupplierCardInfo[]; canon?: SupplierMap | null };
  target?: string | null;
  country?: string | null;
  userClasses?: UserClass[];
  hiddenClass?: (coreId: string, classId: string) => boolean;
  deviceId?: string;
}

export interface Route {
  coreId: string | null;
  lists: string[];
  pending: boolean;
  why: string[];
  supplier?: string | null;
  side?: Side | null;
}

export interface RecogResult {
  doc: LedgerDoc;
  txs: LedgerTx[];
  route: Route;
  name: string;
  dup: { docId: string; why: 'hash' | 'fields' } | null;
  text: string;
  supplier: { name: string | null; id: string | null; isNew: boolean; pred: Prediction | null };
  cls: { classId: string | null; conf: number; by: string } | null;
  needsAllPages: boolean;
  country: string;
}

// ---- Kind detection ------------------------------------------------------------------------------

const MULT: Record<string, number> = { invRcpt: 3, credit: 3, taxInvoice: 2, payslip: 1.5, tax: 1.3, bank: 1.2, card: 1.2, pension: 1.2 };
const INVOICE_FAMILY = ['invRcpt', 'credit', 'taxInvoice', 'invoice', 'receipt'];
const KIND_OF_KEY: Record<string, string> = { taxInvoice: 'invoice', invoice: 'invoice', invRcpt: 'invoice' };

export interface KindResult {
  key: string | null;
  kind: string;
  conf: number;
  scores: Record<string, number>;
  title: boolean;
  taxInv: boolean;
  invRcpt: boolean;
}

function escapeRe(s: string): string {
  return s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

const HEB_PREFIX = '[הבלומשכ]?';
const reCache = new Map<string, RegExp>();

/** A keyword as a pattern: loose about quotes, dots, blanks and dashes, Hebrew one-letter prefixes allowed. */
export function labelRe(word: string): RegExp {
  const hit = reCache.get(word);
  if (hit) return hit;
  let body = '';
  for (const ch of word) {
    if (/["'״׳]/.test(ch)) body += `["'״׳]?`;
    else if (ch === '.') body += '\\.?';
    else if (ch === ' ') body += '\\s*';
    else if (ch === '/' || ch === '-') body += '\\s*[/-]?\\s*';
    else body += escapeRe(ch);
  }
  const heb = /^[\u05d0-\u05ea]/.test(word) ? HEB_PREFIX : '';
  const tail = /[\p{L}]$/u.test(word) ? '(?![\\p{L}])' : '';
  const re = new RegExp(`(?<![\\p{L}\\p{N}])${heb}${body}${tail}`, 'iu');
  reCache.set(word, re);
  return re;
}

export function findLabel(line: string, words: readonly string[]): { word: string; at: number; len: number } | null {
  let best: { word: string; at: number; len: number } | null = null;
  for (const w of words) {
    const m = labelRe(w).exec(line);
    if (m && (!best || w.length > best.word.length)) best = { word: w, at: m.index, len: m[0].length };
  }
  return best;
}

function kindTitleOf(lines: readonly string[], words: readonly string[]): boolean {
  for (const line of lines.slice(0, 15)) {
    for (const w of words) {
      const m = labelRe(w).exec(line);
      if (!m) continue;
      if (line.length > w.length + 28) continue;
      if (m.index < 3 || line.length <= w.length + 8) return true;
    }
  }
  return false;
}

export function detectKind(pages: readonly (readonly string[])[], packs: readonly CountryPack[], hints: { bank?: boolean; card?: boolean } = {}): KindResult {
  const words: { key: string; w: string }[] = [];
  for (const p of packs) for (const [key, ws] of Object.entries(p.kinds)) for (const w of ws) words.push({ key, w });
  words.sort((a, b) => b.w.length - a.w.length);
  const scores: Record<string, number> = {};
  const seen = new Set<string>();
  const hits: Record<string, Set<string>> = {};
  const first = pages[0] ?? [];
  const headN = Math.min(12, first.length);
  pages.slice(0, 3).forEach((lines, pi) => {
    lines.forEach((orig, li) => {
      let line = orig;
      for (const { key, w } of words) {
        const re = labelRe(w);
        let m: RegExpExecArray | null;
        while ((m = re.exec(line))) {
          const weight = pi === 0 && li < headN ? 2 : 1;
          const id = key + '|' + w;
          scores[key] = (scores[key] ?? 0) + (seen.has(id) ? weight / 4 : weight);
          seen.add(id);
          (hits[key] ??= new Set()).add(w);
          line = line.slice(0, m.index) + ' '.repeat(m[0].length) + line.slice(m.index + m[0].length);
        }
      }
    });
  });
  if (hints.bank) scores.bank = (scores.bank ?? 0) + 4;
  if (hints.card) scores.card = (scores.card ?? 0) + 4;
  for (const k of Object.keys(scores)) scores[k] *= MULT[k] ?? 1;
  const keys = Object.keys(scores).filter((k) => scores[k] > 0);
  // "Tax invoice receipt" holds the tax invoice inside the longer word that took the hit.
  const taxWords = packs.flatMap((p) => p.kinds.taxInvoice ?? []);
  const taxInvScored = (scores.taxInvoice ?? 0) > 0 || [...(hits.invRcpt ?? [])].some((w) => taxWords.some((t) => labelRe(t).test(w)));
  const invRcptScored = (scores.invRcpt ?? 0) > 0;
  if (!keys.length) return { key: null, kind: 'other', conf: 0, scores, title: false, taxInv: false, invRcpt: false };
  let best = keys.reduce((a, b) => (scores[b] > scores[a] ? b : a));
  if (INVOICE_FAMILY.includes(best)) {
    if (invRcptScored && (scores.invRcpt >= 2 || best === 'receipt' || best === 'taxInvoice')) best = 'invRcpt';
    else if ((scores.credit ?? 0) >= 2) best = 'credit';
    else if ((best === 'invoice' && taxInvScored) || (best === 'receipt' && taxInvScored && scores.taxInvoice >= scores.receipt)) best = 'taxInvoice';
  }
  const fam = INVOICE_FAMILY.includes(best) ? INVOICE_FAMILY : [best];
  const h = fam.includes(best) && INVOICE_FAMILY.includes(best) ? Math.max(...fam.map((k) => scores[k] ?? 0)) : scores[best];
  const s = Math.max(0, ...keys.filter((k) => !fam.includes(k)).map((k) => scores[k]));
  const conf = Math.max(0, Math.min(1, (Math.min(h, 6) / 6) * 0.6 + (0.4 * (h - s)) / h));
  const titleWords = packs.flatMap((p) => (INVOICE_FAMILY.includes(best) ? [...INVOICE_FAMILY, 'payment'].flatMap((k) => p.kinds[k] ?? []) : (p.kinds[best] ?? [])));
  const title = kindTitleOf(first, titleWords);
  const kind = KIND_OF_KEY[best] ?? best;
  return {
    key: best, kind, conf: round2(conf), scores, title,
    taxInv: best === 'taxInvoice' || (best === 'invRcpt' && taxInvScored) || (kind === 'invoice' && taxInvScored),
    invRcpt: best === 'invRcpt',
  };
}

const PLAIN_WORDS: Record<string, string[]> = {
  legal: ['court', 'lawsuit', 'claim form', 'judgment', 'summons', 'בית משפט', 'כתב תביעה', 'פסק דין', 'הזמנה לדין'],
  contract: ['agreement', 'contract', 'terms and conditions', 'lease agreement', 'הסכם', 'חוזה', 'הסכם שכירות'],
  certificate: ['certificate', 'certify', 'diploma', 'תעודה', 'אישור לימודים', 'הריני לאשר'],
  letter: ['dear', 'sincerely', 'yours faithfully', 'kind regards', 'שלום רב', 'בברכה', 'לכבוד'],
};

export function plainKind(lines: readonly string[]): { kind: string | null; score: number } {
  let best: { kind: string | null; score: number } = { kind: null, score: 0 };
  for (const [kind, words] of Object.entries(PLAIN_WORDS)) {
    let score = 0;
    lines.slice(0, 80).forEach((l, i) => {
      for (const w of words) if (labelRe(w).test(l)) score += i < 12 ? 2 : 1;
    });
    if (kind === 'letter') score *= 0.6;
    if (score > best.score) best = { kind, score };
  }
  return best;
}

// ---- Routing -------------------------------------------------------------------------------------

export function taxYearRange(core: Pick<RecogCore, 'year' | 'fiscalStart'>): { from: string; to: string } {
  const y = parseInt(String(core.year), 10);
  const m = core.fiscalStart?.[0] ?? 1;
  const from = `${y}-${String(m).padStart(2, '0')}-01`;
  const end = new Date(Date.UTC(y + 1, m - 1, 1) - 86_400_000);
  return { from, to: end.toISOString().slice(0, 10) };
}

export function periodKeyOf(iso: string, period: RecogCore['period'] = 'month', start = 1): string {
  const month = parseInt(iso.slice(5, 7), 10);
  if (period === 'month') return String(month);
  const idx = (month - start + 12) % 12;
  if (period === 'quarter') return 'q' + (Math.floor(idx / 3) + 1);
  const a = Math.floor(idx / 2) * 2;
  const at = (i: number) => ((start - 1 + i) % 12) + 1;
  return `${at(a)}-${at(a + 1)}`;
}

const inYear = (core: RecogCore, iso: string) => {
  const r = taxYearRange(core);
  return iso >= r.from && iso <= r.to;
};

function coreScore(core: RecogCore, doc: LedgerDoc, text: string): number {
  const nos = [doc.issuerNo, doc.customerNo].map((n) => String(n ?? '').replace(/\D/g, '')).filter(Boolean);
  const own = String(core.bizNo ?? '').replace(/\D/g, '');
  if (own && (nos.includes(own) || text.replace(/(?<=\d)[\s-](?=\d)/g, '').includes(own))) return 10;
  const names = [doc.issuer, doc.customer].filter(Boolean) as string[];
  const mine = [core.bizName, core.familyName].filter(Boolean) as string[];
  if (names.some((n) => mine.some((m) => nameSim(n, m) >= 0.8))) return 6;
  if (mine.some((m) => m.length >= 3 && text.toLowerCase().includes(m.toLowerCase()))) return 4;
  return 0;
}

export function pickCore(cores: readonly RecogCore[], doc: LedgerDoc, target: string | null | undefined, text = ''): { core: RecogCore | null; why: string[] } {
  const visible = cores.filter((c) => !c.hidden);
  if (!visible.length) return { core: null, why: ['noCore'] };
  const byTarget = visible.find((c) => c.coreId === target) ?? null;
  const why: string[] = [];
  const best = (list: RecogCore[]) => list.map((c) => ({ c, s: coreScore(c, doc, text) })).sort((a, b) => b.s - a.s);
  if (!doc.issuedAt) {
    why.push('noDate');
    const added = String(doc.addedAt ?? '').slice(0, 10);
    const inAdded = added ? visible.filter((c) => inYear(c, added)) : [];
    return { core: byTarget ?? best(inAdded)[0]?.c ?? visible[0], why };
  }
  const fits = visible.filter((c) => inYear(c, doc.issuedAt!));
  if (!fits.length) return { core: byTarget ?? visible[0], why: ['noYearCore'] };
  if (fits.length === 1) {
    if (target && fits[0].coreId !== target) why.push('otherYear');
    return { core: fits[0], why };
  }
  const scored = best(fits);
  if (scored[0].s > 0 && scored[0].s > (scored[1]?.s ?? 0)) return { core: scored[0].c, why };
  return { core: (byTarget && fits.includes(byTarget) ? byTarget : null) ?? scored[0].c, why: ['coreAmbiguous'] };
}

export function placeDoc(cores: readonly RecogCore[], doc: LedgerDoc, target?: string | null, text = '', sure = false): Route {
  const { core, why } = pickCore(cores, doc, target, text);
  if (!core) return { coreId: null, lists: ['toIdentify'], pending: true, why, supplier: null, side: null };
  const lists: string[] = [];
  const start = core.fiscalStart?.[0] ?? 1;
  const day = doc.issuedAt ?? String(doc.addedAt ?? '').slice(0, 10);
  const outside = !!doc.issuedAt && !inYear(core, doc.issuedAt);
  const within = !!day && inYear(core, day);
  const dir = doc.dir ?? 'exp';
  const grand = (d: 'exp' | 'inc') => {
    lists.push(d === 'exp' ? 'expAll' : 'incAll');
    if (within) lists.push(`${d}:${periodKeyOf(day, core.period ?? 'month', start)}`);
    if (core.mode === 'combined' && doc.side) lists.push(`${d}:${doc.side}`);
  };
  const kind = doc.kind ?? 'other';
  if (outside) lists.push('general');
  else if (['invoice', 'receipt', 'credit', 'payment', 'order'].includes(kind) && (doc.dir || !doc.noDir)) {
    grand(dir);
    if (dir === 'exp' && doc.issuer) lists.push('supplier');
  } else if (kind === 'bank') lists.push('bank');
  else if (kind === 'card') lists.push('cards');
  else if (kind === 'transfer') {
    lists.push('transfers');
    if (dir === 'exp' && doc.issuer) lists.push('supplier');
  } else if (kind === 'pension') lists.push('pension');
  else if (kind === 'report') lists.push(core.mode === 'home' ? 'general' : 'reports');
  else if (kind === 'tax') lists.push(doc.issuer ? 'taxes' : 'taxes');
  else if (kind === 'payslip') {
    lists.push('payslips');
    if (core.mode === 'home' || (core.mode === 'combined' && doc.dir !== 'exp')) grand('inc');
    else if (doc.dir === 'exp') grand('exp');
  } else lists.push('general');
  const pending = !sure || why.length > 0 || lists.includes('general');
  if (pending) lists.push('toIdentify');
  return { coreId: core.coreId, lists, pending, why, supplier: doc.supplierId ?? null, side: doc.side ?? null };
}

export function autoName(name: string, date: string | null | undefined): string {
  if (!date || !/^\d{4}-\d{2}-\d{2}$/.test(date)) return name;
  const stamp = date.slice(8, 10) + date.slice(5, 7) + date.slice(0, 4);
  const dot = name.lastIndexOf('.');
  const base = dot > 0 ? name.slice(0, dot) : name;
  const ext = dot > 0 ? name.slice(dot) : '';
  return base.endsWith(stamp) ? name : `${base} ${stamp}${ext}`;
}

// ---- Duplicates ----------------------------------------------------------------------------------

const numKey = (s: string | null | undefined) => String(s ?? '').replace(/[^\p{L}\p{N}]/gu, '').replace(/^0+/, '').toUpperCase();
const sameFamily = (a?: string, b?: string) => a === b || (['invoice', 'receipt'].includes(a ?? '') && ['invoice', 'receipt'].includes(b ?? ''));

export function findDuplicate(doc: LedgerDoc, view: LedgerView | null | undefined, coreId?: string | null): { docId: string; why: 'hash' | 'fields' } | null {
  if (!view) return null;
  const others = Object.values(view.docs).filter((d) => d.fileId !== doc.fileId && !d.deletedAt && !d.moved && (!coreId || d.coreId === coreId));
  if (doc.hash) {
    const h = others.find((d) => d.hash === doc.hash);
    if (h) return { docId: h.fileId, why: 'hash' };
  }
  const no = numKey(doc.docNo);
  const supKey = (d: LedgerDoc) => d.supplierId || String(d.issuerNo ?? '').replace(/\D/g, '') || numKey(d.issuer);
  if (no && typeof doc.total === 'number') {
    const f = others.find((d) => numKey(d.docNo) === no && typeof d.total === 'number' && Math.abs(Math.abs(d.total) - Math.abs(doc.total!)) <= 0.011 && sameFamily(d.kind, doc.kind) && supKey(d) === supKey(doc));
    if (f) return { docId: f.fileId, why: 'fields' };
  }
  if (no.length >= 3 && typeof doc.total === 'number') {
    const total = Math.abs(doc.total).toFixed(2);
    const who = [String(doc.issuerNo ?? ''), String(doc.issuer ?? '')].filter((x) => x.length >= 3);
    const hit = others.find((d) => {
      if (!(isPlainKind(d.kind) || !d.docNo)) return false;
      const t = view.texts[d.fileId]?.text as string | undefined;
      return !!t && numKey(t).includes(no) && t.includes(total) && who.some((w) => t.includes(w));
    });
    if (hit) return { docId: hit.fileId, why: 'fields' };
  }
  return null;
}

// ---- Recognition ---------------------------------------------------------------------------------

function ownCurrency(core: RecogCore | null, ctx: RecogContext, pack: CountryPack): string {
  const prof = core ? ctx.profiles?.[core.coreId] : undefined;
  return (prof?.currency as string) || core?.currency || (core?.country ? PACKS[core.country]?.currency : undefined) || pack.currency;
}

const showsCurrency = (text: string, cur: string) => {
  const signs: Record<string, RegExp> = { ILS: /₪|ש"ח|\bILS\b|\bNIS\b/, USD: /\$|\bUSD\b/, GBP: /£|\bGBP\b/, EUR: /€|\bEUR\b/ };
  return (signs[cur] ?? new RegExp(`\\b${cur}\\b`)).test(text);
};

const TRANSFER_WORDS = /transfer|העברה|wire/i;
const SALARY_RE = /salary|wages|payroll|משכורת|שכר/i;
const RENT_RE = /\brent\b|lease|שכירות|שכר דירה/i;
const PUBLIC_RE = /ministry|council|municipality|government|university|משרד|עירייה|עיריית|ממשלה|רשות/i;
const COMPANY_RE = /\b(?:ltd|limited|inc|llc|plc|corp)\b|בע"מ|בע״מ/i;
// Class ids are side.direction.key.
const cid = (side: Side, dir: Dir, key: string) => `${side}.${dir}.${key}`;
const HOME_SUPPLIER_KEYS = new Set(['groceries', 'restaurants', 'clothing', 'health', 'care', 'toys', 'pets']);

export function recognize(input: DocTextIn, facts: FileFacts, ctx: RecogContext): RecogResult {
  // 1. Lines.
  const pages = input.pages.map((p) => normalizeLines(p.lines));
  const L0 = pages[0] ?? [];
  const T = pages.slice(0, MAX_PAGES).flat();
  const text = T.join('\n');
  const W = pages.slice(0, MAX_PAGES).flatMap((p) => p.slice(0, COL_LINES).map((l) => l.slice(0, 4000).split(/ {2,}|\t+/).map(normalizeText).filter(Boolean).join('  ')));
  const why: string[] = [];

  // 2. Core and country.
  const cores = ctx.cores ?? [];
  const core0 = cores.find((c) => c.coreId === ctx.target) ?? cores[0] ?? null;
  const pack = detectCountry(text.slice(0, 6000), core0?.country ?? ctx.country ?? 'IL');
  const packs = [...new Set([pack, PACKS.IL, PACKS.US, PACKS.GB])];
  const coreCur = ownCurrency(core0, ctx, pack);

  // 3. Statement hints.
  const bankFound = findBank(T.slice(0, 40), packs);
  const acct = accountInfo(T, pack);
  const issuerFound = cardIssuerOf(T, packs);
  const four = lastFour(T, pack) ?? last4InName(facts.name);
  const hints = { bank: !!bankFound && !!acct.account && !issuerFound, card: !!issuerFound && !!four };

  // 4. Kind.
  const kr = detectKind(pages, packs, hints);
  let kind = kr.kind;
  let kconf = kr.conf;
  let taxInv = kr.taxInv;
  let invRcpt = kr.invRcpt;
  const bankSt = () => parseBankStatement(pages, pack, packs, null);
  const cardSt = () => parseCardStatement(pages, pack, packs, null);
  if (kind === 'bank' || kind === 'card') {
    const inv = ['invoice', 'receipt', 'credit'].find((k) => (kr.scores[k === 'invoice' ? 'invoice' : k] ?? 0) > 0 || (k === 'invoice' && (kr.scores.taxInvoice ?? 0) > 0));
    const weakSt = kind === 'bank' ? (() => { const b = bankSt(); return b.open === null && b.close === null && b.rows.length < 2; })() : cardSt().rows.length === 0;
    if (inv && weakSt && kindTitleOf(L0, packs.flatMap((p) => p.kinds[inv === 'invoice' ? 'invoice' : inv] ?? []))) {
      kind = inv;
      kconf = 0.5;
    }
  }
  if (four && L0.slice(0, 15).some((l) => isCardTitle(l, pack))) {
    const b = bankSt();
    if (!(b.rows.length && (b.open !== null || b.close !== null)) && cardSt().rows.length) {
      kind = 'card';
      kconf = Math.max(kconf, 0.9);
    }
  }

  // 5. The engine's hint.
  let hintTaken = false;
  const weak = !kr.key || kconf < 0.5 || !kr.title;
  if (ctx.hint && (ctx.hint === kind || ((kind !== 'bank' && kind !== 'card') || kconf < 0.5))) {
    const parses = ctx.hint === 'bank' ? (() => { const b = bankSt(); return b.rows.length > 1 || b.open !== null || b.close !== null; })() : (() => { const c = cardSt(); return c.rows.length > 1 || c.total !== null; })();
    if (ctx.hint === kind || weak || (parses && !['invoice', 'receipt', 'credit'].includes(kind))) {
      kind = ctx.hint;
      kconf = Math.max(kconf, 0.9);
      hintTaken = true;
    }
  }

  // 6. No text, unknown or weak kinds.
  if (!T.length) {
    if (!hintTaken) kind = 'other';
    why.push('noText');
  } else if (!kr.key && !hintTaken) why.push('kindUnknown');
  else if (kconf < 0.5 && !hintTaken) why.push('kindWeak');

  // 7. Not an accounting document.
  const plain = plainKind(T);
  const inv0 = ['invoice', 'receipt', 'credit', 'payment', 'order', 'tax', 'pension', 'report'].includes(kind) ? invoiceFields(T, { pack, packs }) : null;
  let notAcct = kind === 'other';
  if (kind === 'bank') { const b = bankSt(); notAcct = !b.rows.length && b.open === null && b.close === null; }
  else if (kind === 'card') { const c = cardSt(); notAcct = !c.rows.length && c.total === null; }
  else if (kind === 'payslip') { const p = parsePayslip(pages, pack); notAcct = p.net === null && p.gross === null; }
  else if (['invoice', 'receipt', 'credit'].includes(kind) && inv0) {
    const totalNo = inv0.total !== null && !!inv0.docNo;
    const hasVat = inv0.vat !== null;
    const isWeak = !kr.key || kconf < 0.5;
    if (isWeak) notAcct = (plain.score >= 4 && !totalNo && !hasVat) || inv0.total === null;
    else notAcct = !kr.title && !totalNo && !hasVat && (plain.score >= 2 || inv0.total === null);
  }
  if (notAcct && !hintTaken && T.length) {
    const tf = transferFields(W, pack, packs);
    const wasAcct = kind !== 'other';
    if (tf.amount !== null && tf.to && (tf.from || tf.ref) && T.slice(0, 40).some((l) => TRANSFER_WORDS.test(l))) kind = 'transfer';
    else {
      kind = plain.score >= 2 && plain.kind ? plain.kind : 'other';
      if (wasAcct) why.push('notAcct');
    }
    taxInv = false;
    invRcpt = false;
  }

  // 8. Learned kind.
  const learn: LearnRecord[] = Object.values(ctx.ledger?.learn ?? {}) as unknown as LearnRecord[];
  if (kind === 'other' || (kconf < 0.5 && !isPlainKind(kind))) {
    const p = predict(modelFor(learn, 'kind'), textFeatures(T.slice(0, 12)))[0];
    if (p && isSure(p) && !p.exact && !['bank', 'card', 'payslip'].includes(p.label) && p.label !== kind) {
      kind = p.label;
      kconf = Math.max(kconf, p.p);
    }
  }
  const plainDoc = isPlainKind(kind);

  // 9. The document record.
  const doc: LedgerDoc = {
    fileId: facts.fileId, coreId: core0?.coreId, kind, name: facts.name, hash: facts.hash, addedAt: facts.addedAt,
    pages: facts.pages ?? input.pagesTotal ?? pages.length, readPages: pages.length, rv: RECOG_VER,
    ...(input.src !== 'none' ? { textSrc: input.src } : {}), ...(input.engine ? { ocrEngine: input.engine } : {}),
  } as LedgerDoc;
  if (!plainDoc && taxInv) doc.taxInv = true;
  if (!plainDoc && invRcpt) doc.invRcpt = true;

  // 10. Fields by kind.
  let txs: LedgerTx[] = [];
  let fieldsSure = false;
  let needsAllPages = false;
  let inv = inv0;
  const profileOf = (id?: string) => (id ? ctx.profiles?.[id] : undefined);
  const profAccounts = (): { account: string; ref: string }[] =>
    Object.entries(ctx.profiles ?? {}).flatMap(([, p]) => ((p?.banks as { account?: string; id?: string }[] | undefined) ?? []).filter((b) => String(b.account ?? '').length >= 5).map((b) => ({ account: String(b.account), ref: String(b.id ?? b.account) })));
  if (kind === 'bank') {
    const b = bankSt();
    needsAllPages = (input.pagesTotal ?? pages.length) > pages.length;
    const account = b.account ?? accountInName(facts.name) ?? profAccounts().find((a) => T.slice(0, 40).some((l) => l.replace(/\D/g, '').includes(a.account.replace(/\D/g, ''))))?.account ?? null;
    const prof = profAccounts().find((a) => account && a.account.replace(/\D/g, '').endsWith(account.replace(/\D/g, '')));
    doc.bank = { name: b.bank?.name, code: b.bank?.code ?? undefined, branch: b.branch ?? undefined, account: account ?? undefined };
    doc.period = { from: b.from ?? undefined, to: b.to ?? undefined };
    doc.balance = { open: b.open ?? undefined, close: b.close ?? undefined };
    doc.currency = b.currency;
    if (prof) doc.acctRef = prof.ref;
    txs = b.rows.map((r, i) => ({ id: `${facts.fileId}#${i + 1}`, coreId: core0?.coreId, at: r.at, valueAt: r.valueAt ?? undefined, amount: r.amount, currency: b.currency, text: r.text, ref: r.ref ?? undefined, balance: r.balance ?? undefined, src: 'bank', fileId: facts.fileId, acctRef: doc.acctRef }) as unknown as LedgerTx);
    fieldsSure = !!b.bank && !!account && b.rows.length > 0 && b.signBy === 'balance';
    if (!b.bank) why.push('bankUnknown');
    if (!account) why.push('accountUnknown');
    if (b.signBy !== 'balance') {
      if (b.rows.filter((r) => !r.sure).length > 1) why.push('signWeak');
      why.push('sign:' + b.signBy);
    }
    if (account && !prof) why.push('accountNotInProfile');
    if (!b.rows.length) why.push('noRows');
    doc.issuer = b.bank?.name;
  } else if (kind === 'card') {
    const c = cardSt();
    needsAllPages = (input.pagesTotal ?? pages.length) > pages.length;
    const last4 = c.last4 ?? last4InName(facts.name);
    const inProfile = Object.values(ctx.profiles ?? {}).some((p) => ((p?.cards as { last4?: string }[] | undefined) ?? []).some((x) => x.last4 === last4));
    doc.card = { issuer: c.issuer?.key, last4: last4 ?? undefined };
    doc.chargeAt = c.chargeAt ?? undefined;
    doc.total = c.total ?? undefined;
    doc.currency = c.currency;
    doc.issuer = c.issuer?.name;
    if (last4 && inProfile) doc.acctRef = 'card:' + last4;
    txs = c.rows.map((r, i) => ({
      id: `${facts.fileId}#${i + 1}`, coreId: core0?.coreId, at: c.chargeAt ?? r.at, dealAt: r.at, amount: -r.amount, currency: c.currency, text: r.text, src: 'card', fileId: facts.fileId, acctRef: doc.acctRef,
      ...(r.orig ? { orig: r.orig } : {}), ...(r.deal !== undefined ? { deal: r.deal } : {}), ...(r.inst ? { inst: r.inst } : {}),
    }) as unknown as LedgerTx);
    const sum = round2(c.rows.reduce((a, r) => a + r.amount, 0));
    const sumOk = c.total !== null && Math.abs(sum - c.total) <= 1;
    fieldsSure = !!c.issuer && !!last4 && c.rows.length > 0 && sumOk && c.totalBy !== 'sum';
    if (c.total !== null && !sumOk) why.push('totalSum');
    if (!c.issuer) why.push('issuerUnknown');
    if (!last4) why.push('last4Unknown');
    if (last4 && !inProfile) why.push('cardNotInProfile');
    if (c.totalBy === 'sum') why.push('totalMismatch');
  } else if (kind === 'payslip') {
    const p = parsePayslip(pages, pack);
    inv = invoiceFields(T, { pack, packs, noKnown: true });
    const employer = p.employer ?? inv.issuer;
    doc.payslip = p;
    doc.issuer = employer ?? undefined;
    doc.issuerNo = inv.issuerNo ?? undefined;
    doc.period = { month: p.month ?? undefined };
    doc.issuedAt = inv.issuedAt ?? (p.month ? p.month + '-01' : undefined);
    doc.total = p.net ?? undefined;
    doc.currency = inv.currency;
    const own = cores.find((c) => (c.bizNo && inv!.issuerNo && c.bizNo.replace(/\D/g, '') === inv!.issuerNo) || [c.bizName, c.familyName].some((n) => n && employer && nameSim(n, employer) >= 0.8));
    if (own) doc.dir = 'exp';
    else if (core0?.mode !== 'business') doc.dir = 'inc';
    else doc.noDir = true;
    fieldsSure = !!p.month && p.net !== null && p.gross !== null && !!employer;
    if (!p.month) why.push('noMonth');
    if (p.net === null || p.gross === null) why.push('amountsMissing');
  } else if (T.length) {
    inv = inv ?? invoiceFields(T, { pack, packs });
    if (kind === 'transfer') {
      const tf = transferFields(W, pack, packs);
      const mine = (n?: string | null) => !!n && cores.some((c) => [c.bizName, c.familyName].some((m) => m && nameSim(m, n) >= 0.8));
      const digits = (s: string) => s.replace(/\D/g, '');
      const ownAcc = (no?: string | null) => !!no && profAccounts().some((a) => digits(a.account).endsWith(digits(no).slice(-5)) || digits(no).endsWith(digits(a.account).slice(-5)));
      if (mine(tf.to) && !mine(tf.from)) {
        doc.dir = 'inc';
        doc.issuer = tf.from ?? undefined;
      } else if (mine(tf.from) || ownAcc(tf.fromNo)) {
        doc.dir = 'exp';
        doc.issuer = tf.to ?? undefined;
      } else doc.issuer = tf.to ?? undefined;
      doc.total = tf.amount ?? undefined;
      doc.currency = tf.currency ?? inv.currency;
      doc.issuedAt = tf.at ?? inv.issuedAt ?? undefined;
      if (tf.ref) doc.docNo = tf.ref;
      inv = { ...inv, net: null, vat: null, known: null };
    }
  }

  // 11. Direction and parties.
  const isMoney = ['invoice', 'receipt', 'credit', 'payment', 'order', 'tax'].includes(kind);
  if (inv && kind !== 'transfer' && kind !== 'payslip' && kind !== 'bank' && kind !== 'card') {
    doc.issuer = inv.issuer ?? undefined;
    doc.issuerNo = inv.issuerNo ?? undefined;
    doc.customer = inv.customer ?? undefined;
    doc.customerNo = inv.customerNo ?? undefined;
    const fix = learnedFix(learn, { kind, dir: null, issuer: inv.issuer, no: inv.issuerNo });
    if (fix.kind && ['invoice', 'receipt', 'credit', 'payment', 'order'].includes(fix.kind)) kind = doc.kind = fix.kind;
    const ownBiz = cores.some((c) => (c.bizNo && inv!.issuerNo && c.bizNo.replace(/\D/g, '') === inv!.issuerNo) || (c.bizName && inv!.issuer && nameSim(c.bizName, inv!.issuer) >= 0.8));
    let dir: Dir | undefined = fix.dir === 'inc' || fix.dir === 'exp' ? fix.dir : ownBiz && ['invoice', 'receipt', 'credit'].includes(kind) ? 'inc' : isMoney ? 'exp' : undefined;
    if (dir === 'inc') {
      doc.issuer = inv.customer ?? undefined;
      doc.issuerNo = inv.customerNo ?? undefined;
      doc.customer = inv.issuer ?? undefined;
      doc.customerNo = inv.issuerNo ?? undefined;
    }
    if (dir) doc.dir = dir;
    else if (!plainDoc) doc.noDir = true;
  }
  let supMatch: ReturnType<typeof matchSupplier> = null;
  if (doc.dir === 'exp' && ctx.suppliers?.cards?.length && kind !== 'payslip') {
    supMatch = matchSupplier(ctx.suppliers.cards, { issuer: doc.issuer, issuerNo: doc.issuerNo, lines: T.slice(0, 40), coreId: core0?.coreId });
    if (supMatch && !doc.issuer) doc.issuer = supMatch.name;
  }

  // 12. Israeli VAT.
  if (inv && pack.code === 'IL' && doc.taxInv && inv.currency === 'ILS' && ['invoice', 'receipt', 'credit'].includes(kind)) inv = ilVat(inv, T);

  // 13. Number, date and amounts.
  if (inv && !['bank', 'card', 'payslip', 'transfer'].includes(kind)) {
    doc.docNo = inv.docNo ?? undefined;
    if (!doc.docNo && (kind === 'payment' || plainDoc)) {
      for (const l of T.slice(0, 60)) {
        const m = /(?:transaction|confirmation|approval|reference|אסמכתא|אישור)\D{0,12}(\d[\d-]{3,19})/i.exec(l);
        if (m) { doc.docNo = m[1]; break; }
      }
    }
    doc.issuedAt = inv.issuedAt ?? undefined;
    doc.currency = inv.currency;
    doc.net = inv.net ?? undefined;
    doc.vat = inv.vat ?? undefined;
    doc.total = inv.total ?? undefined;
    doc.vatRate = inv.vatRate ?? undefined;
    if (inv.derived.length) doc.derived = inv.derived;
  }
  if (!doc.issuedAt && kind !== 'bank' && kind !== 'card') {
    const d = datesIn(facts.name.replace(/[_]/g, ' '), pack.dateOrder)[0] ?? (/(\d{4})-(\d{2})-(\d{2})/.exec(facts.name) ? { iso: /(\d{4}-\d{2}-\d{2})/.exec(facts.name)![1] } : null);
    if (d) {
      doc.issuedAt = d.iso;
      why.push('dateFromName');
    }
  }
  if (doc.currency && doc.currency !== coreCur && !showsCurrency(text, doc.currency)) {
    if (!(doc.currency === 'USD' && /^(?:AUD|CAD|NZD|HKD|SGD|TWD)$/.test(coreCur))) doc.currency = coreCur;
  }
  if (kind === 'credit') for (const k of ['net', 'vat', 'total'] as const) if (typeof doc[k] === 'number') doc[k] = -Math.abs(doc[k] as number);
  if (kind === 'tax') {
    const t = pack.taxes.find((x) => T.slice(0, 20).some((l) => findLabel(l, x.aliases)));
    if (t) doc.taxKey = t.key;
    else if (inv?.known?.tax) doc.taxKey = inv.known.tax;
  }
  if (!['bank', 'card', 'payslip'].includes(kind) && T.length) {
    const vatCountry = pack.vatRates.some((r) => r > 0);
    const consistent = !(doc.taxInv && vatCountry) || !!inv?.consistent;
    fieldsSure = !!doc.issuedAt && doc.total !== undefined && !!doc.issuer && consistent && !why.includes('dateFromName');
    if (!doc.issuedAt) why.push('noDate');
    if (doc.total === undefined) why.push('noTotal');
    if (!doc.issuer) why.push('noIssuer');
    if (!consistent) why.push('vatInconsistent');
  }
  if (plainDoc) {
    const read: Record<string, unknown> = {};
    for (const k of ['issuer', 'docNo', 'total', 'vat', 'currency'] as const) {
      if (doc[k] !== undefined) read[k] = doc[k];
      delete doc[k];
    }
    doc.read = read;
    fieldsSure = false;
  }

  // 14. Supplier.
  const head8 = T.slice(0, 8);
  const supPred = predict(modelFor(learn, 'supplier', ctx.suppliers?.canon), supplierFeatures(doc.issuer, head8), { bizNo: doc.issuerNo })[0] ?? null;
  const statement = kind === 'bank' || kind === 'card';
  const matchCounts = !!supMatch && !plainDoc && (supMatch.byNo || !isSure(supPred));
  const supKnown = (matchCounts && !!supMatch?.sure) || isSure(supPred) || (statement && (!!doc.acctRef || fieldsSure));
  if (!statement) {
    if (matchCounts && supMatch) doc.supplierId = supMatch.id;
    else if (supPred && supPred.p >= 0.5 && !supPred.label.startsWith('name:')) doc.supplierId = supPred.label;
    else {
      const last = lastPickedSupplier(learn, { issuer: doc.issuer, no: doc.issuerNo }, ctx.suppliers?.canon);
      if (last) doc.supplierId = last;
    }
  }
  if (!doc.issuer && supPred && isSure(supPred) && ctx.suppliers?.canon?.cards.get(supPred.label)) doc.issuer = ctx.suppliers.canon.cards.get(supPred.label)!.name;
  if (!supKnown && !plainDoc) why.push('supplierNew');

  // 15. Side (combined cores only).
  let sideSure = true;
  if (core0?.mode === 'combined') {
    const sp = predict(modelFor(learn, 'side'), classFeatures(doc.issuer, T.slice(0, 12)), { bizNo: doc.issuerNo })[0];
    const custIsBiz = cores.some((c) => (c.bizNo && (doc.customerNo === c.bizNo.replace(/\D/g, '') || text.includes(c.bizNo))) || (c.bizName && doc.customer && nameSim(c.bizName, doc.customer) >= 0.8));
    const known = inv?.known;
    const homeSup = !!known && (known.b === undefined || HOME_SUPPLIER_KEYS.has(known.h));
    const rule: Side = custIsBiz ? 'biz' : homeSup ? 'home' : 'biz';
    const side = (sp && (sp.label === 'biz' || sp.label === 'home') ? sp.label : rule) as Side;
    doc.side = side;
    doc.sideConf = sp && sp.label === side ? sp.p : custIsBiz ? 0.8 : 0.5;
    sideSure = isSure(sp) && sp!.label === rule;
    if (!sideSure) why.push('sideUnsure');
  }

  // 16. Class.
  let cls: RecogResult['cls'] = null;
  let classSure = true;
  const classKinds = ['invoice', 'receipt', 'credit', 'payment', 'tax', 'payslip', 'transfer'];
  if (doc.dir && classKinds.includes(kind)) {
    const side: Side = doc.side ?? (core0?.mode === 'home' ? 'home' : 'biz');
    const dir = doc.dir;
    let guess: { classId: string; conf: number; by: string };
    if (kind === 'payslip') guess = dir === 'inc' ? { classId: cid('home', 'inc', 'salary'), conf: 0.8, by: 'rules' } : { classId: cid('biz', 'exp', 'salaries'), conf: 0.8, by: 'rules' };
    else if (dir === 'inc' && kind !== 'tax') {
      if (side === 'home') guess = SALARY_RE.test(text) ? { classId: cid('home', 'inc', 'salary'), conf: 0.6, by: 'keywords' } : RENT_RE.test(text) ? { classId: cid('home', 'inc', 'rental'), conf: 0.5, by: 'keywords' } : { classId: cid('home', 'inc', 'other'), conf: 0.3, by: 'default' };
      else guess = PUBLIC_RE.test(doc.issuer ?? '') ? { classId: cid('biz', 'inc', 'institution'), conf: 0.6, by: 'keywords' } : COMPANY_RE.test(doc.issuer ?? '') || /^5\d{8}$/.test(doc.issuerNo ?? '') ? { classId: cid('biz', 'inc', 'company'), conf: 0.7, by: 'keywords' } : { classId: cid('biz', 'inc', 'private'), conf: 0.5, by: 'keywords' };
    } else {
      const r = classifyByRules({ side, dir, lines: T, issuer: doc.issuer, known: inv?.known ?? null, user: ctx.userClasses });
      guess = { ...r };
    }
    const cp = predict(modelFor(learn, 'class'), classFeatures(doc.issuer, T.slice(0, 30)), { bizNo: doc.issuerNo })[0];
    const sameSd = (id: string) => id.startsWith(`${side}.${dir}.`) || (ctx.userClasses ?? []).some((u) => u.id === id && u.side === side && u.dir === dir);
    if (cp && isSure(cp) && sameSd(cp.label)) guess = { classId: cp.label, conf: Math.max(0.96, cp.p), by: 'learned' };
    else if (cp && sameSd(cp.label) && cp.p > guess.conf) guess = { classId: cp.label, conf: cp.p, by: 'learned' };
    const last = lastSupplierClass(learn, { supplierId: doc.supplierId, names: [doc.issuer ?? ''], no: doc.issuerNo }, sameSd, ctx.suppliers?.canon);
    if (last && (last.again || (cp && isSure(cp) && cp.label === last.classId))) guess = { classId: last.classId, conf: 0.97, by: 'last' };
    else if (last && guess.by !== 'learned') guess = { classId: last.classId, conf: 0.9, by: 'last' };
    if (core0 && ctx.hiddenClass?.(core0.coreId, guess.classId)) guess = { classId: otherOf(side, dir), conf: 0.2, by: 'hidden' };
    if (!CLASS_BY_ID.has(guess.classId) && !(ctx.userClasses ?? []).some((u) => u.id === guess.classId)) guess = { classId: otherOf(side, dir), conf: 0.2, by: 'default' };
    doc.classId = guess.classId;
    doc.classConf = round2(guess.conf);
    classSure = kind === 'transfer' || ((guess.by === 'learned' || guess.by === 'last') && guess.conf >= SURE) || (guess.by === 'known' && supKnown);
    if (!classSure) why.push('classUnsure');
    cls = { classId: guess.classId, conf: guess.conf, by: guess.by };
  }

  // 17. Confidence.
  const kindSure = !!kr.key && kconf >= 0.5 || hintTaken;
  let sure = kindSure && fieldsSure && supKnown && classSure && sideSure && !plainDoc;
  doc.conf = sure ? 1 : Math.min(0.94, round2(0.25 * kconf + (fieldsSure ? 0.3 : 0.1) + (supKnown ? 0.25 : 0.25 * (supPred?.p ?? 0)) + (cls ? 0.15 * cls.conf : 0.1)));

  // 18. Routing.
  const route = placeDoc(cores, doc, ctx.target ?? null, text, sure);
  if (route.coreId && route.coreId !== doc.coreId) {
    doc.coreId = route.coreId;
    for (const t of txs) t.coreId = route.coreId;
    if (doc.classId && !CLASS_BY_ID.has(doc.classId)) {
      const base = classBase(doc.classId);
      const there = (ctx.userClasses ?? []).find((u) => u.coreId === route.coreId && classBase(u.id) === base);
      doc.classId = there?.id ?? otherOf(doc.side ?? 'biz', (doc.dir ?? 'exp') as Dir);
      sure = false;
    }
  }
  if (!route.coreId) doc.coreId = undefined;
  if (doc.supplierId && route.coreId && ctx.suppliers?.canon) doc.supplierId = ctx.suppliers.canon.inCore(route.coreId, doc.supplierId) ?? doc.supplierId;
  if (route.pending && sure) {
    sure = false;
    doc.conf = Math.min(doc.conf ?? 0.9, 0.9);
  }
  doc.sure = sure;
  doc.place = route.lists;
  const allWhy = [...new Set([...why, ...route.why])];
  doc.why = allWhy;
  route.why = allWhy;

  // 19. Duplicates.
  const dup = findDuplicate(doc, ctx.ledger, route.coreId) ?? findDuplicate(doc, ctx.ledger, null);
  if (dup) doc.dupOf = dup.docId;

  return {
    doc, txs, route, name: autoName(facts.name, doc.issuedAt), dup, text: allLines({ pages: pages.map((lines) => ({ lines })) }).join('\n').slice(0, 200_000),
    supplier: { name: doc.issuer ?? null, id: doc.supplierId ?? null, isNew: !supKnown, pred: supPred },
    cls, needsAllPages, country: pack.code,
  };
}
