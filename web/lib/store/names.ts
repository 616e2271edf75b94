// How records are named on screen and which names clash. Every screen names
// things through these, so a list is called the same everywhere.
import { INBOX_ID } from './initial';
import { LANGS, hasTranslations, translate } from './t';
import type { AppState, Cabinet, Category, Group, SmartCard } from './types';

export const INBOX_BRAND = 'Instant';
export const MAX_TITLE_WORDS = 5;
export const MAX_NAME_CHARS = 20;
export const MAX_GROUP_WORDS = 5;
export const MAX_GROUP_CHARS = 20;
export const MAX_SUFFIX_WORDS = 5;
export const MAX_SUFFIX_CHARS = 20;

export const SINGLE_CARD_TYPES = ['newClient', 'newPatient', 'newLead'] as const;
export const CONTACT_TYPES = ['clients', 'leads', 'patients'] as const;
/** List types whose translated names are reserved (all but the single-card ones). */
export const RESERVED_LIST_TYPES = ['clients', 'leads', 'patients', 'marketing', 'purchasing', 'courses', 'shopping', 'general', 'econTrack'] as const;
export const RESERVED_KITS = ['business', 'clinic', 'home', 'education', 'project'] as const;
export const RESERVED_WORDS = ['Do It', 'Instant', 'Instant Memo'] as const;

/** Inbox names earlier versions gave by default; shown as the plain inbox text. */
export const FORMER_INBOX_NAMES = ['כתוב משימה', 'Write it down', 'Escríbelo', 'Запиши задачу', 'اكتب المهمة', '先寫下來', 'まず書く'] as const;

export type T = (key: string, params?: Record<string, string | number>) => string;
/** Fixed names of accounting records; null until bookkeeping installs its namer. */
export type AcctNamer = (kind: 'list' | 'group' | 'card' | 'cabinet' | 'core', record: object, state?: AppState) => string | null | undefined;

export function collapse(s: string | null | undefined): string {
  return (s ?? '').replace(/\s+/g, ' ').trim();
}
export function normName(s: string | null | undefined): string {
  return collapse(s).toLowerCase();
}
export function wordCount(text: string | null | undefined): number {
  const m = (text ?? '').match(/\S+/g);
  return m ? m.length : 0;
}
export function tooManyWords(text: string | null | undefined, max = MAX_TITLE_WORDS): boolean {
  return wordCount(text) > max;
}
function tooLong(name: string | null | undefined, words: number, chars: number): boolean {
  const c = collapse(name);
  return wordCount(c) > words || [...c].length > chars;
}
export const nameTooLong = (name: string | null | undefined) => tooLong(name, MAX_TITLE_WORDS, MAX_NAME_CHARS);
export const groupNameTooLong = (name: string | null | undefined) => tooLong(name, MAX_GROUP_WORDS, MAX_GROUP_CHARS);
export const suffixTooLong = (s: string | null | undefined) => tooLong(s, MAX_SUFFIX_WORDS, MAX_SUFFIX_CHARS);

/** First word and the rest; a leading "Do It" or "Instant Memo" is one first word. */
export function splitTitle(title: string | null | undefined): { first: string; rest: string } {
  const c = collapse(title);
  for (const lead of ['Do It', 'Instant Memo']) {
    if (c.toLowerCase() === lead.toLowerCase() || c.toLowerCase().startsWith(lead.toLowerCase() + ' ')) {
      return { first: c.slice(0, lead.length), rest: c.slice(lead.length).trim() };
    }
  }
  const i = c.indexOf(' ');
  return i < 0 ? { first: c, rest: '' } : { first: c.slice(0, i), rest: c.slice(i + 1) };
}

const formerInbox = new Set(FORMER_INBOX_NAMES.map(normName));
export function isFormerInboxName(name: string | null | undefined): boolean {
  const n = normName(name).replace(/^[-–]\s*/, '');
  return formerInbox.has(n);
}

export interface NameContext {
  state: AppState;
  t: T;
  acctName?: AcctNamer | null;
}

const trimmed = (s: unknown): string => (typeof s === 'string' ? s.trim() : '');
const withSuffix = (base: string, suffix: unknown): string => {
  const sfx = trimmed(suffix);
  return sfx ? (base ? base + ' ' + sfx : sfx) : base;
};

export function isInbox(list: Category): boolean {
  return list.id === INBOX_ID || list.isInbox === true;
}

export function categoryName(list: Category, ctx: NameContext): string {
  if (!list) return '';
  if (list.acctKey) {
    const a = ctx.acctName?.('list', list, ctx.state);
    if (a) return a;
  }
  if (isInbox(list)) {
    const n = trimmed(list.name);
    return n && !isFormerInboxName(n) ? INBOX_BRAND + ' ' + n : ctx.t('defaultCategories.inbox');
  }
  const key = list.defaultKey;
  if (key && (SINGLE_CARD_TYPES as readonly string[]).includes(key)) {
    const card = ctx.state.folders.find((f) => f.categoryId === list.id);
    return trimmed(card?.ownName) || trimmed(card?.name) || ctx.t('defaultCategories.' + key);
  }
  const base = trimmed(list.name) || (key ? ctx.t('defaultCategories.' + key) : '');
  return withSuffix(base, list.suffix);
}
export const listTitle = categoryName;

function builtinGroupText(g: Group, ctx: NameContext): string {
  const base = g.builtinKey ? ctx.t('builtinGroups.' + g.builtinKey + '.name') : collapse(g.name);
  return withSuffix(base, g.suffix);
}
const isKit = (g: Group) => !!g.builtinKey && g.builtinKey !== 'mine';

export function groupName(g: Group, ctx: NameContext): string {
  if (!g) return '';
  const a = ctx.acctName?.('group', g, ctx.state);
  if (a) return a;
  if (isKit(g) && trimmed(g.ownName)) return trimmed(g.ownName);
  if (g.builtinKey === 'mine' && trimmed(g.suffix)) return trimmed(g.suffix);
  return builtinGroupText(g, ctx);
}
export function groupTitle(g: Group, ctx: NameContext): string {
  if (!g) return '';
  if (!g.builtinKey) return groupName(g, ctx);
  const a = ctx.acctName?.('group', g, ctx.state);
  if (a) return a;
  if (isKit(g) && trimmed(g.ownName)) return trimmed(g.ownName);
  if (trimmed(g.suffix)) return trimmed(g.suffix);
  return builtinGroupText(g, ctx);
}

function hasContactFields(card: SmartCard): boolean {
  return !!card.client && typeof card.client === 'object';
}

export function folderName(card: SmartCard, ctx: NameContext): string {
  if (!card) return '';
  const own = trimmed(card.ownName);
  if (own) return own;
  if (card.acctKind) return ctx.acctName?.('card', card, ctx.state) || card.name;
  if (card.builtinKey) return ctx.t('builtinFolders.' + card.builtinKey);
  const list = ctx.state.categories.find((c) => c.id === card.categoryId);
  if (list?.defaultKey && (SINGLE_CARD_TYPES as readonly string[]).includes(list.defaultKey)) return categoryName(list, ctx);
  const type = (card.cardType as string | undefined) || list?.defaultKey;
  if (type && (CONTACT_TYPES as readonly string[]).includes(type) && hasContactFields(card)) {
    const word = type === 'leads' ? 'newLead' : type === 'patients' ? 'newPatient' : 'newClient';
    return trimmed(card.name) || ctx.t('defaultCategories.' + word);
  }
  return card.name;
}

export function cabinetTitle(k: Cabinet, ctx: NameContext): string {
  if (!k) return '';
  if (k.builtinKey) return ctx.acctName?.('cabinet', k, ctx.state) || k.name;
  return k.name;
}

let reservedCache: { installed: boolean; set: Set<string> } | null = null;
/** Names no list or folder may take silently, in all seven languages. */
export function reservedNames(): Set<string> {
  const inst = hasTranslations();
  if (reservedCache && reservedCache.installed === inst) return reservedCache.set;
  const set = new Set<string>(RESERVED_WORDS.map(normName));
  const keys = [
    'defaultCategories.inbox',
    'builtinGroups.mine.name',
    ...RESERVED_LIST_TYPES.map((k) => 'defaultCategories.' + k),
    ...RESERVED_KITS.map((k) => 'builtinGroups.' + k + '.name'),
  ];
  for (const lang of LANGS) for (const key of keys) {
    const text = translate(lang, key);
    if (text && text !== key) set.add(normName(text));
  }
  reservedCache = { installed: inst, set };
  return set;
}
export function isReservedName(name: string): boolean {
  return reservedNames().has(normName(name));
}

export function listNameInUse(name: string, exceptId: string | null | undefined, ctx: NameContext): boolean {
  const n = normName(name);
  return ctx.state.categories.some((c) => c.id !== exceptId && normName(categoryName(c, ctx)) === n);
}
export function groupNameInUse(name: string, exceptId: string | null | undefined, ctx: NameContext): boolean {
  const n = normName(name);
  return ctx.state.groups.some((g) => g.id !== exceptId && normName(groupName(g, ctx)) === n);
}
export function listNameTaken(name: string, exceptId: string | null | undefined, ctx: NameContext): boolean {
  return isReservedName(name) || listNameInUse(name, exceptId, ctx);
}
export function groupNameTaken(name: string, exceptId: string | null | undefined, ctx: NameContext): boolean {
  return isReservedName(name) || groupNameInUse(name, exceptId, ctx);
}
export function listNameInGroups(name: string, folderIds: readonly string[], exceptId: string | null | undefined, ctx: NameContext): boolean {
  const n = normName(name);
  const ids = new Set<string>();
  for (const g of ctx.state.groups) if (folderIds.includes(g.id)) for (const id of g.listIds ?? []) ids.add(id);
  return ctx.state.categories.some((c) => c.id !== exceptId && ids.has(c.id) && normName(categoryName(c, ctx)) === n);
}
export function folderNameTaken(name: string, exceptId: string | null | undefined, ctx: NameContext): boolean {
  const n = normName(name);
  const cardName = (f: SmartCard) => trimmed(f.ownName) || (f.builtinKey ? ctx.t('builtinFolders.' + f.builtinKey) : f.name);
  return (
    ctx.state.folders.some((f) => f.id !== exceptId && normName(cardName(f)) === n) ||
    ctx.state.contactGroups.some((g) => g.id !== exceptId && normName(g.name) === n)
  );
}
