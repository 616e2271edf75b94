// Finance cards of a list and their income and expense lines.

import type { AppSettings, AppState, Category, FinanceCardRef, FinanceEntry } from '../store/types';
import { byId, newId, nowIso, patchIn, refusal, withoutListRecords, type Refusal } from './common';
import { defaultFinanceMode } from './listTypes';

export const MAIN_CARD = 'main';

/** Rounds to cents on the decimal text, so 1.005 becomes 1.01 and not 1. */
export function roundCents(v: number): number {
  if (!Number.isFinite(v)) return v;
  const a = Math.abs(v);
  if (String(a).includes('e')) return Math.round(v * 100) / 100;
  const r = Number(Math.round(Number(a + 'e2')) + 'e-2');
  return v < 0 ? -r : r;
}
export const CUSTOM_PREFIX = 'c:';
export const CUSTOM_TYPES_MAX = 50;
export const CUSTOM_LABEL_CHARS = 30;
export const ENTRY_NOTE_CHARS = 500;
export const AMOUNT_INPUT_CHARS = 12;
export const LEGACY_FINANCE = ['homeFinance', 'bizFinance'];

export function financeCards(list: Category | null | undefined): FinanceCardRef[] {
  if (!list) return [];
  if (list.fcards) return list.fcards;
  return list.defaultKey === 'econTrack' ? [{ id: MAIN_CARD, name: '' }] : [];
}

/** "finance.accounting", a blank and the card name; the word alone for an empty name. */
export function cardLabel(t: (key: string) => string, name: string): string {
  const n = (name ?? '').trim();
  return n ? `${t('finance.accounting')} ${n}` : t('finance.accounting');
}

export const hasFinanceCards = (s: AppState) => s.categories.some((l) => financeCards(l).length > 0);

export const entryCard = (e: FinanceEntry) => e.cardId || MAIN_CARD;

export function addFinanceCard(s: AppState, listId: string, id: string, name: string): AppState {
  return patchIn(s, 'categories', listId, (l) => ({ ...l, fcards: [...financeCards(l), { id, name: name.trim() }] }));
}

export function renameFinanceCard(s: AppState, listId: string, cardId: string, name: string): AppState {
  return patchIn(s, 'categories', listId, (l) => {
    const cards = financeCards(l);
    if (!cards.some((c) => c.id === cardId)) return null;
    return { ...l, fcards: cards.map((c) => (c.id === cardId ? { ...c, name: name.trim() } : c)) };
  });
}

export function canDeleteFinanceCard(list: Category | null | undefined, cardId: string): boolean {
  if (!list) return false;
  return !(list.defaultKey === 'econTrack' && cardId === MAIN_CARD);
}

export function deleteFinanceCard(s: AppState, listId: string, cardId: string): AppState {
  const list = byId(s.categories, listId);
  if (!list || !canDeleteFinanceCard(list, cardId) || !financeCards(list).some((c) => c.id === cardId)) return s;
  const out = patchIn(s, 'categories', listId, (l) => ({ ...l, fcards: financeCards(l).filter((c) => c.id !== cardId) }));
  return { ...out, entries: s.entries.filter((e) => !(e.listId === listId && entryCard(e) === cardId)) };
}

export function moveFinanceCard(s: AppState, fromListId: string, cardId: string, toListId: string, freshId: string = newId()): AppState {
  const from = byId(s.categories, fromListId);
  const to = byId(s.categories, toListId);
  if (!from || !to || fromListId === toListId) return s;
  const card = financeCards(from).find((c) => c.id === cardId);
  if (!card) return s;
  const targetCards = financeCards(to);
  const newCardId = targetCards.some((c) => c.id === cardId) ? freshId : cardId;
  const categories = s.categories.map((l) => {
    if (l.id === fromListId) return { ...l, fcards: financeCards(l).filter((c) => c.id !== cardId) };
    if (l.id === toListId) return { ...l, fcards: [...targetCards, { ...card, id: newCardId }] };
    return l;
  });
  const entries = s.entries.map((e) => (e.listId === fromListId && entryCard(e) === cardId ? { ...e, listId: toListId, cardId: newCardId } : e));
  return { ...s, categories, entries };
}

export function reorderFinanceCards(s: AppState, listId: string, ids: readonly string[]): AppState {
  return patchIn(s, 'categories', listId, (l) => {
    const pos = (id: string) => {
      const i = ids.indexOf(id);
      return i < 0 ? Number.MAX_SAFE_INTEGER : i;
    };
    const cards = financeCards(l)
      .map((c, i) => ({ c, i }))
      .sort((a, b) => pos(a.c.id) - pos(b.c.id) || a.i - b.i)
      .map((x) => x.c);
    return { ...l, fcards: cards };
  });
}

export function duplicateFinanceCard(s: AppState, listId: string, cardId: string, name: string, makeId: () => string = () => newId()): { state: AppState; id: string } {
  const list = byId(s.categories, listId);
  const cards = financeCards(list);
  const i = cards.findIndex((c) => c.id === cardId);
  if (!list || i < 0) return { state: s, id: '' };
  const id = makeId();
  const fcards = cards.slice();
  fcards.splice(i + 1, 0, { id, name: name.trim() });
  const copies = s.entries.filter((e) => e.listId === listId && entryCard(e) === cardId).map((e) => ({ ...e, id: makeId(), cardId: id }));
  return { id, state: { ...patchIn(s, 'categories', listId, (l) => ({ ...l, fcards })), entries: [...s.entries, ...copies] } };
}

export const setFinanceMode = (s: AppState, listId: string, mode: 'business' | 'personal') =>
  patchIn(s, 'categories', listId, (l) => (l.financeMode === mode ? null : { ...l, financeMode: mode }));

// ---- entries ----

/** Reads a typed amount: commas become points, other characters are dropped; null unless above 0. */
export function parseAmount(text: string): number | null {
  const clean = String(text ?? '')
    .slice(0, AMOUNT_INPUT_CHARS)
    .replace(/,/g, '.')
    .replace(/[^0-9.]/g, '');
  if (!clean || !/^\d*\.?\d*$/.test(clean) || clean === '.') return null;
  const v = Number(clean);
  if (!Number.isFinite(v) || v <= 0) return null;
  return roundCents(v);
}

export function addEntry(s: AppState, entry: FinanceEntry): AppState {
  if (!(typeof entry.amount === 'number' && Number.isFinite(entry.amount) && entry.amount > 0)) return s;
  const e: FinanceEntry = { ...entry, amount: roundCents(entry.amount), note: String(entry.note ?? '').trim().slice(0, ENTRY_NOTE_CHARS) };
  return { ...s, entries: [...s.entries, e] };
}

/** A new entry as the entry sheet stores it; null when the amount cannot be saved. */
export function makeEntry(listId: string, cardId: string, kind: 'income' | 'expense', type: string, amountText: string, note: string): FinanceEntry | null {
  const amount = parseAmount(amountText);
  if (amount === null) return null;
  return { id: newId(), listId, cardId, kind, type, amount, note: note.trim().slice(0, ENTRY_NOTE_CHARS), date: nowIso() };
}

export function updateEntry(s: AppState, id: string, fields: Partial<FinanceEntry>): AppState {
  if (fields.amount !== undefined && !(Number.isFinite(fields.amount) && fields.amount > 0)) return s;
  return patchIn(s, 'entries', id, (e) => {
    const r = { ...e, ...fields, id: e.id };
    if (fields.amount !== undefined) r.amount = roundCents(fields.amount);
    return r;
  });
}

export function deleteEntry(s: AppState, id: string): AppState {
  const entries = s.entries.filter((e) => e.id !== id);
  return entries.length === s.entries.length ? s : { ...s, entries };
}

// ---- user categories ----

export const isCustomType = (type: string) => typeof type === 'string' && type.startsWith(CUSTOM_PREFIX);
export const customType = (label: string) => CUSTOM_PREFIX + label.trim();
export const customTypes = (settings: AppSettings, kind: 'income' | 'expense') => settings.financeTypes?.[kind] ?? [];

export function typeLabel(type: string, t: (key: string) => string): string {
  return isCustomType(type) ? type.slice(CUSTOM_PREFIX.length) : t('finance.types.' + type);
}

/** Why a new user category cannot be added, or null. */
export function customTypeBlock(settings: AppSettings, kind: 'income' | 'expense', label: string, existingLabels: readonly string[] = []): Refusal | null {
  const v = label.trim();
  if (!v) return refusal('typeNeeded', 'finance.newTypeNeeded');
  const cur = customTypes(settings, kind);
  if (cur.length >= CUSTOM_TYPES_MAX) return refusal('typesFull', 'finance.typesFull', { n: CUSTOM_TYPES_MAX });
  const low = v.toLowerCase();
  if ([...cur, ...existingLabels].some((x) => x.toLowerCase() === low)) return refusal('typeExists', 'finance.typeExists');
  return null;
}

/** The settings change that appends a user category, or an empty change. */
export function addCustomType(settings: AppSettings, kind: 'income' | 'expense', label: string): Partial<AppSettings> {
  if (customTypeBlock(settings, kind, label)) return {};
  const v = label.trim().slice(0, CUSTOM_LABEL_CHARS);
  const ft = settings.financeTypes ?? { income: [], expense: [] };
  return { financeTypes: { income: [...(ft.income ?? [])], expense: [...(ft.expense ?? [])], [kind]: [...(ft[kind] ?? []), v] } };
}

export function removeCustomType(settings: AppSettings, kind: 'income' | 'expense', label: string): Partial<AppSettings> {
  const ft = settings.financeTypes;
  if (!ft || !(ft[kind] ?? []).includes(label)) return {};
  return { financeTypes: { ...ft, [kind]: ft[kind].filter((x) => x !== label) } };
}

export function sortedTypes(types: readonly string[], custom: readonly string[], t: (key: string) => string, lang?: string | null): string[] {
  const all = [...types, ...custom.map(customType)];
  let coll: Intl.Collator;
  try {
    coll = new Intl.Collator(lang || undefined);
  } catch {
    coll = new Intl.Collator();
  }
  return all.sort((a, b) => coll.compare(typeLabel(a, t), typeLabel(b, t)));
}

// ---- money ----

export function formatMoney(amount: number, locale?: string): string {
  try {
    return new Intl.NumberFormat(locale, { style: 'currency', currency: 'ILS', maximumFractionDigits: 2 }).format(amount);
  } catch {
    return '\u20aa' + Math.round(amount * 100) / 100;
  }
}

export const monthKey = (iso: string) => String(iso ?? '').slice(0, 7);

export function monthLabel(key: string, locale?: string): string {
  const m = /^(\d{4})-(\d{2})$/.exec(key);
  if (!m) return key;
  try {
    return new Intl.DateTimeFormat(locale, { month: 'long', year: 'numeric' }).format(new Date(+m[1], +m[2] - 1, 1));
  } catch {
    return key;
  }
}

/** This month's sums of one card. */
export function monthSums(s: AppState, listId: string, cardId: string, now: Date = new Date()): { income: number; expense: number; balance: number } {
  // Entry dates are UTC times, so the month is taken the same way.
  const key = monthKey(now.toISOString());
  let income = 0;
  let expense = 0;
  for (const e of s.entries) {
    if (e.listId !== listId || entryCard(e) !== cardId || monthKey(e.date) !== key) continue;
    if (e.kind === 'income') income += e.amount;
    else expense += e.amount;
  }
  const r = (v: number) => roundCents(v);
  return { income: r(income), expense: r(expense), balance: r(income - expense) };
}


// ---- load-path conversions of older finance lists ----

const kitOfList = (s: AppState, listId: string) => s.groups.find((g) => g.listIds.includes(listId))?.builtinKey;

/** Entries of old homeFinance lists move into econTrack lists "econ-" + the old id. */
export function migrateFinance(s: AppState): AppState {
  const olds = s.categories.filter((l) => l.defaultKey === 'homeFinance' && s.entries.some((e) => e.listId === l.id));
  if (!olds.length) return s;
  let out = s;
  for (const old of olds) {
    const id = 'econ-' + old.id;
    if (!out.categories.some((l) => l.id === id)) {
      const kit = kitOfList(out, old.id);
      const list: Category = { id, defaultKey: 'econTrack', icon: 'calculator', onHome: false, order: old.order, financeMode: defaultFinanceMode(kit) };
      if (old.suffix) list.suffix = old.suffix;
      // A list placed in a coloured folder wears the folder's colour.
      const folderColor = out.groups.find((g) => g.listIds.includes(old.id))?.color;
      if (folderColor || old.color) list.color = folderColor || old.color;
      out = {
        ...out,
        categories: [...out.categories, list],
        groups: out.groups.map((g) => (g.listIds.includes(old.id) && !g.listIds.includes(id) ? { ...g, listIds: [...g.listIds, id] } : g)),
      };
    }
    out = { ...out, entries: out.entries.map((e) => (e.listId === old.id ? { ...e, listId: id, cardId: e.cardId || MAIN_CARD } : e)) };
  }
  return out;
}

/** Finance cards and entries of homeFinance and bizFinance lists move to the first visible econTrack list (else the inbox); the old lists go. */
export function removeLegacyFinanceLists(s: AppState): AppState {
  const legacy = s.categories.filter((l) => LEGACY_FINANCE.includes(l.defaultKey ?? ''));
  if (!legacy.length) return s;
  // Old home-finance entries are moved by migrateFinance first; until then this waits.
  if (s.entries.some((e) => s.categories.some((l) => l.id === e.listId && l.defaultKey === 'homeFinance'))) return s;
  const visible = s.categories
    .filter((l) => l.defaultKey === 'econTrack' && !l.hidden && !l.archivedAt)
    .sort((a, b) => (a.order ?? 0) - (b.order ?? 0));
  const target = visible[0] ?? s.categories.find((l) => l.id === 'inbox');
  if (!target) return s;
  let out = s;
  for (const old of legacy) {
    for (const c of old.fcards ?? []) out = moveFinanceCard(out, old.id, c.id, target.id, `${old.id}-${c.id}`);
    out = { ...out, entries: out.entries.map((e) => (e.listId === old.id ? { ...e, listId: target.id } : e)) };
    if (old.financeMode) out = patchIn(out, 'categories', target.id, (l) => (l.financeMode ? null : { ...l, financeMode: old.financeMode }));
    out = dropLegacyList(out, old.id);
  }
  return out;
}

/** The old list goes with what is left in it, and no folder, core or task keeps its id. */
function dropLegacyList(s: AppState, id: string): AppState {
  const strip = (ids: string[] | undefined) => (ids ?? []).filter((x) => x !== id);
  const { out } = withoutListRecords(s, id);
  out.groups = s.groups.map((g) => {
    if (![g.listIds, g.hiddenIds, g.pinIds, g.lockedIds].some((ids) => ids?.includes(id))) return g;
    const r = { ...g, listIds: strip(g.listIds) };
    if (g.hiddenIds) r.hiddenIds = strip(g.hiddenIds);
    if (g.pinIds) r.pinIds = strip(g.pinIds);
    if (g.lockedIds) r.lockedIds = strip(g.lockedIds);
    return r;
  });
  return out;
}
