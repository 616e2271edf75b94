// Smart cards: contact, course, supplier and bookkeeping cards inside a list.

import type { AppState, Category, ClientFields, SmartCard } from '../store/types';
import { CLIENT_LIMITS } from '../store/initial';
import { ITEM, byId, collapse, newId, nowIso, orderFirst, orderLast, patchIn, refusal, type Refusal, setStarredIn } from './common';
import { addListRecord, groupOf, setInGroup } from './hierarchy';
import { cardTypeKey, isContactList, isPurchaseList, isSingleCard } from './listTypes';
import { moveSingleIntoList } from './lists';
import { financeCards, moveFinanceCard } from './finance';
import { supplierOrder } from '../acct/cores';

export const SMART_CARD_TYPES = ['clients', 'leads', 'patients', 'courses', 'accounting'] as const;
export const SMART_CARD_ICONS: Record<string, string> = {
  clients: 'person-add',
  leads: 'call-outline',
  patients: 'pulse-outline',
  courses: 'school',
  accounting: 'calculator',
  suppliers: 'business',
};
export const DONE_CARD_KEYS = ['clients', 'leads', 'patients', 'courses'];
export const EMPTY_CLIENT: Readonly<ClientFields> = Object.freeze({});

export interface FormField {
  key: string;
  max: number;
  keyboard?: 'phone' | 'email' | 'url' | 'digits';
  multiline?: boolean;
  label?: string;
  picker?: 'date';
}

const NAME_FIELD: FormField = { key: 'name', max: 60 };
export const CONTACT_FORM: FormField[] = [
  { key: 'phone', max: 25, keyboard: 'phone' },
  { key: 'email', max: 80, keyboard: 'email' },
  { key: 'address', max: 120 },
  { key: 'notes', max: 1000, multiline: true },
];
export const CLIENT_FORM: FormField[] = [
  { key: 'phone', max: 25, keyboard: 'phone' },
  { key: 'email', max: 80, keyboard: 'email' },
  { key: 'address', max: 120 },
  { key: 'website', max: 200, keyboard: 'url', label: 'x101c.website' },
  { key: 'notes', max: 1000, multiline: true },
];
export const COURSE_FORM: FormField[] = [
  { key: 'lecturer', max: 60 },
  { key: 'semester', max: 30 },
  { key: 'startDate', max: 10, picker: 'date' },
  { key: 'durationMonths', max: 3, keyboard: 'digits' },
  { key: 'details', max: 1000, multiline: true },
];
export const SUPPLIER_FORM: FormField[] = [
  { key: 'phone', max: 25, keyboard: 'phone' },
  { key: 'contact', max: 60, label: 'suppliers.contact' },
  { key: 'email', max: 80, keyboard: 'email' },
  { key: 'address', max: 120 },
  { key: 'field', max: 60, label: 'suppliers.field' },
];
export const CONTACT2_FIELDS = ['name2', 'phone2', 'email2'];

export function formFor(cardType: string | undefined): FormField[] {
  if (cardType === 'courses') return [NAME_FIELD, ...COURSE_FORM];
  if (['clients', 'leads', 'newClient', 'newLead', 'suppliers'].includes(cardType ?? '')) return [NAME_FIELD, ...CLIENT_FORM];
  return [NAME_FIELD, ...CONTACT_FORM];
}

export const hasContact2 = (type: string | undefined) => ['clients', 'leads', 'newClient', 'newLead', 'suppliers'].includes(type ?? '');

// ---- extra values ----

export const MULTI_KEYS = ['name', 'phone', 'email', 'address'];
export const EXTRA_MAX = 5;
const EXTRA_LIMIT: Record<string, number> = { name: 60, phone: CLIENT_LIMITS.phone, email: CLIENT_LIMITS.email, address: CLIENT_LIMITS.address };
export const extraLimit = (key: string) => EXTRA_LIMIT[key] ?? 60;

const blank = (v: unknown) => v == null || String(v).trim() === '';

export function shownExtras(rec: Record<string, unknown>, key: string, requested = 0): number[] {
  let hi = 0;
  for (let n = 2; n <= EXTRA_MAX + 1; n++) if (!blank(rec[key + n])) hi = n;
  const top = Math.min(EXTRA_MAX + 1, Math.max(hi, requested));
  const out: number[] = [];
  for (let n = 2; n <= top; n++) out.push(n);
  return out;
}

export function removeExtraPatch(rec: Record<string, unknown>, key: string, n: number): Record<string, unknown> {
  const patch: Record<string, unknown> = {};
  for (let i = n; i < EXTRA_MAX + 1; i++) patch[key + i] = rec[key + (i + 1)] ?? '';
  patch[key + (EXTRA_MAX + 1)] = '';
  return patch;
}

export function dropEmptyExtras<T extends Record<string, unknown>>(rec: T): T {
  const out = { ...rec } as Record<string, unknown>;
  for (const k of MULTI_KEYS) for (let n = 2; n <= EXTRA_MAX + 1; n++) if (k + n in out && blank(out[k + n])) delete out[k + n];
  return out as T;
}

/** A form counts as changed only when its record without empty extras differs. */
export function formChanged(before: Record<string, unknown>, after: Record<string, unknown>): boolean {
  const a = dropEmptyExtras(before);
  const b = dropEmptyExtras(after);
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const k of keys) if ((a[k] ?? '') !== (b[k] ?? '')) return true;
  return false;
}

/** Cuts every field of a contact record to its limit. */
export function limitClient(fields: ClientFields): ClientFields {
  const out: ClientFields = {};
  for (const [k, v] of Object.entries(fields)) {
    if (typeof v !== 'string') {
      out[k] = v;
      continue;
    }
    const base = k.replace(/[2-6]$/, '');
    const lim = (CLIENT_LIMITS as Record<string, number>)[k] ?? (MULTI_KEYS.includes(base) ? extraLimit(base) : (CLIENT_LIMITS as Record<string, number>)[base]);
    out[k] = lim ? v.slice(0, lim) : v;
  }
  return out;
}

// ---- queries ----

export function cardTypeOf(s: AppState, card: SmartCard): string {
  if (card.cardType) return card.cardType;
  const list = byId(s.categories, card.categoryId);
  if (isPurchaseList(list)) return 'suppliers';
  if (list && (isContactList(list) || isSingleCard(list)) && list.defaultKey) return cardTypeKey(list.defaultKey);
  return 'clients';
}

function listOwnCardType(list: Category | undefined): string | undefined {
  if (!list) return undefined;
  if (isPurchaseList(list)) return 'suppliers';
  if ((isContactList(list) || isSingleCard(list)) && list.defaultKey) return cardTypeKey(list.defaultKey);
  return undefined;
}

export function typedList(s: AppState, card: SmartCard): Category | undefined {
  const list = byId(s.categories, card.categoryId);
  if (!list) return undefined;
  if (card.cardType && card.cardType !== listOwnCardType(list)) return { ...list, defaultKey: card.cardType };
  return list;
}

/** View-only lists cannot hold cards; the share layer tells which those are. */
let viewOnly: (s: AppState, list: Category) => boolean = () => false;
export function setViewOnlyTest(test: (s: AppState, list: Category) => boolean): void {
  viewOnly = test;
}

/** The share layer tells which lists only wrap a single shared task. */
let taskWrapper: (list: Category) => boolean = () => false;
export function setTaskWrapperTest(test: (list: Category) => boolean): void {
  taskWrapper = test;
}
const isTaskWrapper = (list: Category) => taskWrapper(list);

export function canHoldCard(s: AppState, _kind: string, list: Category | null | undefined): boolean {
  if (!list) return false;
  if (list.isInbox || list.id === 'inbox' || list.hidden || isTaskWrapper(list) || isSingleCard(list)) return false;
  return !viewOnly(s, list);
}

export type AnyCard =
  | { kind: 'contact'; key: string; listId: string; folder: SmartCard }
  | { kind: 'finance'; key: string; listId: string; cardId: string; name: string };

export function allSmartCards(s: AppState): AnyCard[] {
  const lists = s.categories.filter((l) => !l.hidden && l.acctKey !== 'missing' && l.acctKey !== 'toIdentify' && !isTaskWrapper(l));
  const ids = new Set(lists.map((l) => l.id));
  const out: AnyCard[] = [];
  for (const f of s.folders) if (f.client && ids.has(f.categoryId)) out.push({ kind: 'contact', key: ITEM.card(f.id), listId: f.categoryId, folder: f });
  for (const l of lists) for (const c of financeCards(l)) out.push({ kind: 'finance', key: `a:${l.id}:${c.id}`, listId: l.id, cardId: c.id, name: c.name });
  return out;
}

export const smartCardByKey = (s: AppState, key: string) => allSmartCards(s).find((c) => c.key === key);

/** Bookkeeping supplier and staff cards follow the bookkeeping order for the language. */
let supplierCompare: (lang: string | null | undefined) => (a: SmartCard, b: SmartCard) => number = supplierOrder;
export function setSupplierOrder(make: (lang: string | null | undefined) => (a: SmartCard, b: SmartCard) => number): void {
  supplierCompare = make;
}

export function foldersOf(s: AppState, listId: string): SmartCard[] {
  const cards = s.folders.filter((f) => f.categoryId === listId).sort((a, b) => a.order - b.order);
  const last = cards.filter((f) => f.acctKind === 'supplier' || f.acctKind === 'staff');
  if (!last.length) return cards;
  const rest = cards.filter((f) => !last.includes(f));
  return [...rest, ...last.sort(supplierCompare(s.settings.language))];
}

function lastActivity(s: AppState, card: SmartCard): string {
  let best = card.createdAt ?? '';
  for (const t of s.tasks) if (t.folderId === card.id && t.createdAt > best) best = t.createdAt;
  return best;
}

export function sortContacts(s: AppState, cards: readonly SmartCard[]): SmartCard[] {
  if (!cards.length) return [];
  const list = byId(s.categories, cards[0].categoryId);
  const act = new Map(cards.map((c) => [c.id, lastActivity(s, c)]));
  const desc = (a: string, b: string) => (a < b ? 1 : a > b ? -1 : 0);
  if (list?.defaultKey === 'courses') {
    const key = (c: SmartCard) => {
      const u = c.usedAt ?? '';
      const l = act.get(c.id)!;
      return u > l ? u : l;
    };
    return [...cards].sort((a, b) => desc(key(a), key(b)) || b.order - a.order);
  }
  return [...cards].sort((a, b) => {
    const st = (b.starred ? 1 : 0) - (a.starred ? 1 : 0);
    if (st) return st;
    if (list?.contactsManual) return a.order - b.order;
    return desc(act.get(a.id)!, act.get(b.id)!) || b.order - a.order;
  });
}

export const singleFolder = (s: AppState, listId: string) => foldersOf(s, listId)[0];
export const isClientsCategory = (s: AppState, listId: string) => {
  const l = byId(s.categories, listId);
  return isContactList(l) || isSingleCard(l);
};
export const hasSmartCards = (s: AppState, listId: string) =>
  s.folders.some((f) => f.categoryId === listId && (f.client || f.acctKind) && !f.coreHidden && !f.archivedAt);

export function clientsListFor(s: AppState, listId: string): Category | undefined {
  const g = groupOf(s, listId);
  if (!g) return undefined;
  return g.listIds.map((id) => byId(s.categories, id)).find((l) => l?.defaultKey === 'clients');
}

// ---- operations ----

export function createFolder(s: AppState, listId: string, name: string, opts: { followClient?: boolean } = {}, id: string = newId()): { state: AppState; id: string } {
  const list = byId(s.categories, listId);
  if (!list) return { state: s, id: '' };
  const card: SmartCard = {
    id,
    categoryId: listId,
    name: name.trim(),
    order: orderLast(s.folders.filter((f) => f.categoryId === listId)),
    createdAt: nowIso(),
  };
  if (isContactList(list) || isSingleCard(list)) card.client = {};
  if (opts.followClient && card.client) card.followClient = true;
  return { state: { ...s, folders: [...s.folders, card] }, id };
}

export const addFolder = (s: AppState, listId: string, name: string, opts: { followClient?: boolean } = {}) => createFolder(s, listId, name, opts).state;

export function addContactFolder(s: AppState, listId: string, name: string, contactGroupId?: string, id: string = newId()): { state: AppState; id: string } {
  const order = orderFirst(s.folders.filter((f) => f.categoryId === listId));
  const r = createFolder(s, listId, name, {}, id);
  if (!r.id) return r;
  return {
    id: r.id,
    state: patchIn(r.state, 'folders', r.id, (f) => {
      const c: SmartCard = { ...f, order };
      if (contactGroupId) c.contactGroupId = contactGroupId;
      return c;
    }),
  };
}

function addCardInto(s: AppState, cardType: string, listId: string, name: string, fields: ClientFields, id: string): { state: AppState; id: string } {
  const list = byId(s.categories, listId)!;
  const r = addContactFolder(s, listId, name, undefined, id);
  if (!r.id) return r;
  let out = patchIn(r.state, 'folders', r.id, (f) => {
    const c: SmartCard = { ...f, client: f.client ?? {} };
    if (cardType !== listOwnCardType(list)) c.cardType = cardType;
    return c;
  });
  out = updateClient(out, r.id, cardType === 'courses' ? { ...fields, courseName: name } : fields);
  return { state: out, id: r.id };
}

export function addContactCard(s: AppState, cardType: string, listId: string, name: string, fields: ClientFields = {}, id: string = newId()): { state: AppState; id: string; refusal?: Refusal } {
  const list = byId(s.categories, listId);
  if (!canHoldCard(s, cardType, list)) return { state: s, id: '', refusal: refusal('cannotHoldCard', 'orgLimits.cannotHoldCard') };
  return addCardInto(s, cardType, listId, name, fields, id);
}

/** Cards added from the home screen may land in the inbox. */
export function addCardFromFav(s: AppState, cardType: string, listId: string, name: string, fields: ClientFields = {}, id: string = newId()): { state: AppState; id: string } {
  const list = byId(s.categories, listId);
  if (!list) return { state: s, id: '' };
  if (!(list.isInbox || list.id === 'inbox') && !canHoldCard(s, cardType, list)) return { state: s, id: '' };
  return addCardInto(s, cardType, listId, name, fields, id);
}

export function addSingleCard(
  s: AppState,
  typeKey: string,
  icon: string,
  groupId: string | undefined,
  name: string,
  client: ClientFields = {},
  makeId: () => string = () => newId(),
): { state: AppState; listId: string; cardId: string } {
  const listId = makeId();
  let out = addListRecord(s, { id: listId, defaultKey: typeKey, icon });
  const r = addContactFolder(out, listId, name, undefined, makeId());
  out = updateClient(r.state, r.id, client);
  if (groupId) out = setInGroup(out, groupId, listId, true);
  return { state: out, listId, cardId: r.id };
}

export function updateClient(s: AppState, cardId: string, patch: ClientFields): AppState {
  return patchIn(s, 'folders', cardId, (f) => {
    const c: SmartCard = { ...f, client: limitClient({ ...EMPTY_CLIENT, ...(f.client ?? {}), ...patch }) };
    if (f.followClient) c.followClient = false;
    return c;
  });
}

export const patchFolder = (s: AppState, cardId: string, fields: Partial<SmartCard>) => patchIn(s, 'folders', cardId, (f) => ({ ...f, ...fields }));

export function renameFolder(s: AppState, cardId: string, name: string): AppState {
  return patchIn(s, 'folders', cardId, (f) => {
    if (f.builtinKey) return null;
    const c: SmartCard = { ...f, name: name.trim() };
    if (f.followClient !== undefined) c.followClient = false;
    return c;
  });
}

export function setFolderOwnName(s: AppState, cardId: string, name: string): AppState {
  const n = collapse(name);
  return patchIn(s, 'folders', cardId, (f) => {
    const c: SmartCard = { ...f };
    if (n) c.ownName = n;
    else delete c.ownName;
    if (f.followClient !== undefined) c.followClient = false;
    return c;
  });
}

export function setFolderDone(s: AppState, cardId: string, done: boolean): AppState {
  return patchIn(s, 'folders', cardId, (f) => {
    const c = { ...f };
    if (done) c.doneAt = nowIso();
    else delete c.doneAt;
    return c;
  });
}

function placeCard(s: AppState, card: SmartCard, listId: string, clear: (keyof SmartCard)[]): AppState {
  const order = orderFirst(s.folders.filter((f) => f.categoryId === listId && f.id !== card.id));
  const moved: SmartCard = { ...card, categoryId: listId, order };
  for (const k of clear) delete moved[k];
  return {
    ...s,
    folders: s.folders.map((f) => (f.id === card.id ? moved : f)),
    tasks: s.tasks.map((t) => (t.folderId === card.id ? { ...t, categoryId: listId } : t)),
    journal: s.journal,
  };
}

export function leadToClient(s: AppState, cardId: string): { state: AppState; refusal?: Refusal } {
  const card = byId(s.folders, cardId);
  if (!card) return { state: s };
  const target = clientsListFor(s, card.categoryId);
  if (!target) return { state: s, refusal: refusal('noClientsList', 'contacts.noClientsList') };
  let out = placeCard(s, card, target.id, ['doneAt', 'contactGroupId', 'alsoIn', 'cardType']);
  out = patchIn(out, 'folders', cardId, (f) => ({ ...f, usedAt: nowIso() }));
  return { state: out };
}

export function moveCardToList(s: AppState, cardId: string, listId: string): AppState {
  const card = byId(s.folders, cardId);
  const list = byId(s.categories, listId);
  if (!card || !list || card.categoryId === listId || !canHoldCard(s, 'contact', list)) return s;
  const formerType = cardTypeOf(s, card);
  const from = byId(s.categories, card.categoryId);
  let out = isSingleCard(from) ? moveSingleIntoList(s, card.categoryId, listId) : placeCard(s, card, listId, ['contactGroupId', 'alsoIn']);
  const own = listOwnCardType(list);
  out = patchIn(out, 'folders', cardId, (f) => {
    if (formerType === own) {
      if (f.cardType === undefined) return null;
      const c = { ...f };
      delete c.cardType;
      return c;
    }
    return f.cardType === formerType ? null : { ...f, cardType: formerType };
  });
  return out;
}

export type SmartCardRef = { kind: 'contact'; folder: SmartCard } | { kind: 'finance'; listId: string; cardId: string };

export function moveSmartCard(s: AppState, card: SmartCardRef, listId: string, freshId: string = newId()): AppState {
  const list = byId(s.categories, listId);
  if (!canHoldCard(s, card.kind, list)) return s;
  if (card.kind === 'contact') return moveCardToList(s, card.folder.id, listId);
  return moveFinanceCard(s, card.listId, card.cardId, listId, freshId);
}

export function reorderContacts(s: AppState, listId: string, ids: readonly string[]): AppState {
  const pos = new Map(ids.map((id, i) => [id, i]));
  let out = patchIn(s, 'categories', listId, (l) => (l.contactsManual ? null : { ...l, contactsManual: true }));
  const folders = out.folders.map((f) => (f.categoryId === listId && pos.has(f.id) && f.order !== pos.get(f.id) ? { ...f, order: pos.get(f.id)! } : f));
  out = { ...out, folders };
  return out;
}

export const setFolderStarred = (s: AppState, id: string, on: boolean) => setStarredIn(s, 'folders', id, ITEM.card(id), on);
export const touchFolder = (s: AppState, id: string) => patchIn(s, 'folders', id, (f) => ({ ...f, usedAt: nowIso() }));
export const hideRecentFolder = (s: AppState, id: string) => patchIn(s, 'folders', id, (f) => ({ ...f, recentHiddenAt: nowIso() }));

/**
 * Where a card's new name goes: nowhere when it equals the shown name; into
 * ownName when the card already has one, is built in or shows another name
 * than its stored one; otherwise into its name.
 */
export function renameCardChecked(s: AppState, cardId: string, name: string, displayName: string): AppState {
  const card = byId(s.folders, cardId);
  const n = collapse(name);
  if (!card || !n || n === collapse(displayName)) return s;
  if (card.ownName || card.builtinKey || collapse(displayName) !== collapse(card.name)) return setFolderOwnName(s, cardId, n);
  return renameFolder(s, cardId, n);
}
