// Which bank and card lines pay which document; lines that need no document.
// The record shapes here are the few fields matching reads; the ledger's own records fit them.

import { acctCores, acctOf, labelYear } from './cores';
import { foldName, nameKey, nameSim, type CountryPack } from './countryPacks';
import { canonOf, learnEvent, modelFor, predict, supplierMapOf, type LearnRecord, type SupplierCard, type SupplierMap } from './learning';
import { daysBetween, near, round2 } from './money';

export interface MatchDoc {
  fileId: string;
  coreId?: string;
  kind?: string;
  dir?: 'exp' | 'inc';
  issuer?: string;
  issuedAt?: string;
  currency?: string;
  total?: number;
  totalLocal?: number;
  payslip?: unknown;
  period?: { from?: string; to?: string } | { month?: string };
  card?: { issuer?: string; last4?: string };
  chargeAt?: string;
  supplierId?: string;
  classId?: string;
  matchTx?: string[];
  rejTx?: string[];
  noInvoice?: boolean;
  sure?: boolean;
  confirmedAt?: string;
  fx?: { rate?: number; at?: string; src?: string; [k: string]: unknown };
  fxDoc?: unknown;
  deletedAt?: string;
  movedTo?: string;
  [key: string]: unknown;
}

export interface MatchTx {
  id: string;
  coreId?: string;
  at?: string;
  dealAt?: string;
  amount?: number;
  currency?: string;
  text?: string;
  src?: 'bank' | 'card';
  fileId?: string;
  acctRef?: string;
  origAmount?: number;
  origCurrency?: string;
  inst?: unknown;
  own?: boolean;
  cardPay?: { issuer?: string; last4?: string; docId?: string };
  docId?: string;
  matchedAt?: string;
  rejDocs?: string[];
  supplierId?: string;
  classId?: string;
  noInvoice?: boolean;
  deletedAt?: string;
  movedTo?: string;
  [key: string]: unknown;
}

export interface MatchView {
  docs: Record<string, MatchDoc>;
  tx: Record<string, MatchTx>;
  learn?: Record<string, { id: string; [k: string]: unknown }>;
}

export interface MatchLedger {
  get(): MatchView;
  putDoc(partial: Partial<MatchDoc> & { fileId: string }): void;
  putTx(partial: Partial<MatchTx> & { id: string }): void;
  putLearn(partial: { id: string; [k: string]: unknown }): void;
  batch(fn: () => void): void;
}

export type MatchReason = 'installment' | 'origAmount' | 'amount' | 'instTotal' | 'fxAmount' | 'name' | 'learnedAlias';

export interface MatchProposal {
  docId: string;
  txIds: string[];
  score: number;
  reason: MatchReason[];
}

const MATCH_KINDS = new Set(['invoice', 'credit', 'payslip', 'tax', 'receipt', 'payment']);
const BILLING_KINDS = new Set(['invoice', 'credit', 'payslip', 'tax']);
const CENT = 0.011;

const live = <T extends { deletedAt?: string; movedTo?: string }>(r: T | undefined): r is T => !!r && !r.deletedAt && !r.movedTo;

function instOf(tx: MatchTx): { n: number; of: number } | null {
  const i = tx.inst as { n?: unknown; of?: unknown } | null | undefined;
  const of = Number(i?.of);
  const n = Number(i?.n);
  return Number.isFinite(of) && of >= 2 ? { n: Number.isFinite(n) ? n : 0, of } : null;
}

/** The text's name without instalment notes and numbers, so every instalment of one purchase agrees. */
function txNameKey(text: string | undefined): string {
  return nameKey(String(text ?? '').replace(/\d+/g, ' ').replace(/\b(?:of|instal?lments?|payments?|תשלום|תשלומים|מתוך)\b/gi, ' '));
}

/** The key that ties the instalments of one purchase together, or null for a plain line. */
export function instKey(tx: MatchTx): string | null {
  const inst = instOf(tx);
  if (!inst) return null;
  const base = Number.isFinite(tx.origAmount) ? Math.abs(tx.origAmount!) : Math.abs(tx.amount ?? 0);
  return [tx.acctRef ?? '', txNameKey(tx.text), inst.of, tx.dealAt ?? '', round2(base).toFixed(2)].join('|');
}

function payslipNet(doc: MatchDoc): number | undefined {
  const p = doc.payslip as { net?: unknown } | null | undefined;
  const n = Number(p?.net);
  return p && Number.isFinite(n) && p.net !== null && p.net !== undefined ? n : undefined;
}

export function expectedTx(doc: MatchDoc, coreCurrency: string): { amount: number; foreign: boolean } | null {
  const foreign = !!doc.currency && !!coreCurrency && doc.currency.toUpperCase() !== coreCurrency.toUpperCase();
  let amount: number | undefined;
  if (doc.kind === 'payslip') amount = payslipNet(doc) ?? doc.total;
  else if (foreign) amount = doc.totalLocal;
  else amount = doc.total;
  if (amount === undefined || amount === null || !Number.isFinite(amount)) return null;
  let sign = doc.dir === 'inc' ? 1 : -1;
  if (doc.kind === 'credit') sign = -sign;
  return { amount: round2(sign * Math.abs(amount)), foreign };
}

function payslipMonth(doc: MatchDoc): string | null {
  const p = doc.payslip as { month?: unknown } | null | undefined;
  const per = doc.period as { month?: string } | undefined;
  const m = String((p?.month as string | undefined) ?? per?.month ?? doc.issuedAt ?? '').slice(0, 7);
  return /^\d{4}-\d{2}$/.test(m) ? m : null;
}

function docDate(doc: MatchDoc): string | null {
  if (doc.kind === 'payslip') {
    const m = payslipMonth(doc);
    return m ? `${m}-28` : null;
  }
  return doc.issuedAt && /^\d{4}-\d{2}-\d{2}/.test(doc.issuedAt) ? doc.issuedAt.slice(0, 10) : null;
}

interface Candidate {
  txIds: string[];
  amount: number;
  at: string;
  text: string;
  currency: string;
  foreign: boolean;
  inst: number; // number of instalments, 0 for a plain line
  orig?: { amount: number; cur: string };
  rej: Set<string>;
}

export interface ProposeOptions {
  coreCurrency: string;
  suppliers?: readonly SupplierCard[];
  linked?: readonly string[];
  /** Learned events for alias predictions; the view's own are used when left out. */
  learn?: readonly LearnRecord[];
}

function valuesOf<T>(m: Record<string, T> | undefined): T[] {
  return m ? Object.values(m) : [];
}

export function proposeMatches(view: MatchView, coreId: string, opts: ProposeOptions): MatchProposal[] {
  const cores = new Set([coreId, ...(opts.linked ?? [])]);
  const coreCur = String(opts.coreCurrency ?? '').toUpperCase();
  const docs = valuesOf(view.docs).filter((d) => live(d) && cores.has(d.coreId ?? '') && MATCH_KINDS.has(d.kind ?? '') && !d.noInvoice);
  const txs = valuesOf(view.tx).filter((t) => live(t) && cores.has(t.coreId ?? '') && !t.own && !t.cardPay);
  const docById = new Map(docs.map((d) => [d.fileId, d]));
  const smap = supplierMapOf(opts.suppliers ?? []);
  const out: MatchProposal[] = [];

  // Later instalments of a purchase already paired with a document follow that document.
  const matchedKeys = new Map<string, string>();
  for (const t of txs) {
    const k = instKey(t);
    if (k && t.docId && docById.has(t.docId)) matchedKeys.set(k, t.docId);
  }
  for (const t of txs) {
    if (t.docId) continue;
    const k = instKey(t);
    const docId = k ? matchedKeys.get(k) : undefined;
    if (!docId) continue;
    const doc = docById.get(docId)!;
    if ((t.rejDocs ?? []).includes(docId) || (doc.rejTx ?? []).includes(t.id)) continue;
    out.push({ docId, txIds: [t.id], score: 100, reason: ['installment'] });
  }

  // Candidates: each instalment purchase as one, every other open line alone.
  const open = txs.filter((t) => !t.docId && !t.noInvoice);
  const groups = new Map<string, MatchTx[]>();
  const cands: Candidate[] = [];
  const curOfTx = (t: MatchTx) => String(t.currency ?? coreCur).toUpperCase();
  for (const t of open) {
    const k = instKey(t);
    if (k && !matchedKeys.has(k)) {
      const g = groups.get(k);
      if (g) g.push(t);
      else groups.set(k, [t]);
      continue;
    }
    if (k) continue;
    if (!Number.isFinite(t.amount) || !t.at) continue;
    const cur = curOfTx(t);
    cands.push({
      txIds: [t.id],
      amount: t.amount!,
      at: t.at.slice(0, 10),
      text: t.text ?? '',
      currency: cur,
      foreign: cur !== coreCur,
      inst: 0,
      orig: Number.isFinite(t.origAmount) && t.origCurrency ? { amount: t.origAmount!, cur: t.origCurrency.toUpperCase() } : undefined,
      rej: new Set(t.rejDocs ?? []),
    });
  }
  for (const g of groups.values()) {
    const first = g[0];
    const inst = instOf(first)!;
    const sign = (first.amount ?? 0) < 0 ? -1 : 1;
    const plainOrig = g.find((t) => Number.isFinite(t.origAmount) && !t.origCurrency);
    const amount = plainOrig ? sign * Math.abs(plainOrig.origAmount!) : (first.amount ?? 0) * inst.of;
    const dates = g.map((t) => t.at ?? '').filter(Boolean).sort();
    const at = (first.dealAt ?? dates[0] ?? '').slice(0, 10);
    if (!at) continue;
    const cur = curOfTx(first);
    const rej = new Set<string>();
    for (const t of g) for (const r of t.rejDocs ?? []) rej.add(r);
    cands.push({ txIds: g.map((t) => t.id), amount: round2(amount), at, text: first.text ?? '', currency: cur, foreign: cur !== coreCur, inst: inst.of, rej });
  }

  const learn = opts.learn ?? (valuesOf(view.learn) as unknown as LearnRecord[]);
  const model = learn.length ? modelFor(learn, 'supplier', smap) : null;
  const aliasCache = new Map<string, string | null>();
  const aliasOf = (text: string): string | null => {
    if (!model) return null;
    if (!aliasCache.has(text)) {
      const [p] = predict(model, [], { alias: text });
      aliasCache.set(text, p?.exact ? p.label : null);
    }
    return aliasCache.get(text)!;
  };
  const issuerKey = new Map<string, string>();
  const simCache = new Map<string, number>();
  const simOf = (a: string, b: string): number => {
    const k = a + '\u0000' + b;
    let v = simCache.get(k);
    if (v === undefined) simCache.set(k, (v = nameSim(a, b)));
    return v;
  };

  // Candidates sorted by size, so each document looks only at those near its amount;
  // lines carrying an original amount or a foreign currency are looked at by every document.
  const special = cands.filter((c) => c.orig || c.foreign);
  const plain = cands.filter((c) => !c.orig && !c.foreign).sort((a, b) => Math.abs(a.amount) - Math.abs(b.amount));
  const plainAbs = plain.map((c) => Math.abs(c.amount));
  const maxInst = plain.reduce((m, c) => Math.max(m, c.inst), 0);
  const lowerBound = (x: number): number => {
    let lo = 0;
    let hi = plainAbs.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (plainAbs[mid] < x) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  };
  const near_ = (want: number, foreign: boolean): Candidate[] => {
    if (!Number.isFinite(want)) return special;
    const w = Math.abs(want);
    const tol = Math.max(CENT * maxInst + CENT, foreign ? 0.04 * w : 0) + 1e-6;
    const out: Candidate[] = [];
    for (let i = lowerBound(w - tol); i < plain.length && plainAbs[i] <= w + tol; i++) out.push(plain[i]);
    return special.length ? out.concat(special) : out;
  };

  for (const doc of docs) {
    if ((doc.matchTx ?? []).length) continue;
    const date = docDate(doc);
    const docCur = String(doc.currency ?? coreCur).toUpperCase();
    const foreignDoc = docCur !== coreCur;
    let exp = expectedTx(doc, coreCur);
    // A foreign document without a local amount yet can still meet lines in its own currency.
    if (!exp && foreignDoc && Number.isFinite(doc.total)) {
      const sign = (doc.dir === 'inc' ? 1 : -1) * (doc.kind === 'credit' ? -1 : 1);
      exp = { amount: NaN, foreign: true };
      (exp as { sign?: number }).sign = sign;
    }
    if (!exp || !date) continue;
    const sign = Number.isFinite(exp.amount) ? Math.sign(exp.amount) : (exp as { sign?: number }).sign!;
    const total = Math.abs(doc.total ?? NaN);
    const rejTx = new Set(doc.rejTx ?? []);
    const billing = BILLING_KINDS.has(doc.kind ?? '');
    const window: [number, number] = doc.kind === 'payslip' ? [-7, 20] : [-7, 60];
    const supplier = doc.supplierId ? canonOf(doc.supplierId, smap) : null;
    let issuer = issuerKey.get(doc.fileId);
    if (issuer === undefined) {
      issuer = doc.issuer || (doc.supplierId ? smap.cards.get(doc.supplierId)?.name ?? '' : '');
      issuerKey.set(doc.fileId, issuer);
    }
    for (const c of near_(exp.amount, exp.foreign)) {
      if (c.rej.has(doc.fileId) || c.txIds.some((id) => rejTx.has(id))) continue;
      if (Math.sign(c.amount) !== sign || c.amount === 0) continue;
      if (c.foreign && !(c.currency === docCur && near(total, Math.abs(c.amount), CENT))) continue;
      const reason: MatchReason[] = [];
      let score = 0;
      const diff = Number.isFinite(exp.amount) ? Math.abs(Math.abs(c.amount) - Math.abs(exp.amount)) : Infinity;
      if (c.orig && c.orig.cur === docCur && near(Math.abs(c.orig.amount), total, CENT)) {
        score += 55;
        reason.push('origAmount');
      } else if (c.foreign || diff <= CENT) {
        score += 50;
        reason.push('amount');
      } else if (c.inst && diff <= CENT * c.inst + CENT) {
        score += 45;
        reason.push('instTotal');
      } else if (exp.foreign && Number.isFinite(diff) && diff / Math.abs(exp.amount) <= 0.04) {
        score += 30;
        reason.push('fxAmount');
      } else continue;
      const days = daysBetween(date, c.at);
      if (!Number.isFinite(days) || days < window[0] || days > window[1]) continue;
      score += Math.max(0, 25 - 0.5 * Math.abs(days));
      if (issuer) {
        const sim = simOf(issuer, c.text);
        if (sim >= 0.45) {
          score += 25 * sim;
          reason.push('name');
        }
      }
      if (supplier && c.text && aliasOf(c.text) === supplier) {
        score += 30;
        reason.push('learnedAlias');
      }
      if (!billing) score -= 10;
      if (score >= 60) out.push({ docId: doc.fileId, txIds: c.txIds, score: Math.round(score), reason });
    }
  }

  out.sort((a, b) => b.score - a.score || (a.docId < b.docId ? -1 : a.docId > b.docId ? 1 : 0) || (a.txIds[0] < b.txIds[0] ? -1 : 1));
  const usedDoc = new Set<string>();
  const usedTx = new Set<string>();
  const picked: MatchProposal[] = [];
  for (const p of out) {
    const inst = p.reason[0] === 'installment';
    if (!inst && usedDoc.has(p.docId)) continue;
    if (p.txIds.some((id) => usedTx.has(id))) continue;
    if (!inst) usedDoc.add(p.docId);
    for (const id of p.txIds) usedTx.add(id);
    picked.push(p);
  }
  if (!opts.linked?.length) return picked;
  return picked.filter((p) => docById.get(p.docId)?.coreId === coreId || p.txIds.some((id) => view.tx[id]?.coreId === coreId));
}

/** The rate a document was really paid at, from its matched lines in the core's currency. */
export function fxFromMatch(doc: MatchDoc, lines: readonly MatchTx[], coreCurrency: string): { fx: { rate: number; at: string; src: 'card' | 'bank' }; totalLocal: number } | null {
  const cur = String(coreCurrency ?? '').toUpperCase();
  const mine = lines.filter((t) => Number.isFinite(t.amount) && String(t.currency ?? cur).toUpperCase() === cur);
  const total = Math.abs(doc.total ?? NaN);
  if (!mine.length || !(total > 0)) return null;
  let sum = 0;
  const groups = new Map<string, MatchTx[]>();
  for (const t of mine) {
    const inst = instOf(t);
    if (!inst) {
      sum += Math.abs(t.amount!);
      continue;
    }
    const k = [t.acctRef ?? '', inst.of, t.dealAt ?? ''].join('|');
    const g = groups.get(k);
    if (g) g.push(t);
    else groups.set(k, [t]);
  }
  for (const g of groups.values()) {
    const of = instOf(g[0])!.of;
    const parts = g.reduce((a, t) => a + Math.abs(t.amount!), 0);
    if (new Set(g.map((t) => instOf(t)!.n)).size >= of) sum += parts;
    else {
      const plain = g.find((t) => Number.isFinite(t.origAmount) && !t.origCurrency);
      sum += plain ? Math.abs(plain.origAmount!) : (parts / g.length) * of;
    }
  }
  const local = round2(sum) * ((doc.total ?? 0) < 0 ? -1 : 1);
  const at = mine.map((t) => t.at ?? '').filter(Boolean).sort()[0] ?? '';
  return { fx: { rate: Math.abs(local) / total, at, src: mine.some((t) => t.src === 'card') ? 'card' : 'bank' }, totalLocal: local };
}

function restoredRate(doc: MatchDoc): Pick<MatchDoc, 'fx' | 'totalLocal'> {
  const fd = doc.fxDoc as { rate?: number } | undefined;
  if (fd && Number.isFinite(fd.rate) && Number.isFinite(doc.total)) return { fx: { ...fd }, totalLocal: round2(doc.total! * fd.rate!) };
  return { fx: undefined, totalLocal: undefined };
}

function isForeign(doc: MatchDoc, coreCurrency: string): boolean {
  return !!doc.currency && doc.currency.toUpperCase() !== String(coreCurrency ?? '').toUpperCase();
}

export function confirmMatch(ledger: MatchLedger, proposal: MatchProposal, coreCurrency: string, at: string, suppliers: readonly SupplierCard[] = []): void {
  const smap: SupplierMap = supplierMapOf(suppliers);
  ledger.batch(() => {
    const view = ledger.get();
    const doc = view.docs[proposal.docId];
    if (!live(doc)) return;
    const txs = proposal.txIds.map((id) => view.tx[id]).filter(live);
    if (!txs.length) return;
    // Lines taken from another document leave it with what remains.
    const losers = new Map<string, string[]>();
    for (const t of txs) {
      if (t.docId && t.docId !== doc.fileId) {
        const l = losers.get(t.docId) ?? [];
        l.push(t.id);
        losers.set(t.docId, l);
      }
    }
    for (const [otherId, taken] of losers) {
      const other = view.docs[otherId];
      if (!other) continue;
      const rest = (other.matchTx ?? []).filter((id) => !taken.includes(id));
      const restLines = rest.map((id) => view.tx[id]).filter(live);
      const rate = isForeign(other, coreCurrency) ? fxFromMatch(other, restLines, coreCurrency) : null;
      ledger.putDoc({ fileId: otherId, matchTx: rest, ...(rate ?? (isForeign(other, coreCurrency) ? restoredRate(other) : {})) });
    }
    for (const t of txs) {
      const patch: Partial<MatchTx> & { id: string } = { id: t.id, docId: doc.fileId, matchedAt: at };
      const sameCore = (t.coreId ?? '') === (doc.coreId ?? '');
      if (!t.supplierId && doc.supplierId) {
        const s = sameCore ? doc.supplierId : smap.inCore(t.coreId ?? '', doc.supplierId);
        if (s) patch.supplierId = s;
      }
      if (!t.classId && doc.classId && sameCore) patch.classId = doc.classId;
      ledger.putTx(patch);
    }
    const matchTx = [...new Set([...(doc.matchTx ?? []), ...txs.map((t) => t.id)])];
    const after = ledger.get();
    const lines = matchTx.map((id) => after.tx[id]).filter(live);
    const rate = isForeign(doc, coreCurrency) ? fxFromMatch(doc, lines, coreCurrency) : null;
    ledger.putDoc({ fileId: doc.fileId, matchTx, ...(rate ?? {}) });
    if (doc.supplierId) {
      for (const t of txs) {
        if (!t.text) continue;
        ledger.putLearn(learnEvent({ id: 'alias:' + t.id, at, alias: t.text, supplierId: doc.supplierId, issuer: doc.issuer ?? null, coreId: t.coreId ?? null, f: [] }) as unknown as { id: string });
      }
    }
  });
}

export function rejectMatch(ledger: MatchLedger, proposal: MatchProposal): void {
  ledger.batch(() => {
    const view = ledger.get();
    const doc = view.docs[proposal.docId];
    if (!doc) return;
    ledger.putDoc({ fileId: doc.fileId, rejTx: [...new Set([...(doc.rejTx ?? []), ...proposal.txIds])] });
    for (const id of proposal.txIds) {
      const t = view.tx[id];
      if (t) ledger.putTx({ id, rejDocs: [...new Set([...(t.rejDocs ?? []), doc.fileId])] });
    }
  });
}

export function undoMatch(ledger: MatchLedger, fileId: string): void {
  ledger.batch(() => {
    const view = ledger.get();
    const doc = view.docs[fileId];
    if (!doc) return;
    const ids = new Set(doc.matchTx ?? []);
    for (const t of Object.values(view.tx)) if (t.docId === fileId) ids.add(t.id);
    for (const id of ids) if (view.tx[id]?.docId === fileId) ledger.putTx({ id, docId: undefined, matchedAt: undefined });
    ledger.putDoc({ fileId, matchTx: [], sure: false, confirmedAt: undefined, ...restoredRate(doc) });
  });
}

export interface ProfileAccounts {
  banks?: readonly ({ account?: string } | unknown)[];
}

function hasPhrase(text: string, phrase: string): boolean {
  const p = foldName(phrase);
  return !!p && ` ${foldName(text)} `.includes(` ${p} `);
}

function accountDigits(acctRef: string | undefined): string {
  return String(acctRef ?? '').replace(/\D/g, '');
}

/** Bank lines that move money between the user's own accounts. */
export function ownTransfers(view: MatchView, coreId: string, profile: ProfileAccounts | null | undefined, packs: readonly CountryPack[]): string[] {
  const lines = valuesOf(view.tx).filter((t) => live(t) && t.coreId === coreId && t.src === 'bank' && !t.docId && !t.own && Number.isFinite(t.amount));
  const words = [...new Set(packs.flatMap((p) => p.ownTransfer))];
  const accounts = (profile?.banks ?? [])
    .map((b) => String((b as { account?: unknown })?.account ?? '').replace(/\D/g, ''))
    .filter((a) => a.length >= 4);
  const found = new Set<string>();
  for (const t of lines) {
    const text = t.text ?? '';
    if (words.some((w) => hasPhrase(text, w))) found.add(t.id);
    const mine = accountDigits(t.acctRef);
    for (const a of accounts) {
      if (mine && mine.endsWith(a)) continue;
      // Account numbers are printed with dashes or blanks between digit groups.
      if (new RegExp(`(?<!\\d)${a}(?!\\d)`).test(text.replace(/(?<=\d)[- ](?=\d)/g, ''))) found.add(t.id);
    }
  }
  const acctOf = (t: MatchTx) => t.acctRef || 'file:' + (t.fileId ?? '');
  const sorted = [...lines].sort((a, b) => (a.amount! < b.amount! ? -1 : 1));
  for (let i = 0; i < sorted.length; i++) {
    const a = sorted[i];
    if (a.amount! >= 0) break;
    for (const b of lines) {
      if (b.amount! <= 0 || acctOf(a) === acctOf(b)) continue;
      if (!near(a.amount! + b.amount!, 0, CENT)) continue;
      if (Math.abs(daysBetween(a.at ?? '', b.at ?? '')) > 3) continue;
      found.add(a.id);
      found.add(b.id);
    }
  }
  return lines.filter((t) => found.has(t.id)).map((t) => t.id);
}

const CARD_PHRASES = ['credit card payment', 'payment to card', 'card payment', 'תשלום כרטיס אשראי', 'חיוב כרטיס אשראי', 'תשלום לכרטיס'];

/** Bank lines that pay a card statement, with the statement when one fits. */
export function cardPayments(view: MatchView, coreId: string, packs: readonly CountryPack[]): { txId: string; issuer: string | null; last4: string | null; docId: string | null }[] {
  const issuers = packs.flatMap((p) => p.cardIssuers);
  const statements = valuesOf(view.docs).filter((d) => live(d) && d.coreId === coreId && d.kind === 'card' && Number.isFinite(d.total));
  const out: { txId: string; issuer: string | null; last4: string | null; docId: string | null }[] = [];
  for (const t of valuesOf(view.tx)) {
    if (!live(t) || t.coreId !== coreId || t.src !== 'bank' || t.docId || !((t.amount ?? 0) < 0)) continue;
    const text = t.text ?? '';
    let issuer: string | null = null;
    let best = 0;
    for (const ci of issuers)
      for (const al of ci.aliases)
        if (al.length > 3 && al.length > best && hasPhrase(text, al)) {
          issuer = ci.key;
          best = al.length;
        }
    const phrase = CARD_PHRASES.some((p) => hasPhrase(text, p));
    const stmt = statements.find(
      (d) =>
        near(Math.abs(d.total!), Math.abs(t.amount!), CENT) &&
        !!d.chargeAt &&
        Math.abs(daysBetween(d.chargeAt, t.at ?? '')) <= 5 &&
        !(issuer && d.card?.issuer && d.card.issuer !== issuer),
    );
    if (!issuer && !phrase && !stmt) continue;
    const four = /(?<!\d)(\d{4})(?!\d)/.exec(text.replace(/\d{4}-\d{2}-\d{2}/g, ' '));
    out.push({ txId: t.id, issuer: issuer ?? stmt?.card?.issuer ?? null, last4: four?.[1] ?? stmt?.card?.last4 ?? null, docId: stmt?.fileId ?? null });
  }
  return out;
}

/** Lines of the core still waiting for a document. */
export function unmatchedTx(view: MatchView, coreId: string): MatchTx[] {
  return valuesOf(view.tx).filter((t) => live(t) && t.coreId === coreId && !t.docId && !t.own && !t.cardPay && !t.noInvoice);
}

/** The cores of the same book line one tax year before and after: same mode, addition, start, currency and country. */
export function neighbourCores(state: Parameters<typeof acctCores>[0], coreId: string): string[] {
  const cores = acctCores(state);
  const me = cores.find((c) => c.id === coreId);
  const a = acctOf(me);
  if (!a) return [];
  const year = labelYear(a.year);
  return cores
    .filter((c) => {
      const b = acctOf(c);
      return (
        c.id !== coreId &&
        !!b &&
        b.mode === a.mode &&
        (b.nameAdd ?? '') === (a.nameAdd ?? '') &&
        b.start === a.start &&
        b.currency === a.currency &&
        b.country === a.country &&
        Math.abs(labelYear(b.year) - year) === 1
      );
    })
    .map((c) => c.id);
}
