// Learning from the user's confirmations: small naive Bayes models per target, plus exact keys.

import { classBase } from './classes';
import { nameKey, nameTokens } from './countryPacks';

export interface LearnRecord {
  id: string;
  at: string;
  f: string[];
  issuer?: string | null;
  bizNo?: string | null;
  supplierId?: string | null;
  classId?: string | null;
  kind?: string | null;
  side?: string | null;
  coreId?: string | null;
  alias?: string | null;
  dir?: string | null;
  was?: { kind?: string | null; dir?: string | null; issuer?: string | null; no?: string | null };
  updatedAt?: string;
  deletedAt?: string;
}

export interface SupplierCard {
  id: string;
  name: string;
  coreId?: string;
  bizNo?: string;
  phone?: string;
  address?: string;
}

export interface SupplierMap {
  canon: Map<string, string>;
  cards: Map<string, SupplierCard>;
  sig: string;
  inCore: (coreId: string, id: string) => string | null;
}

export type Target = 'kind' | 'supplier' | 'class' | 'side';

export interface Prediction {
  label: string;
  p: number;
  n: number;
  overlap: number;
  exact?: boolean;
}

const MAX_FEATURES = 400;
const MAX_RECORDS = 5000;

function uniq(xs: string[]): string[] {
  return [...new Set(xs)];
}

export function supplierFeatures(issuer: string | null | undefined, head: readonly string[] = []): string[] {
  return uniq([
    ...nameTokens(issuer ?? '').map((t) => 'i:' + t),
    ...head.slice(0, 8).flatMap((l) => nameTokens(l).filter((t) => t.length > 2).map((t) => 'h:' + t)),
  ]);
}

export function textFeatures(lines: readonly string[]): string[] {
  return uniq(lines.slice(0, 40).flatMap((l) => nameTokens(l).filter((t) => t.length > 2).map((t) => 'w:' + t)));
}

export function classFeatures(issuer: string | null | undefined, lines: readonly string[]): string[] {
  return uniq([...supplierFeatures(issuer, lines), ...textFeatures(lines)]).slice(0, MAX_FEATURES);
}

export type LearnFields = Omit<LearnRecord, 'f'> & { f?: string[]; lines?: readonly string[] };

export function learnEvent(fields: LearnFields): LearnRecord {
  const { lines, ...rest } = fields;
  const f = (rest.f ?? classFeatures(rest.issuer ?? '', lines ?? [])).slice(0, MAX_FEATURES);
  const rec: LearnRecord = { ...rest, f };
  for (const k of Object.keys(rec) as (keyof LearnRecord)[]) if (rec[k] === undefined) delete rec[k];
  return rec;
}

export function supplierMapOf(cards: readonly SupplierCard[]): SupplierMap {
  const sorted = [...cards].sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  const firstByName = new Map<string, string>();
  const canon = new Map<string, string>();
  const byId = new Map<string, SupplierCard>();
  for (const c of sorted) {
    byId.set(c.id, c);
    const k = String(c.name ?? '').trim().toLowerCase();
    if (!firstByName.has(k)) firstByName.set(k, c.id);
    canon.set(c.id, firstByName.get(k)!);
  }
  const sig = sorted.map((c) => `${c.id}=${String(c.name ?? '').trim().toLowerCase()}@${c.coreId ?? ''}`).join('|');
  const inCore = (coreId: string, id: string): string | null => {
    const card = byId.get(id);
    if (!card) return null;
    if (card.coreId === coreId) return id;
    const k = String(card.name ?? '').trim().toLowerCase();
    return sorted.find((c) => c.coreId === coreId && String(c.name ?? '').trim().toLowerCase() === k)?.id ?? null;
  };
  return { canon, cards: byId, sig, inCore };
}

export function canonOf(id: string, map?: SupplierMap | null): string {
  return map?.canon.get(id) ?? id;
}

interface LabelStats {
  n: number;
  counts: Map<string, number>;
  total: number;
}

export interface Model {
  target: Target;
  records: number;
  labels: Map<string, LabelStats>;
  vocab: number;
  exact: Map<string, Map<string, number>>;
}

function labelOf(r: LearnRecord, target: Target, map?: SupplierMap | null): string | null {
  if (target === 'kind') return r.kind || null;
  if (target === 'side') return r.side || null;
  if (target === 'class') return r.classId ? classBase(r.classId) : null;
  if (r.supplierId) return canonOf(r.supplierId, map);
  const k = nameKey(r.issuer ?? '');
  return k ? 'name:' + k : null;
}

function byAtThenId(a: LearnRecord, b: LearnRecord): number {
  if (a.at !== b.at) return a.at < b.at ? -1 : 1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

export function buildModel(learn: readonly LearnRecord[], target: Target, suppliers?: SupplierMap | null): Model {
  const live = learn.filter((r) => !r.deletedAt).sort(byAtThenId).slice(-MAX_RECORDS);
  const labels = new Map<string, LabelStats>();
  const vocab = new Set<string>();
  const exact = new Map<string, Map<string, number>>();
  let records = 0;
  const bump = (key: string, label: string) => {
    let m = exact.get(key);
    if (!m) exact.set(key, (m = new Map()));
    m.set(label, (m.get(label) ?? 0) + 1);
  };
  for (const r of live) {
    const label = labelOf(r, target, suppliers);
    if (!label) continue;
    records++;
    let s = labels.get(label);
    if (!s) labels.set(label, (s = { n: 0, counts: new Map(), total: 0 }));
    s.n++;
    for (const f of uniq(r.f ?? [])) {
      s.counts.set(f, (s.counts.get(f) ?? 0) + 1);
      s.total++;
      vocab.add(f);
    }
    const no = String(r.bizNo ?? '').replace(/\D/g, '');
    if (no) bump('no:' + no, label);
    const al = nameKey(r.alias ?? '');
    if (al) bump('al:' + al, label);
  }
  return { target, records, labels, vocab: vocab.size, exact };
}

const cache = new Map<string, { key: string; model: Model }>();

/** The model of a target, rebuilt only when the records or the supplier cards changed. */
export function modelFor(learn: readonly LearnRecord[], target: Target, suppliers?: SupplierMap | null): Model {
  let latest = '';
  for (const r of learn) if ((r.updatedAt ?? r.at ?? '') > latest) latest = r.updatedAt ?? r.at ?? '';
  const key = `${learn.length}|${latest}|${suppliers?.sig ?? ''}`;
  const hit = cache.get(target);
  if (hit && hit.key === key) return hit.model;
  const model = buildModel(learn, target, suppliers);
  cache.set(target, { key, model });
  return model;
}

export function predict(model: Model, features: readonly string[], opts: { bizNo?: string | null; alias?: string | null } = {}): Prediction[] {
  if (!model.records) return [];
  const keys: string[] = [];
  const no = String(opts.bizNo ?? '').replace(/\D/g, '');
  if (no) keys.push('no:' + no);
  const al = nameKey(opts.alias ?? '');
  if (al) keys.push('al:' + al);
  for (const k of keys) {
    const m = model.exact.get(k);
    if (!m) continue;
    let sum = 0;
    for (const c of m.values()) sum += c;
    return [...m.entries()]
      .map(([label, c]) => ({ label, p: c / sum, n: c, overlap: 1, exact: true }))
      .sort((a, b) => b.p - a.p || (a.label < b.label ? -1 : 1));
  }
  const feats = uniq([...features]);
  if (!feats.length) return [];
  const scored: { label: string; score: number; n: number; overlap: number }[] = [];
  for (const [label, s] of model.labels) {
    let score = Math.log(s.n / model.records);
    let seen = 0;
    const denom = s.total + 0.5 * (model.vocab + 1);
    for (const f of feats) {
      const c = s.counts.get(f) ?? 0;
      if (c) seen++;
      score += Math.log((c + 0.5) / denom);
    }
    scored.push({ label, score, n: s.n, overlap: seen / feats.length });
  }
  const top = Math.max(...scored.map((x) => x.score));
  const exps = scored.map((x) => Math.exp(x.score - top));
  const z = exps.reduce((a, b) => a + b, 0);
  return scored
    .map((x, i) => ({ label: x.label, p: (exps[i] / z) * Math.min(1, x.overlap / 0.6), n: x.n, overlap: x.overlap }))
    .sort((a, b) => b.p - a.p || (a.label < b.label ? -1 : 1));
}

export function isSure(p: Prediction | null | undefined): boolean {
  if (!p) return false;
  if (p.exact) return p.p >= 0.99 && p.n >= 1;
  return p.n >= 2 && p.p >= 0.9 && p.overlap >= 0.6;
}

function newestFirst(learn: readonly LearnRecord[]): LearnRecord[] {
  return learn.filter((r) => !r.deletedAt).sort((a, b) => -byAtThenId(a, b));
}

function sameIssuer(was: { issuer?: string | null; no?: string | null } | undefined, q: { issuer?: string | null; no?: string | null }): boolean {
  if (!was) return false;
  const a = String(was.no ?? '').replace(/\D/g, '');
  const b = String(q.no ?? '').replace(/\D/g, '');
  if (a || b) return !!a && a === b;
  const k = nameKey(q.issuer ?? '');
  return !!k && nameKey(was.issuer ?? '') === k;
}

/** What the user corrected twice in a row for this issuer and recognised kind. */
export function learnedFix(learn: readonly LearnRecord[], q: { kind?: string | null; dir?: string | null; issuer?: string | null; no?: string | null }): { kind?: string; dir?: string } {
  const two = newestFirst(learn)
    .filter((r) => r.was && r.was.kind === q.kind && sameIssuer(r.was, q))
    .slice(0, 2);
  const out: { kind?: string; dir?: string } = {};
  if (two.length < 2) return out;
  const [a, b] = two;
  if (a.kind && a.kind === b.kind && a.kind !== q.kind) out.kind = a.kind;
  if (a.dir && a.dir === b.dir && a.dir !== q.dir) out.dir = a.dir;
  return out;
}

export function lastPickedSupplier(learn: readonly LearnRecord[], q: { issuer?: string | null; no?: string | null }, suppliers?: SupplierMap | null): string | null {
  const r = newestFirst(learn).find((x) => x.supplierId && (!suppliers || suppliers.cards.has(x.supplierId)) && sameIssuer(x.was, q));
  return r?.supplierId ? canonOf(r.supplierId, suppliers) : null;
}

export function lastSupplierClass(
  learn: readonly LearnRecord[],
  q: { supplierId?: string | null; names?: readonly string[]; no?: string | null },
  accept: (classId: string) => boolean,
  suppliers?: SupplierMap | null,
): { classId: string; again: boolean } | null {
  const recs = newestFirst(learn).filter((r) => r.classId);
  const sid = q.supplierId ? canonOf(q.supplierId, suppliers) : '';
  const no = String(q.no ?? '').replace(/\D/g, '');
  const names = new Set((q.names ?? []).map(nameKey).filter(Boolean));
  const tiers: ((r: LearnRecord) => boolean)[] = [
    (r) => !!sid && !!r.supplierId && canonOf(r.supplierId, suppliers) === sid,
    (r) => !!no && String(r.bizNo ?? '').replace(/\D/g, '') === no,
    (r) => names.size > 0 && names.has(nameKey(r.issuer ?? '')),
  ];
  for (const tier of tiers) {
    const picked = recs.filter(tier).map((r) => r.classId!).filter(accept);
    if (picked.length) return { classId: picked[0], again: picked[1] === picked[0] };
  }
  return null;
}
