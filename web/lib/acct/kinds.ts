// Shared vocabularies of the bookkeeping screens: document kinds, topics, virtual lists, the review
// list, and the money and day formats.

import type { FileCard, FilePlace, FilesState } from '../files/types';
import type { AppState, Category } from '../store/types';
import { classLabel, type ClassLang, type Dir, type Side, type UserClass } from './classes';
import { PACKS } from './countryPacks';
import { acctCoreById, acctDisplayName, acctOf } from './cores';
import { getLedger, type LedgerTx } from './ledger';
import { builtinClassesSorted } from './occupations';
import { getAcctSide, hiddenClasses, userClassesOf } from './side';

import type { LedgerDoc, LedgerView } from './ledger';
import { joinSeries } from '../i18n/format';
import { i18n } from '../i18n/state';

export const KINDS = ['invoice', 'credit', 'receipt', 'payment', 'payslip', 'bank', 'card', 'transfer', 'tax', 'pension', 'report', 'order', 'other'] as const;
export const ACCT_KINDS = ['invoice', 'credit', 'receipt', 'order'];
export const MONEY_KINDS = ['invoice', 'receipt', 'credit', 'payment', 'order'];

export const TOPICS = ['exp', 'inc', 'invoice', 'receipt', 'order', 'bank', 'card', 'payment', 'approval', 'other'] as const;
export type Topic = (typeof TOPICS)[number];
export const TOPICS_MAX = 3;
const KIND_TOPICS: readonly Topic[] = ['invoice', 'receipt', 'order', 'bank', 'card', 'payment'];

export const VIRTUAL_KEYS = ['toIdentify', 'recent', 'reports'];
export const GRAND_KEYS = ['expAll', 'incAll'];
export const TOTAL_KEYS = [...GRAND_KEYS, 'exp:biz', 'exp:home', 'inc:biz', 'inc:home'];
export const DUP_KEPT = 'dupKept';

export const isVirtualKey = (k: string | null | undefined) => !!k && VIRTUAL_KEYS.includes(k);
export const isGrandKey = (k: string | null | undefined) => !!k && GRAND_KEYS.includes(k);
export const isTotalKey = (k: string | null | undefined) => !!k && TOTAL_KEYS.includes(k);

export function dirOfKey(key: string | null | undefined): 'exp' | 'inc' | null {
  const k = String(key ?? '');
  if (k === 'expAll' || k === 'taxes' || k === 'suppliers' || k === 'staff' || k.startsWith('exp:')) return 'exp';
  if (k === 'incAll' || k.startsWith('inc:')) return 'inc';
  return null;
}

type T = (key: string) => string;

/** The label of a kind; the invoice that is also a receipt has its own. */
export const kindLabel = (t: T, kind: string, invRcpt?: boolean) => t('x17acctui.kind_' + (invRcpt && kind === 'invoice' ? 'invRcpt' : kind));

// ---- Topics ------------------------------------------------------------------------------------------

export function clash(a: Topic, b: Topic): boolean {
  if (a === b) return false;
  if ((a === 'exp' && b === 'inc') || (a === 'inc' && b === 'exp')) return true;
  if (KIND_TOPICS.includes(a) && KIND_TOPICS.includes(b)) return !((a === 'invoice' && b === 'receipt') || (a === 'receipt' && b === 'invoice'));
  return false;
}

/** Adds or removes a topic; a clashing topic is replaced; null when a fourth would be added. */
export function toggleTopic(topics: readonly Topic[], topic: Topic): Topic[] | null {
  if (topics.includes(topic)) return topics.filter((x) => x !== topic);
  const kept = topics.filter((x) => !clash(x, topic));
  if (kept.length >= TOPICS_MAX) return null;
  return [...kept, topic];
}

export const kindOfTopics = (topics: readonly Topic[]): Topic | null => KIND_TOPICS.find((k) => topics.includes(k)) ?? null;

export function topicFits(topic: Topic, kind: string | null | undefined, dir: string | null | undefined, topics: readonly Topic[]): boolean {
  if (topic === 'exp' || topic === 'inc') return !dir || dir === topic;
  if (KIND_TOPICS.includes(topic)) return !kind || kind === topic || (topic === 'receipt' && kind === 'invoice') || !topics.some((x) => clash(x, topic));
  return true;
}

// The joiners a subject may carry between its topics: the series comma of each
// interface language (", ", "، ", "、"), so a subject written in any of them reads back.
const TOPIC_JOINERS = /(, |\u060C |\u3001)/;

/** Topics kept in a card's subject as their names in a series; what follows is free text. */
export function readTopics(subject: string | null | undefined, namesOf: (topic: Topic) => readonly string[]): { topics: Topic[]; free: string } {
  // Even places hold the pieces, odd places the joiners between them.
  const bits = String(subject ?? '').split(TOPIC_JOINERS);
  const topics: Topic[] = [];
  let i = 0;
  for (; i < bits.length && topics.length < TOPICS_MAX; i += 2) {
    const piece = bits[i].trim().toLowerCase();
    const hit = TOPICS.find((tp) => namesOf(tp).some((n) => n.toLowerCase() === piece));
    if (!hit) break;
    if (!topics.includes(hit)) topics.push(hit);
  }
  return { topics, free: bits.slice(i).join('').trim() };
}

/** The subject of topics and free text: their names in a series of the language ("a, b", "a、b"). */
export const topicsText = (topics: readonly Topic[], free: string, label: (t: Topic) => string, lang: string = i18n.language) =>
  joinSeries(lang, [...topics.map(label), ...(free.trim() ? [free.trim()] : [])]);

// ---- Review ------------------------------------------------------------------------------------------

export const isPendingDoc = (d: Partial<LedgerDoc> | null | undefined) => !!d && !d.confirmedAt && (!d.sure || !!d.manual);
export const dupOpen = (d: Partial<LedgerDoc> | null | undefined) => !!d && !!d.dupOf && !d.confirmedAt && !(d.why ?? []).includes(DUP_KEPT);
export const docSortDate = (d: Partial<LedgerDoc>) => String(d.issuedAt || d.addedAt || '').slice(0, 10);

export interface ReviewItem {
  fileId: string;
  doc?: LedgerDoc;
  state: 'pending' | 'failed' | 'working';
  dup?: boolean;
}

export interface ReviewCard {
  id: string;
  coreId?: string;
  auto?: boolean;
  pending?: boolean;
  deletedAt?: string | null;
}

export function reviewItems(view: LedgerView, coreId: string, cards: readonly ReviewCard[] = [], failedIds: ReadonlySet<string> = new Set()): ReviewItem[] {
  const items: ReviewItem[] = [];
  const auto = new Set(cards.filter((c) => c.auto && !c.deletedAt).map((c) => c.id));
  for (const d of Object.values(view.docs)) {
    if (d.deletedAt || d.moved || d.coreId !== coreId) continue;
    if (isPendingDoc(d) || dupOpen(d) || auto.has(d.fileId)) items.push({ fileId: d.fileId, doc: d, state: 'pending', ...(d.dupOf ? { dup: true } : {}) });
  }
  for (const c of cards) {
    if (c.deletedAt || c.coreId !== coreId || !c.pending) continue;
    const d = view.docs[c.id];
    if (d && !d.deletedAt) continue;
    items.push({ fileId: c.id, state: failedIds.has(c.id) ? 'failed' : 'working' });
  }
  const rank = { pending: 0, failed: 1, working: 2 };
  return items.sort((a, b) => rank[a.state] - rank[b.state] || (b.doc ? docSortDate(b.doc) : '').localeCompare(a.doc ? docSortDate(a.doc) : '') || (a.fileId < b.fileId ? -1 : 1));
}

export const pendingCount = (view: LedgerView, coreIds: readonly string[], extra = 0) =>
  Object.values(view.docs).filter((d) => !d.deletedAt && !d.moved && coreIds.includes(String(d.coreId)) && (isPendingDoc(d) || dupOpen(d))).length + extra;

export const identifiedOn = (view: LedgerView, coreIds: readonly string[], day: string) =>
  Object.values(view.docs).filter((d) => !d.deletedAt && coreIds.includes(String(d.coreId)) && String(d.confirmedAt ?? '').slice(0, 10) === day).length;

const DAY_MS = 86_400_000;
const localDayOf = (iso: string) => {
  const t = Date.parse(iso);
  return Number.isFinite(t) ? localDay(new Date(t)) : '';
};
const timeOf = (c: { createdAt?: string }) => Date.parse(String(c.createdAt ?? ''));

export interface RecentCard {
  card: FileCard;
  /** Its document needs nothing more from the user. */
  ok: boolean;
}
export interface RecentGroup {
  day: string;
  cards: RecentCard[];
}

/** The cards added lately, by local day, newest day and newest card first. */
export function recentGroups(
  cards: readonly FileCard[],
  view: LedgerView,
  o: { days?: number; now?: number; dayOf?: (iso: string) => string } = {},
): RecentGroup[] {
  const now = o.now ?? Date.now();
  const from = now - (o.days ?? 30) * DAY_MS;
  const dayOf = o.dayOf ?? localDayOf;
  const byDay = new Map<string, RecentCard[]>();
  const fresh = cards
    .filter((c) => {
      const t = timeOf(c);
      return !c.deletedAt && !c.dupOf && !(c as { recentHiddenAt?: string }).recentHiddenAt && Number.isFinite(t) && t >= from && t <= now + 60_000;
    })
    .sort((a, b) => timeOf(b) - timeOf(a));
  for (const card of fresh) {
    const d = view.docs[card.id];
    const ok = d && !d.deletedAt ? !isPendingDoc(d) && !dupOpen(d) : (card as { idState?: string }).idState === 'ok';
    const day = dayOf(String(card.createdAt));
    byDay.set(day, [...(byDay.get(day) ?? []), { card, ok }]);
  }
  return [...byDay.entries()].sort((a, b) => b[0].localeCompare(a[0])).map(([day, list]) => ({ day, cards: list }));
}

const cardGone = (c: FileCard | undefined) => !!c?.deletedAt;

/**
 * The view without documents whose card (or the source card it refers to) is in the trash, or,
 * once the files are loaded, has no card at all; with them go the lines read only from such documents.
 */
export function withoutTrashed(view: LedgerView, files: FilesState, filesLoaded: boolean): LedgerView {
  const gone = (fileId: string) => {
    const c = files.cards[fileId];
    if (!c) return filesLoaded;
    return cardGone(c) || (!!c.dupOf && cardGone(files.cards[c.dupOf]));
  };
  const docs: Record<string, LedgerDoc> = {};
  const dropped = new Set<string>();
  for (const [id, d] of Object.entries(view.docs)) {
    if (gone(d.fileId ?? id)) dropped.add(d.fileId ?? id);
    else docs[id] = d;
  }
  if (!dropped.size) return view;
  const tx: Record<string, LedgerTx> = {};
  for (const [id, t] of Object.entries(view.tx)) {
    const from = [t.fileId, ...(((t as { also?: string[] }).also) ?? [])].filter((x): x is string => !!x);
    if (from.length && from.every((f) => dropped.has(f))) continue;
    tx[id] = t;
  }
  return { ...view, docs, tx };
}

// ---- Virtual and total lists --------------------------------------------------------------------

/** The source card id of a document: a reference card names its source. */
export const docIdOf = (card: Pick<FileCard, 'id' | 'dupOf'>) => card.dupOf || card.id;

const sideOfKey = (key: string | undefined) => (key === 'exp:biz' || key === 'inc:biz' ? 'biz' : key === 'exp:home' || key === 'inc:home' ? 'home' : null);

/**
 * The cards a total list shows: one per document placed in any list of its direction (a side
 * total only documents of that side), the card in this list first, then the source card, then
 * copies; documents the user removed from this list left out; newest first.
 */
export function totalCards(files: FilesState, lists: readonly Category[], listId: string, sideOf: (docId: string) => string | null | undefined): FileCard[] {
  const me = lists.find((l) => l.id === listId);
  const dir = dirOfKey(me?.acctKey);
  if (!me || !dir) return [];
  const side = sideOfKey(me.acctKey);
  const ids = new Set(lists.filter((l) => dirOfKey(l.acctKey) === dir).map((l) => l.id));
  const rank = (c: FileCard) => (c.place?.list === listId ? 0 : !c.dupOf ? 1 : c.copy ? 3 : 2);
  const best = new Map<string, FileCard>();
  for (const c of Object.values(files.cards)) {
    if (c.deletedAt || !c.place || !ids.has(c.place.list)) continue;
    const doc = docIdOf(c);
    const src = files.cards[doc];
    if ((src?.off ?? []).includes(listId + '|')) continue;
    if (side && sideOf(doc) !== side) continue;
    const had = best.get(doc);
    if (!had || rank(c) < rank(had)) best.set(doc, c);
  }
  return [...best.values()].sort((a, b) => String(b.createdAt ?? '').localeCompare(String(a.createdAt ?? '')));
}

/** How many documents the live cards placed in these lists show, each counted once. */
export function distinctDocs(files: FilesState, listIds: readonly string[]): number {
  const ids = new Set(listIds);
  const docs = new Set<string>();
  for (const c of Object.values(files.cards)) if (!c.deletedAt && c.place && ids.has(c.place.list)) docs.add(docIdOf(c));
  return docs.size;
}

// ---- Names of classes, suppliers, places and the core's currency ---------------------------------

const CLASS_LANGS: readonly string[] = ['he', 'en', 'es', 'ru', 'ar', 'zh', 'ja'];
const classLang = (lang: string): ClassLang => (CLASS_LANGS.includes(String(lang).slice(0, 2)) ? (String(lang).slice(0, 2) as ClassLang) : 'en');
const userClasses = (): UserClass[] => getAcctSide().classes.filter((c) => c.dir !== 'off' && c.off === undefined) as unknown as UserClass[];

/** A class's name: the built-in name in the language, else the user class's own name. */
export const classLabelOf = (classId: string, lang: string) => classLabel(classId, classLang(lang), userClasses());

export interface ClassChoice {
  id: string;
  label: string;
  user?: boolean;
  /** Switched off for this core. */
  off?: boolean;
}

/**
 * The classes to choose from in a core: the built-in ones and the user's own of that side and
 * direction, by name in the language with the other class last; switched-off ones only with `all`.
 */
export function classChoices(coreId: string, side: Side, dir: Dir, lang: string, t: (key: string) => string, all = false): ClassChoice[] {
  const l = classLang(lang);
  const off = hiddenClasses(coreId);
  const coll = new Intl.Collator(localeOf(l), { sensitivity: 'base' });
  const built = builtinClassesSorted(side, dir, l).map((c) => ({ id: c.id, label: c.name[l] ?? c.name.en, other: c.key === 'other' }));
  const mine = (userClassesOf(coreId) as unknown as UserClass[]).filter((c) => c.side === side && c.dir === dir).map((c) => ({ id: c.id, label: c.name || t('x17reports.noClass'), other: false, user: true }));
  return [...built, ...mine]
    .map((c) => ({ ...c, off: off.has(c.id) }))
    .filter((c) => all || !c.off)
    .sort((a, b) => Number(a.other) - Number(b.other) || coll.compare(a.label, b.label))
    .map(({ other: _o, ...c }) => c);
}

/** Who a document is from: its supplier card's name, else the issuer, else the customer. */
export function supplierName(state: AppState, d: Partial<Pick<LedgerDoc, 'supplierId' | 'issuer' | 'customer'>> | null | undefined): string {
  const card = d?.supplierId ? state.folders.find((f) => f.id === d.supplierId) : undefined;
  return card?.name?.trim() || d?.issuer || d?.customer || '';
}

/** A place as the user reads it: the list's name, and " › " with the card's when the place is a card. */
export function placeLabel(state: AppState, lang: string, place: FilePlace | null | undefined): string {
  const list = place ? state.categories.find((l) => l.id === place.list) : undefined;
  if (!list) return '';
  const name = (list.acctKey ? acctDisplayName(state, list.id, lang) : undefined) || list.name || '';
  const card = place?.folder ? state.folders.find((f) => f.id === place.folder) : undefined;
  if (!card) return name;
  return name + ' \u203a ' + (acctDisplayName(state, card.id, lang) || card.name);
}

/** The currency a core keeps its books in: the profile's, else the core's, else its country's (Israel by default). */
export function coreCurrency(state: AppState, coreId: string, view: LedgerView = getLedger()): string {
  const prof = view.profiles[coreId] as { currency?: string; country?: string } | undefined;
  const a = acctOf(acctCoreById(state, coreId));
  const country = prof?.country || a?.country || 'IL';
  return prof?.currency || a?.currency || (PACKS[country] ?? PACKS.IL).currency;
}

// ---- Formats ------------------------------------------------------------------------------------------

const LOCALE: Record<string, string> = { he: 'he-IL', en: 'en-US', es: 'es-ES', ru: 'ru-RU', ar: 'ar', zh: 'zh-TW', ja: 'ja-JP' };
const localeOf = (lang: string) => LOCALE[String(lang).slice(0, 2)] ?? 'en-US';
const THREE_DECIMALS = new Set(['BHD', 'IQD', 'JOD', 'KWD', 'LYD', 'OMR', 'TND']);

/** A currency amount with exactly two decimals in Latin digits. */
export function money(amount: number, currency: string, lang: string): string {
  try {
    return new Intl.NumberFormat(localeOf(lang), { style: 'currency', currency, minimumFractionDigits: 2, maximumFractionDigits: 2, numberingSystem: 'latn' }).format(amount);
  } catch {
    return `${amount.toFixed(2)} ${currency}`;
  }
}

const dateOf = (iso: string) => {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(iso ?? ''));
  return m ? new Date(Date.UTC(+m[1], +m[2] - 1, +m[3], 12)) : null;
};
const fmt = (iso: string, lang: string, opts: Intl.DateTimeFormatOptions, english = 'en-GB') => {
  const d = dateOf(iso);
  if (!d) return '';
  const loc = String(lang).startsWith('en') ? english : localeOf(lang);
  return new Intl.DateTimeFormat(loc, { timeZone: 'UTC', numberingSystem: 'latn', ...opts }).format(d);
};
export const day = (iso: string, lang: string) => fmt(iso, lang, { day: '2-digit', month: '2-digit', year: 'numeric' });
export const dayMonth = (iso: string, lang: string) => fmt(iso, lang, { day: '2-digit', month: '2-digit' });
export const monthShort = (iso: string) => (dateOf(iso) ? `${iso.slice(5, 7)}/${iso.slice(0, 4)}` : '');
export const dayTitle = (iso: string, lang: string) => fmt(iso, lang, { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric' });

/** YYYY-MM-DD or D/M/YY(YY) with ".", "/" or "-"; a day the calendar lacks gives null. */
export function parseDay(text: string): string | null {
  const s = String(text ?? '').trim();
  let y: number, m: number, d: number;
  let hit = /^(\d{4})-(\d{1,2})-(\d{1,2})$/.exec(s);
  if (hit) [y, m, d] = [+hit[1], +hit[2], +hit[3]];
  else {
    hit = /^(\d{1,2})([./-])(\d{1,2})\2(\d{2}|\d{4})$/.exec(s);
    if (!hit) return null;
    [d, m, y] = [+hit[1], +hit[3], hit[4].length === 2 ? 2000 + +hit[4] : +hit[4]];
  }
  const dt = new Date(Date.UTC(y, m - 1, d));
  if (dt.getUTCFullYear() !== y || dt.getUTCMonth() !== m - 1 || dt.getUTCDate() !== d) return null;
  return `${String(y).padStart(4, '0')}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
}

/** An amount typed either way round ("1,234.56" or "1.234,56"), rounded to the currency's minor unit. */
export function parseAmount(text: string, currency = ''): number | null {
  let s = String(text ?? '').replace(/[^\d.,-]/g, '');
  const neg = s.startsWith('-');
  s = s.replace(/-/g, '');
  if (!/\d/.test(s)) return null;
  const lastDot = s.lastIndexOf('.');
  const lastComma = s.lastIndexOf(',');
  const three = THREE_DECIMALS.has(currency.toUpperCase());
  let num: string;
  if (lastDot >= 0 && lastComma >= 0) {
    const dec = lastDot > lastComma ? '.' : ',';
    const thou = dec === '.' ? ',' : '.';
    num = s.split(thou).join('').replace(dec, '.');
  } else if (lastComma >= 0) {
    const commas = s.split(',').length - 1;
    num = commas === 1 && /,\d{1,2}$/.test(s) ? s.replace(',', '.') : s.replace(/,/g, '');
  } else if (lastDot >= 0) {
    const dots = s.split('.').length - 1;
    if (dots > 1) num = s.replace(/\./g, '');
    else if (/\.\d{3}$/.test(s) && !three) num = s.replace('.', '');
    else num = s;
  } else num = s;
  const v = Number(num);
  if (!Number.isFinite(v)) return null;
  const k = three ? 1000 : 100;
  const r = Math.round(v * k) / k;
  return neg ? -r : r;
}

/** Text wrapped in first-strong isolation marks, so a Hebrew name inside English (or back) keeps its order. */
export const nameIso = (text: string) => `\u2068${text}\u2069`;

// ---- Daily popup ----------------------------------------------------------------------------------

export const localDay = (d: Date = new Date()) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;

export function dailyCheck(lastDay: string | null | undefined, today: string, count: number): { show: boolean; mark: boolean } {
  if (lastDay === today) return { show: false, mark: false };
  return { show: count > 0, mark: true };
}
