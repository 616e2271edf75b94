// Version steps on the stored lists. Each runs when the stored version is
// below its number; the order is fixed and is not numeric.
import { INBOX_ID } from '../store/initial';
import type { Category } from '../store/types';

type Rec = Record<string, unknown>;

export interface ListStepInput {
  /** Stored version; undefined counts as lower than every number. */
  version: number | undefined;
  lists: Category[];
  /** Stored tasks and smart cards, read to see which lists are in use. */
  tasks: readonly Rec[];
  cards: readonly Rec[];
  /** Stored folders, read for listIds and lockedIds. */
  groups: readonly Rec[];
  /** Name of a list type in the settings language ("defaultCategories." + key). */
  typeName: (key: string) => string;
}

export function isInboxList(c: Category): boolean {
  return c.isInbox === true || c.id === INBOX_ID;
}

const OLD_DEFAULTS = new Set(['work', 'shopping', 'health', 'studies', 'home', 'money', 'personal']);
/** Types whose lists are plain or purchase lists. */
const PLAIN_OR_PURCHASE = new Set(['marketing', 'purchasing', 'shopping', 'general']);
const HEBREW_NAMES: Record<string, string> = { health: 'בריאות', homeFamily: 'בית ומשפחה', enrichment: 'העשרה' };

function without<T extends object>(o: T, ...fields: string[]): T {
  const copy = { ...o } as Rec;
  for (const f of fields) delete copy[f];
  return copy as T;
}

const ids = (arr: unknown): string[] => (Array.isArray(arr) ? arr.filter((x): x is string => typeof x === 'string') : []);

/** An untyped list keeping its name, or the given name with the suffix after it. */
function untyped(c: Category, fallback: string): Category {
  const named = typeof c.name === 'string' && c.name !== '';
  const suffix = typeof c.suffix === 'string' && c.suffix !== '' ? c.suffix : '';
  const name = named ? (c.name as string) : suffix ? `${fallback} ${suffix}` : fallback;
  return { ...without(c, 'defaultKey', 'suffix'), name };
}

export function runListSteps(input: ListStepInput): Category[] {
  const { version, tasks, cards, groups } = input;
  const below = (n: number) => version === undefined || version < n;
  const used = new Set<unknown>([...tasks.map((t) => t.categoryId), ...cards.map((c) => c.categoryId)]);
  let L = input.lists;

  if (below(2)) L = L.map((c) => (c.defaultKey ? { ...c, color: 'blue' } : c));
  if (below(4)) L = L.map((c) => (c.color === 'blue' ? without(c, 'color') : c));
  if (below(6)) {
    L = L.filter(
      (c) => !(typeof c.defaultKey === 'string' && OLD_DEFAULTS.has(c.defaultKey) && c.id === c.defaultKey && !c.name && !used.has(c.id)),
    );
  }
  L = L.map((c) => {
    if (!isInboxList(c)) return c;
    const next: Category = { ...without(c, 'color'), icon: 'flash', onHome: true, hidden: false };
    return below(7) ? without(next, 'name') : next;
  });
  if (below(13)) L = L.map((c) => (c.defaultKey === 'bizFinance' ? { ...c, defaultKey: 'homeFinance', icon: 'wallet' } : c));
  if (below(12)) {
    L = L.map((c) => (c.defaultKey === 'bizGeneral' ? { ...c, defaultKey: 'general', icon: 'list' } : c));
    const locked = new Set(groups.flatMap((g) => ids(g.lockedIds)));
    L = L.map((c) => (locked.has(c.id) && !used.has(c.id) && !c.pinned && 'usedAt' in c ? without(c, 'usedAt') : c));
  }
  if (below(10)) L = L.map((c) => (c.id === 'shopping' ? { ...c, onHome: false } : c));
  if (below(9)) {
    const inFolder = new Set(groups.flatMap((g) => ids(g.listIds)));
    L = L.map((c) =>
      !isInboxList(c) && typeof c.defaultKey === 'string' && PLAIN_OR_PURCHASE.has(c.defaultKey) && !inFolder.has(c.id)
        ? untyped(c, input.typeName(c.defaultKey))
        : c,
    );
  }
  if (below(7)) {
    L = L.map((c) =>
      !isInboxList(c) && typeof c.defaultKey === 'string' && HEBREW_NAMES[c.defaultKey] ? untyped(c, HEBREW_NAMES[c.defaultKey]) : c,
    );
  }
  if (below(3)) L = L.map((c) => (c.id === 'studies' ? { ...c, onHome: true } : c));
  return L;
}
