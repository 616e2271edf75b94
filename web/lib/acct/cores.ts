// Accounting cores: cores whose drawer, folders, lists and built-in cards are
// made by the program for one tax year and keep a fixed shape.

import { newId as storeNewId, newTrashId } from '../store/ids';
import type { AppState, Cabinet, Category, Core, Group, ListBundle, SmartCard, Task, TrashEntry } from '../store/types';
import { acctFixedText, type AcctNameKey } from './names';
import { countryInfo } from './countries';

export * from './countries';
export { ACCT_NAMES, acctFixedText } from './names';

export type AcctMode = 'business' | 'home' | 'combined';
export type AcctPeriod = 'month' | 'bi' | 'quarter';

export interface AcctDescriptor {
  year: string;
  mode: AcctMode;
  period: AcctPeriod;
  start: number;
  currency: string;
  country: string;
  nameAdd?: string;
  createdAt: string;
  [key: string]: unknown;
}

export const GENERAL_SUP_PREFIX = 'accts_general_';
export const TAX_CARD_PREFIX = 'acctt_';
export const STAFF_CARD_PREFIX = 'acctw_';
export const BOOKS_KEY = 'acct:books';
export const ACCT_WRITABLE_KEYS = ['notes'];
export const MAX_ACCT_BANKS = 5;
export const ACCT_ROLES = ['owner', 'manager', 'employee', 'bookkeeper', 'other'];

const ICONS: Record<string, string> = {
  notes: 'create-outline',
  recent: 'time-outline',
  toIdentify: 'help-circle-outline',
  general: 'document-outline',
  bizdocs: 'briefcase-outline',
  bank: 'business-outline',
  transfers: 'swap-horizontal-outline',
  cards: 'card-outline',
  reports: 'stats-chart-outline',
  payslips: 'receipt-outline',
  pension: 'shield-checkmark-outline',
  expAll: 'trending-down-outline',
  incAll: 'trending-up-outline',
  taxes: 'library-outline',
  suppliers: 'people-outline',
  staff: 'wallet-outline',
  'exp:biz': 'briefcase-outline',
  'inc:biz': 'briefcase-outline',
  'exp:home': 'home-outline',
  'inc:home': 'home-outline',
};

export function acctListIcon(key: string): string {
  if (ICONS[key]) return ICONS[key];
  if (/^(exp|inc):/.test(key)) return 'calendar-outline';
  return 'document-outline';
}

let counter = 0;
/** Default id of accounting records: time, a running counter and five random characters, all base 36. */
export function acctId(): string {
  counter = (counter + 1) % 1_679_616;
  return Date.now().toString(36) + counter.toString(36) + storeNewId().slice(-5);
}

// ---- years and periods ----

export function yearLabel(year: number, start: number): string {
  return start === 1 ? String(year) : `${year}/${String((year + 1) % 100).padStart(2, '0')}`;
}

export function labelYear(label: string): number {
  return parseInt(String(label).slice(0, 4), 10);
}

export function defaultTaxYear(now: Date, start: number): number {
  return now.getMonth() + 1 >= start ? now.getFullYear() : now.getFullYear() - 1;
}

const monthAt = (start: number, i: number) => ((start - 1 + i) % 12) + 1;

export function periodSpecs(period: AcctPeriod, start = 1): string[] {
  if (period === 'quarter') return ['q1', 'q2', 'q3', 'q4'];
  if (period === 'bi') return [0, 2, 4, 6, 8, 10].map((i) => `${monthAt(start, i)}-${monthAt(start, i + 1)}`);
  return Array.from({ length: 12 }, (_, i) => String(monthAt(start, i)));
}

export function periodMonths(key: string, start = 1): number[] {
  const q = /^q([1-4])$/.exec(key);
  if (q) return [0, 1, 2].map((i) => monthAt(start, (+q[1] - 1) * 3 + i));
  const bi = /^(\d{1,2})-(\d{1,2})$/.exec(key);
  if (bi) return [+bi[1], +bi[2]];
  const m = /^(\d{1,2})$/.exec(key);
  return m ? [+m[1]] : [];
}

const DOCS_BIZ = ['bizdocs', 'reports', 'recent', 'bank', 'transfers', 'cards', 'payslips', 'pension', 'general', 'notes'];
const DOCS_HOME = ['reports', 'bank', 'transfers', 'cards', 'payslips', 'pension', 'general', 'notes', 'recent'];

export function acctListKeys(a: { mode: AcctMode; period?: AcctPeriod; start?: number }): { docs: string[]; exp: string[]; inc: string[] } {
  const period = a.period ?? (a.mode === 'home' ? 'month' : 'bi');
  const specs = periodSpecs(period, a.start ?? 1);
  const both = a.mode === 'combined';
  const exp = ['expAll', ...(both ? ['exp:biz', 'exp:home'] : []), ...specs.map((k) => 'exp:' + k), 'taxes', 'suppliers', ...(a.mode === 'home' ? [] : ['staff'])];
  const inc = ['incAll', ...(both ? ['inc:biz', 'inc:home'] : []), ...specs.map((k) => 'inc:' + k)];
  return { docs: a.mode === 'home' ? [...DOCS_HOME] : [...DOCS_BIZ], exp, inc };
}

export function folderKindOfKey(key: string): 'docs' | 'exp' | 'inc' {
  if (key === 'expAll' || key.startsWith('exp:') || key === 'taxes' || key === 'suppliers' || key === 'staff') return 'exp';
  if (key === 'incAll' || key.startsWith('inc:')) return 'inc';
  return 'docs';
}

const fill = (text: string, vars: Record<string, string | number>) => text.replace(/\{(\w+)\}/g, (m, k) => (k in vars ? String(vars[k]) : m));

export function acctNameFor(key: string, year: string, lang: string | null | undefined, opts: { mode?: AcctMode } = {}): string {
  const m = /^(exp|inc):(.+)$/.exec(key);
  if (m) {
    const rest = m[2];
    if (rest === 'biz' || rest === 'home') return fill(acctFixedText(rest, lang), { y: year });
    const q = /^q(\d)$/.exec(rest);
    if (q) return fill(acctFixedText('periodQuarter', lang), { q: q[1], y: year });
    const bi = /^(\d{1,2})-(\d{1,2})$/.exec(rest);
    if (bi) return fill(acctFixedText('periodBi', lang), { a: bi[1], b: bi[2], y: year });
    if (/^\d{1,2}$/.test(rest)) return fill(acctFixedText('periodMonth', lang), { m: rest, y: year });
    return key;
  }
  const t = /^tax:(.+)$/.exec(key);
  if (t) {
    const k = ('tax' + t[1].charAt(0).toUpperCase() + t[1].slice(1)) as AcctNameKey;
    return acctFixedText(k, lang) !== undefined ? acctFixedText(k, lang) : key;
  }
  if (key === 'reports' && opts.mode === 'home') return acctFixedText('reportsHome', lang);
  const text = acctFixedText(key as AcctNameKey, lang);
  return text === undefined ? key : fill(text, { y: year });
}

export function acctCoreTitle(acct: Pick<AcctDescriptor, 'mode' | 'year' | 'nameAdd'>, lang: string | null | undefined): string {
  const head = fill(acctFixedText(acct.mode === 'home' ? 'coreHome' : 'core', lang), { y: acct.year });
  const add = (acct.nameAdd ?? '').trim();
  return add ? `${head} – ${add.replace(/\{copy\}/g, acctFixedText('copy', lang))}` : head;
}

// ---- queries ----

export const acctOf = (core: Core | null | undefined): AcctDescriptor | undefined => (core?.acct as AcctDescriptor | undefined) ?? undefined;
export const isAcctCore = (core: Core | null | undefined) => !!core && (core.builtinKey === 'acct' || !!core.acct);
export const acctCores = (s: AppState) => (s.cores ?? []).filter((c) => isAcctCore(c) && !c.archivedAt);
export const acctCoreById = (s: AppState, id: string) => (s.cores ?? []).find((c) => c.id === id && isAcctCore(c));

const find = <T extends { id: string }>(list: readonly T[] | undefined, id: string) => (list ?? []).find((r) => r.id === id);

function coreGroupIds(s: AppState, core: Core): string[] {
  const out = [...(core.groupIds ?? [])];
  for (const cid of core.cabinetIds ?? []) for (const g of find(s.cabinets, cid)?.groupIds ?? []) if (!out.includes(g)) out.push(g);
  return out;
}

function coreListIds(s: AppState, core: Core): string[] {
  const out = [...(core.listIds ?? [])];
  for (const gid of coreGroupIds(s, core)) for (const l of find(s.groups, gid)?.listIds ?? []) if (!out.includes(l)) out.push(l);
  return out;
}

export type AcctItemKind = 'core' | 'cabinet' | 'group' | 'list' | 'folder' | 'task';

export function acctItemKind(s: AppState, id: string): AcctItemKind | undefined {
  if (find(s.cores, id)) return 'core';
  if (find(s.cabinets, id)) return 'cabinet';
  if (find(s.groups, id)) return 'group';
  if (find(s.categories, id)) return 'list';
  if (find(s.folders, id)) return 'folder';
  if (find(s.tasks, id)) return 'task';
  return undefined;
}

export function acctCoreOf(s: AppState, id: string): Core | undefined {
  for (const core of s.cores ?? []) {
    if (!isAcctCore(core)) continue;
    if (core.id === id || (core.cabinetIds ?? []).includes(id)) return core;
    if (coreGroupIds(s, core).includes(id)) return core;
    const lists = coreListIds(s, core);
    if (lists.includes(id)) return core;
    const card = find(s.folders, id);
    if (card && lists.includes(card.categoryId)) return core;
    const task = find(s.tasks, id);
    if (task && lists.includes(task.categoryId)) return core;
  }
  return undefined;
}

export const isAcctItem = (s: AppState, id: string) => !!acctCoreOf(s, id);

export function acctBooks(s: AppState, coreId: string): Cabinet | undefined {
  const core = acctCoreById(s, coreId);
  if (!core) return undefined;
  const cabs = (core.cabinetIds ?? []).map((id) => find(s.cabinets, id)).filter((x): x is Cabinet => !!x);
  return cabs.find((c) => c.builtinKey === BOOKS_KEY) ?? cabs[0];
}

export function acctFolders(s: AppState, coreId: string): Group[] {
  return (acctBooks(s, coreId)?.groupIds ?? []).map((id) => find(s.groups, id)).filter((x): x is Group => !!x);
}

export function acctLists(s: AppState, coreId: string): Category[] {
  return acctFolders(s, coreId)
    .flatMap((g) => g.listIds)
    .map((id) => find(s.categories, id))
    .filter((x): x is Category => !!x);
}

export const acctListByKey = (s: AppState, coreId: string, key: string) => acctLists(s, coreId).find((l) => l.acctKey === key);

export function acctFolderKind(s: AppState, folderId: string): 'docs' | 'exp' | 'inc' {
  const g = find(s.groups, folderId);
  const keys = (g?.listIds ?? []).map((id) => find(s.categories, id)?.acctKey);
  if (keys.includes('expAll')) return 'exp';
  if (keys.includes('incAll')) return 'inc';
  return 'docs';
}

export const acctFolder = (s: AppState, coreId: string, kind: 'docs' | 'exp' | 'inc') => acctFolders(s, coreId).find((g) => acctFolderKind(s, g.id) === kind);

export function builtinTaxKey(card: Pick<SmartCard, 'id' | 'acctKind'>): string | undefined {
  if (card.acctKind !== 'tax' || !card.id.startsWith(TAX_CARD_PREFIX)) return undefined;
  const m = /^[a-z]+/.exec(card.id.slice(TAX_CARD_PREFIX.length));
  return m ? m[0] : undefined;
}

export const generalSupplierId = (listId: string) => GENERAL_SUP_PREFIX + listId;
export const isGeneralSupplier = (card: Pick<SmartCard, 'id'>) => card.id.startsWith(GENERAL_SUP_PREFIX);
export const staffCardId = (listId: string, staffId: string) => `${STAFF_CARD_PREFIX}${listId}_${staffId}`;

export function isAcctBuiltin(s: AppState, id: string): boolean {
  const core = acctCoreOf(s, id);
  if (!core) return false;
  if (core.id === id || (core.cabinetIds ?? []).includes(id) || coreGroupIds(s, core).includes(id)) return true;
  const list = find(s.categories, id);
  if (list) return !!list.acctKey;
  const card = find(s.folders, id);
  if (card) return !!builtinTaxKey(card) || isGeneralSupplier(card) || card.acctKind === 'staff';
  return false;
}

export function acctWritable(s: AppState, listId: string): boolean {
  const list = find(s.categories, listId);
  if (!list?.acctKey) return true;
  if (!acctCoreOf(s, listId)) return true;
  return ACCT_WRITABLE_KEYS.includes(list.acctKey);
}

export function acctDisplayName(s: AppState, id: string, lang: string | null | undefined): string | undefined {
  const core = acctCoreOf(s, id);
  if (!core) return undefined;
  const a = acctOf(core);
  const year = a?.year ?? '';
  if (core.id === id) return a ? acctCoreTitle(a, lang) : undefined;
  const cab = find(s.cabinets, id);
  if (cab) return cab.builtinKey === BOOKS_KEY ? fill(acctFixedText('books', lang), { y: year }) : undefined;
  const g = find(s.groups, id);
  if (g) return acctFolders(s, core.id).some((x) => x.id === id) ? fill(acctFixedText(acctFolderKind(s, id), lang), { y: year }) : undefined;
  const list = find(s.categories, id);
  if (list) return list.acctKey ? acctNameFor(list.acctKey, year, lang, { mode: a?.mode }) : undefined;
  const card = find(s.folders, id);
  if (card) {
    if (isGeneralSupplier(card)) return acctFixedText('supGeneral', lang);
    const k = builtinTaxKey(card);
    if (k) return acctNameFor('tax:' + k, year, lang);
  }
  return undefined;
}

// ---- name additions ----

const norm = (v: string | undefined | null) => String(v ?? '').trim().toLowerCase();
const isHome = (m: string | undefined) => m === 'home';

export function acctNameClash(s: AppState, label: string, nameAdd: string | undefined, exceptId: string | undefined, mode: AcctMode): boolean {
  return acctCores(s).some((c) => {
    const a = acctOf(c);
    if (!a || c.id === exceptId) return false;
    return isHome(a.mode) === isHome(mode) && a.year === label && norm(a.nameAdd) === norm(nameAdd);
  });
}

export function uniqueNameAdd(s: AppState, label: string, nameAdd: string | undefined, mode: AcctMode): string | undefined {
  const add = (nameAdd ?? '').trim();
  if (!acctNameClash(s, label, add, undefined, mode)) return add || undefined;
  const base = add ? add + ' ' : '';
  for (let i = 1; i <= 49; i++) {
    const cand = base + '{copy}' + (i === 1 ? '' : ' ' + i);
    if (!acctNameClash(s, label, cand, undefined, mode)) return cand;
  }
  return nameAdd;
}

// ---- creating ----

export interface CreateAcctOptions {
  mode: AcctMode;
  year?: number | string;
  start?: number;
  period?: AcctPeriod;
  currency: string;
  country: string;
  nameAdd?: string;
  lang: string | null | undefined;
  now?: Date;
  newId?: () => string;
  taxes?: string[];
}

export function defaultTaxKeys(mode: AcctMode, country: string | undefined): string[] {
  const il = !country || country.toUpperCase() === 'IL';
  if (mode === 'home') return il ? ['income', 'ni', 'municipal'] : ['income'];
  return il ? ['income', 'vat', 'ni', 'municipal', 'signage'] : ['income', 'vat'];
}

const maxOrder = (list: readonly { order?: number }[]) => list.reduce((m, r) => Math.max(m, typeof r.order === 'number' ? r.order : -Infinity), -Infinity);

export function createAcctCore(s: AppState, o: CreateAcctOptions): { state: AppState; coreId: string } {
  const now = o.now ?? new Date();
  const iso = now.toISOString();
  const mk = o.newId ?? acctId;
  const start = Math.min(12, Math.max(1, Math.floor(o.start ?? countryInfo(o.country)?.start ?? 1)));
  const period: AcctPeriod = o.period ?? (o.mode === 'home' ? 'month' : 'bi');
  const y = o.year === undefined ? defaultTaxYear(now, start) : typeof o.year === 'number' ? o.year : labelYear(o.year);
  const year = yearLabel(y, start);
  const nameAdd = uniqueNameAdd(s, year, o.nameAdd, o.mode);
  const acct: AcctDescriptor = { year, mode: o.mode, period, start, currency: o.currency, country: o.country, createdAt: iso };
  if (nameAdd) acct.nameAdd = nameAdd;

  const keys = acctListKeys({ mode: o.mode, period, start });
  let order = Math.max(0, maxOrder(s.categories) + 1);
  if (!Number.isFinite(order)) order = 0;
  const lists: Category[] = [];
  const makeLists = (ks: string[]) =>
    ks.map((key) => {
      const l: Category = { id: mk(), acctKey: key, name: acctNameFor(key, year, o.lang, { mode: o.mode }), icon: acctListIcon(key), onHome: false, order: order++ };
      lists.push(l);
      return l.id;
    });
  const docs = makeLists(keys.docs);
  const exp = makeLists(keys.exp);
  const inc = makeLists(keys.inc);
  const groups: Group[] = (
    [
      ['docs', docs],
      ['exp', exp],
      ['inc', inc],
    ] as const
  ).map(([k, ids], i) => ({ id: mk(), name: fill(acctFixedText(k, o.lang), { y: year }), listIds: [...ids], lockedIds: [...ids], order: i }));
  const books: Cabinet = { id: mk(), name: fill(acctFixedText('books', o.lang), { y: year }), order: 0, builtinKey: BOOKS_KEY, groupIds: groups.map((g) => g.id) };
  const minCore = (s.cores ?? []).reduce((m, c) => Math.min(m, c.order), Infinity);
  const core: Core = {
    id: mk(),
    name: acctCoreTitle(acct, o.lang),
    order: (Number.isFinite(minCore) ? minCore : 0) - 1,
    cabinetIds: [books.id],
    groupIds: [],
    listIds: [],
    usedAt: iso,
    builtinKey: 'acct',
    acct,
  };
  const cards: SmartCard[] = [];
  const supList = lists.find((l) => l.acctKey === 'suppliers');
  if (supList) cards.push({ id: generalSupplierId(supList.id), categoryId: supList.id, name: acctFixedText('supGeneral', o.lang), order: -1, acctKind: 'supplier', createdAt: iso });
  const taxList = lists.find((l) => l.acctKey === 'taxes');
  if (taxList) {
    (o.taxes ?? defaultTaxKeys(o.mode, o.country)).forEach((key, i) => {
      cards.push({ id: `${TAX_CARD_PREFIX}${key}_${mk()}`, categoryId: taxList.id, name: acctNameFor('tax:' + key, year, o.lang), order: i, acctKind: 'tax', createdAt: iso });
    });
  }
  return {
    coreId: core.id,
    state: {
      ...s,
      cores: [...(s.cores ?? []), core],
      cabinets: [...(s.cabinets ?? []), books],
      groups: [...(s.groups ?? []), ...groups],
      categories: [...s.categories, ...lists],
      folders: [...s.folders, ...cards],
    },
  };
}

// ---- shape repairs ----

export function ensureBizDocs(s: AppState, lang: string | null | undefined): AppState {
  let out = s;
  for (const core of acctCores(s)) {
    const a = acctOf(core);
    if (!a || a.mode === 'home' || acctListByKey(out, core.id, 'bizdocs')) continue;
    const folder = acctFolders(out, core.id).find((g) => g.listIds.some((id) => ['general', 'notes'].includes(find(out.categories, id)?.acctKey ?? '')));
    if (!folder) continue;
    const id = 'acctbiz_' + core.id;
    const list: Category = { id, acctKey: 'bizdocs', name: acctNameFor('bizdocs', a.year, lang, { mode: a.mode }), icon: acctListIcon('bizdocs'), onHome: false, order: Math.max(0, maxOrder(out.categories) + 1) };
    out = {
      ...out,
      categories: [...out.categories, list],
      groups: out.groups.map((g) => (g.id === folder.id ? { ...g, listIds: [id, ...g.listIds], lockedIds: [id, ...(g.lockedIds ?? [])] } : g)),
    };
  }
  return out;
}

export function ensureStaffList(s: AppState, lang: string | null | undefined): AppState {
  let out = s;
  for (const core of acctCores(s)) {
    const a = acctOf(core);
    if (!a || a.mode === 'home' || acctListByKey(out, core.id, 'staff')) continue;
    const sup = acctListByKey(out, core.id, 'suppliers');
    if (!sup) continue;
    const id = 'acctstaff_' + core.id;
    const list: Category = { id, acctKey: 'staff', name: acctNameFor('staff', a.year, lang, { mode: a.mode }), icon: acctListIcon('staff'), onHome: false, order: Math.max(0, maxOrder(out.categories) + 1) };
    const after = (ids: string[] | undefined) => {
      if (!ids) return ids;
      const i = ids.indexOf(sup.id);
      if (i < 0) return ids;
      const r = ids.slice();
      r.splice(i + 1, 0, id);
      return r;
    };
    out = {
      ...out,
      categories: [...out.categories, list],
      groups: out.groups.map((g) => (g.listIds.includes(sup.id) ? { ...g, listIds: after(g.listIds)!, lockedIds: after(g.lockedIds ?? []) } : g)),
    };
  }
  return out;
}

// ---- setup record ----

export interface AcctBank {
  id: string;
  name: string;
  branch?: string;
  account?: string;
}
export interface AcctCard {
  id: string;
  bankId: string;
  last4: string;
  issuer?: string;
}
export interface AcctStaff {
  id: string;
  name: string;
  [key: string]: unknown;
}
export interface AcctSetup {
  coreId: string;
  banks: AcctBank[];
  cards: AcctCard[];
  extraTaxes: string[];
  staff?: AcctStaff[];
  staffGone?: string[];
  step: number;
  [key: string]: unknown;
}

export const emptySetup = (coreId: string): AcctSetup => ({ coreId, banks: [], cards: [], extraTaxes: [], step: 0 });

export function setupPages(mode: AcctMode): string[] {
  return mode === 'home'
    ? ['banks', 'pension', 'insurance', 'reminders']
    : ['biz', 'field', 'taxes', 'banks', 'staff', 'pension', 'insurance', 'assets', 'reminders'];
}

export const setupComplete = (setup: AcctSetup, mode: AcctMode) => setup.step >= setupPages(mode).length;
export const canAddBank = (setup: AcctSetup) => setup.banks.length < MAX_ACCT_BANKS;

export function addBank(setup: AcctSetup, bank: Omit<AcctBank, 'id'>, id: string = acctId()): AcctSetup | null {
  const name = String(bank.name ?? '').trim().slice(0, 60);
  if (!name || !canAddBank(setup)) return null;
  return { ...setup, banks: [...setup.banks, { ...bank, id, name }] };
}

export function removeBank(setup: AcctSetup, bankId: string): AcctSetup {
  return { ...setup, banks: setup.banks.filter((b) => b.id !== bankId), cards: setup.cards.filter((c) => c.bankId !== bankId) };
}

export const sanitizeLast4 = (v: string) => String(v ?? '').replace(/\D/g, '').slice(-4);

export function sanitizeIssuer(v: string): string {
  return String(v ?? '')
    .replace(/[0-9/\\-]/g, '')
    .replace(/\s+/g, ' ')
    .trim()
    .slice(0, 40);
}

export function cleanBizNo(v: string): string {
  return String(v ?? '')
    .replace(/[^0-9A-Za-z\- ]/g, '')
    .trim()
    .slice(0, 20);
}

export function addCard(setup: AcctSetup, card: Omit<AcctCard, 'id'>, id: string = acctId()): AcctSetup | null {
  const last4 = sanitizeLast4(card.last4);
  if (last4.length !== 4 || !setup.banks.some((b) => b.id === card.bankId)) return null;
  const c: AcctCard = { id, bankId: card.bankId, last4 };
  const issuer = card.issuer ? sanitizeIssuer(card.issuer) : '';
  if (issuer) c.issuer = issuer;
  return { ...setup, cards: [...setup.cards, c] };
}

export const removeCard = (setup: AcctSetup, cardId: string): AcctSetup => ({ ...setup, cards: setup.cards.filter((c) => c.id !== cardId) });

export function putStaff(setup: AcctSetup, staff: AcctStaff): AcctSetup {
  const name = String(staff.name ?? '').trim().slice(0, 60);
  if (!name) return setup;
  const list = setup.staff ?? [];
  const next = { ...staff, name };
  return { ...setup, staff: list.some((x) => x.id === staff.id) ? list.map((x) => (x.id === staff.id ? next : x)) : [...list, next] };
}

export function dropStaff(setup: AcctSetup, staffId: string): AcctSetup {
  return { ...setup, staff: (setup.staff ?? []).filter((x) => x.id !== staffId), staffGone: [...new Set([...(setup.staffGone ?? []), staffId])] };
}

export function staffOf(setup: AcctSetup, doc: { dir?: string; staffId?: string; supplierId?: string; issuer?: string }): AcctStaff | undefined {
  if (doc.dir !== 'exp') return undefined;
  const staff = setup.staff ?? [];
  if (doc.staffId) return staff.find((x) => x.id === doc.staffId);
  if (doc.supplierId) return undefined;
  const issuer = norm(doc.issuer);
  return issuer ? staff.find((x) => norm(x.name) === issuer) : undefined;
}

export function syncStaffCards(s: AppState, setupOf: (coreId: string) => AcctSetup | undefined, visible: (card: SmartCard) => boolean = () => false): AppState {
  let folders = s.folders;
  let changed = false;
  for (const core of acctCores(s)) {
    const list = acctListByKey(s, core.id, 'staff');
    const setup = setupOf(core.id);
    if (!list || !setup) continue;
    for (const emp of setup.staff ?? []) {
      const id = staffCardId(list.id, emp.id);
      const cur = folders.find((f) => f.id === id);
      if (!cur) {
        folders = [...folders, { id, categoryId: list.id, name: emp.name, order: 0, acctKind: 'staff', createdAt: new Date().toISOString() }];
        changed = true;
      } else if (cur.name !== emp.name) {
        folders = folders.map((f) => (f.id === id ? { ...f, name: emp.name } : f));
        changed = true;
      }
    }
    for (const gone of setup.staffGone ?? []) {
      const id = staffCardId(list.id, gone);
      const cur = folders.find((f) => f.id === id);
      if (cur && !cur.coreHidden && !visible(cur)) {
        folders = folders.map((f) => (f.id === id ? { ...f, coreHidden: true } : f));
        changed = true;
      }
    }
  }
  return changed ? { ...s, folders } : s;
}

// ---- supplier and tax cards ----

export function cleanCardName(name: string): string {
  // eslint-disable-next-line no-control-regex
  return String(name ?? '').replace(/[\u0000-\u001f\u007f-\u009f\u2500-\u257f]/g, '').replace(/\s+/g, ' ').trim();
}

function addBookCard(s: AppState, coreId: string, key: 'suppliers' | 'taxes', kind: 'supplier' | 'tax', name: string, o: { newId?: () => string; now?: Date; info?: unknown }): { state: AppState; folderId?: string } {
  const n = cleanCardName(name);
  const list = acctListByKey(s, coreId, key);
  if (!n || !list) return { state: s };
  const id = (o.newId ?? acctId)();
  const mine = s.folders.filter((f) => f.categoryId === list.id);
  const order = mine.length ? Math.max(...mine.map((f) => f.order)) + 1 : 0;
  const card: SmartCard = { id, categoryId: list.id, name: n, order, acctKind: kind, createdAt: (o.now ?? new Date()).toISOString() };
  if (o.info !== undefined) card.supplier = o.info;
  return { state: { ...s, folders: [...s.folders, card] }, folderId: id };
}

export const addSupplierCard = (s: AppState, coreId: string, name: string, o: { newId?: () => string; now?: Date; info?: unknown } = {}) => addBookCard(s, coreId, 'suppliers', 'supplier', name, o);
export const addTaxCard = (s: AppState, coreId: string, name: string, o: { newId?: () => string; now?: Date } = {}) => addBookCard(s, coreId, 'taxes', 'tax', name, o);

export function acctSuppliers(s: AppState, coreId: string): SmartCard[] {
  const list = acctListByKey(s, coreId, 'suppliers');
  return list ? s.folders.filter((f) => f.categoryId === list.id && f.acctKind === 'supplier') : [];
}

const SCRIPTS: Record<string, RegExp> = {
  he: /^[\u0590-\u05ff]/,
  ar: /^[\u0600-\u06ff\u0750-\u077f]/,
  ru: /^[\u0400-\u04ff]/,
  zh: /^[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]/,
  ja: /^[\u3040-\u30ff\u3400-\u4dbf\u4e00-\u9fff]/,
};
const LATIN = /^[A-Za-z\u00c0-\u024f]/;

export function supplierOrder(lang: string | null | undefined): (a: SmartCard, b: SmartCard) => number {
  const own = SCRIPTS[lang ?? ''] ?? LATIN;
  let coll: Intl.Collator;
  try {
    coll = new Intl.Collator(lang || undefined, { numeric: true, sensitivity: 'base' });
  } catch {
    coll = new Intl.Collator(undefined, { numeric: true, sensitivity: 'base' });
  }
  const rank = (c: SmartCard) => {
    if (isGeneralSupplier(c)) return 0;
    const n = (c.name ?? '').trim();
    if (own.test(n)) return 1;
    if (LATIN.test(n)) return 2;
    return 3;
  };
  return (a, b) => rank(a) - rank(b) || coll.compare(a.name ?? '', b.name ?? '');
}

export function acctPeriodListFor(s: AppState, coreId: string, dir: 'exp' | 'inc', isoDate: string): Category | undefined {
  const core = acctCoreById(s, coreId);
  const a = acctOf(core);
  if (!a) return undefined;
  const month = parseInt(String(isoDate).slice(5, 7), 10);
  const key = periodSpecs(a.period, a.start).find((k) => periodMonths(k, a.start).includes(month));
  return key ? acctListByKey(s, coreId, `${dir}:${key}`) : undefined;
}

// ---- next tax year ----

function nextLabel(a: AcctDescriptor): string {
  return yearLabel(labelYear(a.year) + 1, a.start);
}

export function hasNextYear(s: AppState, coreId: string): boolean {
  const a = acctOf(acctCoreById(s, coreId));
  if (!a) return false;
  const label = nextLabel(a);
  return acctCores(s).some((c) => {
    const b = acctOf(c);
    return !!b && b.year === label && norm(b.nameAdd) === norm(a.nameAdd) && isHome(b.mode) === isHome(a.mode);
  });
}

export function nextYearCore(s: AppState, coreId: string, o: { lang: string | null | undefined; now?: Date; newId?: () => string }): { state: AppState; coreId: string; supplierMap: Record<string, string> } | null {
  const core = acctCoreById(s, coreId);
  const a = acctOf(core);
  if (!core || !a) return null;
  const taxList = acctListByKey(s, coreId, 'taxes');
  const taxCards = taxList ? s.folders.filter((f) => f.categoryId === taxList.id) : [];
  const taxes = taxCards.map(builtinTaxKey).filter((k): k is string => !!k);
  const made = createAcctCore(s, {
    mode: a.mode,
    year: labelYear(a.year) + 1,
    start: a.start,
    period: a.period,
    currency: a.currency,
    country: a.country,
    nameAdd: a.nameAdd,
    lang: o.lang,
    now: o.now,
    newId: o.newId,
    taxes,
  });
  let out = made.state;
  const map: Record<string, string> = {};
  const newSup = acctListByKey(out, made.coreId, 'suppliers');
  const oldSup = acctListByKey(s, coreId, 'suppliers');
  if (newSup && oldSup) {
    for (const c of s.folders.filter((f) => f.categoryId === oldSup.id && f.acctKind === 'supplier')) {
      if (isGeneralSupplier(c)) {
        map[c.id] = generalSupplierId(newSup.id);
        continue;
      }
      const r = addSupplierCard(out, made.coreId, c.name, { newId: o.newId, now: o.now, info: c.supplier });
      out = r.state;
      if (r.folderId) map[c.id] = r.folderId;
    }
  }
  for (const c of taxCards) {
    if (builtinTaxKey(c) || c.archivedAt) continue;
    out = addTaxCard(out, made.coreId, c.name, { newId: o.newId, now: o.now }).state;
  }
  return { state: out, coreId: made.coreId, supplierMap: map };
}

export function nextYearOffer(s: AppState, date: Date, dismissed?: readonly string[] | ((coreId: string) => boolean)): Core | undefined {
  const m = date.getMonth() + 1;
  if (m !== 12 && m !== 1) return undefined;
  const year = String(m === 12 ? date.getFullYear() : date.getFullYear() - 1);
  const isDismissed = (id: string) => (typeof dismissed === 'function' ? dismissed(id) : (dismissed ?? []).includes(id));
  return acctCores(s).find((c) => {
    const a = acctOf(c);
    return !!a && a.start === 1 && a.year === year && !hasNextYear(s, c.id) && !isDismissed(c.id);
  });
}

// ---- deleting and restoring ----

function listBundle(s: AppState, list: Category, groupIds: string[]): ListBundle {
  const cards = s.folders.filter((f) => f.categoryId === list.id);
  const cardIds = new Set(cards.map((c) => c.id));
  return {
    category: list,
    folders: cards,
    contactGroups: s.contactGroups.filter((g) => g.categoryId === list.id),
    entries: s.entries.filter((e) => e.listId === list.id),
    tasks: s.tasks.filter((t) => t.categoryId === list.id),
    groupIds,
    journal: s.journal.filter((j) => !!j.folderId && cardIds.has(j.folderId)),
  };
}

export function deleteAcctCore(s: AppState, coreId: string, o: { title?: string; fileIds?: string[]; now?: Date } = {}): AppState {
  const core = (s.cores ?? []).find((c) => c.id === coreId);
  if (!core) return s;
  const cabinets = (core.cabinetIds ?? []).map((id) => find(s.cabinets, id)).filter((x): x is Cabinet => !!x);
  const groupIds = coreGroupIds(s, core);
  const groups = groupIds.map((id) => find(s.groups, id)).filter((x): x is Group => !!x);
  const listIds = coreListIds(s, core);
  const lists = listIds
    .map((id) => find(s.categories, id))
    .filter((x): x is Category => !!x && !x.isInbox && x.id !== 'inbox')
    .map((l) => listBundle(s, l, groups.filter((g) => g.listIds.includes(l.id)).map((g) => g.id)));
  const gone = {
    cabs: new Set(cabinets.map((c) => c.id)),
    groups: new Set(groups.map((g) => g.id)),
    lists: new Set(lists.map((b) => b.category.id)),
    cards: new Set(lists.flatMap((b) => b.folders.map((f) => f.id))),
  };
  const entry: TrashEntry = {
    id: newTrashId((o.now ?? new Date()).getTime()),
    deletedAt: (o.now ?? new Date()).toISOString(),
    kind: 'core',
    title: o.title ?? core.name ?? '',
    core,
    coreBundle: { cabinets, groups, lists, fileIds: [...(o.fileIds ?? [])] },
  };
  const keys = new Set(['q:' + coreId, ...[...gone.cabs].map((id) => 'k:' + id)]);
  const settings = { ...s.settings };
  if (settings.favOrder) settings.favOrder = settings.favOrder.filter((k) => !keys.has(k));
  if (settings.favPins) settings.favPins = settings.favPins.filter((k) => !keys.has(k));
  // Links from outside the core to what leaves with it must not dangle.
  const keepIds = (ids: string[] | undefined, set: Set<string>) => (ids ?? []).filter((x) => !set.has(x));
  const outsideGroup = (g: Group): Group => {
    if (!g.listIds.some((x) => gone.lists.has(x)) && !(g.hiddenIds ?? []).some((x) => gone.lists.has(x)) && !(g.pinIds ?? []).some((x) => gone.lists.has(x))) return g;
    const r: Group = { ...g, listIds: keepIds(g.listIds, gone.lists) };
    for (const k of ['hiddenIds', 'pinIds', 'lockedIds'] as const) {
      if (!g[k]) continue;
      const v = keepIds(g[k], gone.lists);
      if (v.length || k === 'lockedIds') r[k] = v;
      else delete r[k];
    }
    return r;
  };
  return {
    ...s,
    cores: (s.cores ?? [])
      .filter((c) => c.id !== coreId)
      .map((c) => ({ ...c, cabinetIds: keepIds(c.cabinetIds, gone.cabs), groupIds: keepIds(c.groupIds, gone.groups), listIds: keepIds(c.listIds, gone.lists) })),
    cabinets: s.cabinets.filter((c) => !gone.cabs.has(c.id)).map((c) => (c.groupIds.some((x) => gone.groups.has(x)) ? { ...c, groupIds: keepIds(c.groupIds, gone.groups) } : c)),
    groups: s.groups.filter((g) => !gone.groups.has(g.id)).map(outsideGroup),
    categories: s.categories.filter((l) => !gone.lists.has(l.id)),
    folders: s.folders.filter((f) => !gone.lists.has(f.categoryId)),
    contactGroups: s.contactGroups.filter((g) => !gone.lists.has(g.categoryId)),
    entries: s.entries.filter((e) => !gone.lists.has(e.listId)),
    tasks: s.tasks.filter((t) => !gone.lists.has(t.categoryId)),
    journal: s.journal.filter((j) => !j.folderId || !gone.cards.has(j.folderId)),
    trash: [entry, ...(s.trash ?? [])],
    settings,
  };
}

export function acctTrashIdOf(s: AppState, coreId: string): string | undefined {
  return (s.trash ?? []).find((t) => t.kind === 'core' && t.core?.id === coreId && t.coreBundle)?.id;
}

const restoredListeners = new Set<(fileIds: string[]) => void>();

export function onAcctBundleRestored(listener: (fileIds: string[]) => void): () => void {
  restoredListeners.add(listener);
  return () => restoredListeners.delete(listener);
}

/** Tells the files layer, on the next tick, which document files came back with a core. */
export function acctBundleRestored(fileIds: string[]): void {
  setTimeout(() => {
    for (const l of restoredListeners) {
      try {
        l(fileIds);
      } catch {
        /* one listener's failure must not stop the others */
      }
    }
  }, 0);
}

export function restoreAcctBundle(s: AppState, trashId: string): { state: AppState; fileIds: string[] } | null {
  const entry = (s.trash ?? []).find((t) => t.id === trashId);
  if (!entry) return null;
  return restoreAcctEntry(s, entry);
}

/** Restores an accounting core from its trash entry (the entry is dropped from the trash if present). */
export function restoreAcctEntry(s: AppState, entry: TrashEntry): { state: AppState; fileIds: string[] } | null {
  const trashId = entry.id;
  if (entry.kind !== 'core' || !entry.core || !entry.coreBundle) return null;
  const b = entry.coreBundle;
  const addMissing = <T extends { id: string }>(live: readonly T[] | undefined, recs: readonly T[]): T[] => {
    const have = new Set((live ?? []).map((r) => r.id));
    const out = [...(live ?? [])];
    for (const r of recs) if (!have.has(r.id)) {
      have.add(r.id);
      out.push(r);
    }
    return out;
  };
  const lists = b.lists ?? [];
  const state: AppState = {
    ...s,
    cores: [...(s.cores ?? []).filter((c) => c.id !== entry.core!.id), entry.core],
    cabinets: addMissing(s.cabinets, b.cabinets ?? []),
    groups: addMissing(s.groups, b.groups ?? []),
    categories: addMissing(s.categories, lists.map((l) => l.category)),
    folders: addMissing(s.folders, lists.flatMap((l) => l.folders ?? [])),
    contactGroups: addMissing(s.contactGroups, lists.flatMap((l) => l.contactGroups ?? [])),
    entries: addMissing(s.entries, lists.flatMap((l) => l.entries ?? [])),
    tasks: addMissing(s.tasks, lists.flatMap((l) => l.tasks ?? []) as Task[]),
    journal: addMissing(s.journal, lists.flatMap((l) => l.journal ?? [])),
    trash: (s.trash ?? []).filter((t) => t.id !== trashId),
  };
  return { state, fileIds: [...((b.fileIds as string[] | undefined) ?? [])] };
}

// ---- hiding ----

export function setAcctHidden(s: AppState, id: string, hidden: boolean): AppState {
  const list = find(s.categories, id);
  if (list) {
    const categories = s.categories.map((l) => {
      if (l.id !== id) return l;
      const r = { ...l };
      if (hidden) r.coreHidden = true;
      else delete r.coreHidden;
      return r;
    });
    const groups = s.groups.map((g) => {
      if (!g.listIds.includes(id)) return g;
      const h = (g.hiddenIds ?? []).filter((x) => x !== id);
      if (hidden) h.push(id);
      const r = { ...g };
      if (h.length) r.hiddenIds = h;
      else delete r.hiddenIds;
      return r;
    });
    return { ...s, categories, groups };
  }
  const card = find(s.folders, id);
  if (!card) return s;
  return {
    ...s,
    folders: s.folders.map((f) => {
      if (f.id !== id) return f;
      const r = { ...f };
      if (hidden) r.coreHidden = true;
      else delete r.coreHidden;
      return r;
    }),
  };
}

export const acctUnhideList = (s: AppState, listId: string) => setAcctHidden(s, listId, false);

export function retireLists(s: AppState): AppState {
  let out = s;
  for (const l of s.categories) if ((l.acctKey === 'toIdentify' || l.acctKey === 'missing') && !l.coreHidden) out = setAcctHidden(out, l.id, true);
  return out;
}

export function acctHiddenItems(s: AppState, coreId: string): { lists: Category[]; cards: SmartCard[] } {
  const core = acctCoreById(s, coreId);
  if (!core) return { lists: [], cards: [] };
  const ids = new Set(coreListIds(s, core));
  const lists = s.categories.filter((l) => ids.has(l.id) && l.coreHidden && l.acctKey !== 'toIdentify' && l.acctKey !== 'missing');
  const cards = s.folders.filter((f) => ids.has(f.categoryId) && f.coreHidden && !f.archivedAt);
  return { lists, cards };
}

// ---- report reminders ----

export function reportReminderTasks(o: {
  start: number;
  period: AcctPeriod;
  year: string | number;
  now?: Date;
  newId?: () => string;
  notesListId: string;
  text: (periodKey: string) => string;
  periodLabel?: (periodKey: string) => string;
}): Task[] {
  const now = o.now ?? new Date();
  const mk = o.newId ?? acctId;
  const y0 = typeof o.year === 'number' ? o.year : labelYear(o.year);
  const out: Task[] = [];
  const pad = (n: number) => String(n).padStart(2, '0');
  const nowStamp = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}T${pad(now.getHours())}:${pad(now.getMinutes())}`;
  for (const key of periodSpecs(o.period, o.start)) {
    const months = periodMonths(key, o.start);
    const last = months[months.length - 1];
    // Months before the start month belong to the tax year's second calendar year.
    const lastYear = last < o.start ? y0 + 1 : y0;
    const dueMonth = last === 12 ? 1 : last + 1;
    const dueYear = last === 12 ? lastYear + 1 : lastYear;
    const due = `${dueYear}-${pad(dueMonth)}-15T09:00`;
    if (due <= nowStamp) continue;
    out.push({
      id: mk(),
      categoryId: o.notesListId,
      text: o.text(o.periodLabel ? o.periodLabel(key) : key),
      important: false,
      done: false,
      createdAt: now.toISOString(),
      order: out.length,
      due,
    });
  }
  return out;
}
