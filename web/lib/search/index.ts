// Finding organizer items by a piece of text: plain lower-case containment,
// never a pattern, over the state without archived items.
import type { AppState, Category, SmartCard } from '../store/types';
import { plugins } from '../store/plugins';
import { cabinetTitle, categoryName, folderName, groupName, type AcctNamer, type NameContext, type T } from '../store/names';
import { listIconName, visibleCategories, visibleTasks } from '../organizer/lists';
import { isPurchaseList } from '../organizer/listTypes';
import { SMART_CARD_ICONS, cardTypeOf } from '../organizer/smartCards';
import { taskTitle } from '../organizer/tasks';
import { typeLabel } from '../organizer/finance';
import { isDoc } from '../organizer/journal';

export const SEARCH_MAX = 60;
const DOT = ' · ';

export interface SearchRow {
  key: string;
  icon: string;
  title: string;
  sub: string;
  tip?: string;
  go: string;
}

export interface SearchResult {
  /** At most SEARCH_MAX rows. */
  rows: SearchRow[];
  /** Rows found beyond those shown. */
  more: number;
  /** The "search.more" line, empty when nothing was left out. */
  moreText: string;
}

export interface SearchContext {
  t: T;
  acctName?: AcctNamer | null;
}

export const normQuery = (text: string | null | undefined) => String(text ?? '').trim().toLowerCase();

const SUPPLIER_FIELDS = ['name', 'contact', 'field', 'phone', 'email', 'address'] as const;

export function searchRows(state: AppState, text: string, c: SearchContext): SearchResult {
  const all = searchAll(state, text, c);
  const more = Math.max(0, all.length - SEARCH_MAX);
  return { rows: all.slice(0, SEARCH_MAX), more, moreText: more ? c.t('search.more', { count: more }) : '' };
}

/** Every matching row, in the screen's order. */
export function searchAll(full: AppState, text: string, c: SearchContext): SearchRow[] {
  const q = normQuery(text);
  if (!q) return [];
  const s = plugins.withoutArchived(full);
  const t = c.t;
  const ctx: NameContext = { state: s, t, acctName: c.acctName ?? plugins.acctName };
  const hit = (v: unknown) => typeof v === 'string' && v.toLowerCase().includes(q);
  const rows: SearchRow[] = [];
  const live = (r: { archivedAt?: unknown }) => !r.archivedAt;

  const lists = visibleCategories(s);
  const listById = new Map(lists.map((l) => [l.id, l] as const));
  const nameCache = new Map<string, string>();
  const listName = (l: Category) => {
    let n = nameCache.get(l.id);
    if (n === undefined) nameCache.set(l.id, (n = categoryName(l, ctx)));
    return n;
  };
  const cardById = new Map(s.folders.map((f) => [f.id, f] as const));
  const cardNames = new Map<string, string>();
  const cardName = (f: SmartCard) => {
    let n = cardNames.get(f.id);
    if (n === undefined) cardNames.set(f.id, (n = folderName(f, ctx)));
    return n;
  };

  // 1. lists
  for (const l of lists) {
    const name = listName(l);
    if (hit(name)) rows.push({ key: 'l:' + l.id, icon: listIconName(l), title: name, sub: t('search.list'), go: '/category/' + l.id });
  }
  // 2. cores
  const cores = [...(s.cores ?? [])].filter(live).sort((a, b) => (a.order ?? 0) - (b.order ?? 0));
  for (const k of cores) {
    const name = ctx.acctName?.('core', k, ctx.state) || k.name;
    if (hit(name)) rows.push({ key: 'q:' + k.id, icon: 'planet-outline', title: name, sub: t('x102b.kindCore'), go: '/core?id=' + encodeURIComponent(k.id) });
  }
  // 3. drawers
  for (const k of s.cabinets ?? []) {
    if (!live(k)) continue;
    const name = cabinetTitle(k, ctx);
    if (hit(name)) rows.push({ key: 'k:' + k.id, icon: 'file-tray-stacked-outline', title: name, sub: t('x102b.kindCabinet'), go: '/cabinet/' + k.id });
  }
  // 4. folders
  for (const g of s.groups ?? []) {
    const name = groupName(g, ctx);
    if (hit(name)) rows.push({ key: 'g:' + g.id, icon: 'folder-outline', title: name, sub: t('search.category'), go: '/group/' + g.id });
  }
  // 5. smart cards, by name or any contact value
  for (const f of s.folders) {
    const l = listById.get(f.categoryId);
    if (!l) continue;
    const name = cardName(f);
    let value: string | undefined;
    if (!hit(name)) {
      value = Object.values(f.client && typeof f.client === 'object' ? f.client : {}).find(hit) as string | undefined;
      if (value === undefined) continue;
    }
    const sub = t('search.folderIn', { name: listName(l) }) + (value !== undefined ? DOT + value : '');
    rows.push({ key: 'f:' + f.id, icon: SMART_CARD_ICONS[cardTypeOf(s, f)] ?? 'person', title: name, sub, go: '/folder/' + f.id });
  }
  // 6. tasks, newest first
  const tasks = visibleTasks(s)
    .filter((x) => listById.has(x.categoryId) && (hit(x.text) || hit(x.title)))
    .sort((a, b) => (a.createdAt === b.createdAt ? 0 : a.createdAt < b.createdAt ? 1 : -1));
  for (const x of tasks) {
    const l = listById.get(x.categoryId)!;
    const f = x.folderId ? cardById.get(x.folderId) : undefined;
    rows.push({
      key: 't:' + x.id,
      icon: x.done ? 'checkmark-done' : 'square-outline',
      tip: x.done ? t('x109d.taskDone') : t('x109d.task'),
      title: taskTitle(x),
      sub: listName(l) + (f ? ' / ' + cardName(f) : ''),
      go: f ? '/folder/' + f.id + '?task=' + x.id : '/category/' + l.id + '?task=' + x.id,
    });
  }
  // 7. suppliers not yet a card (a converted one keeps its id as the card's), when a purchasing list is visible
  const purchasing = lists.find((l) => isPurchaseList(l));
  if (purchasing) {
    for (const p of s.suppliers ?? []) {
      if (p.card === true || cardById.has(p.id)) continue;
      const field = SUPPLIER_FIELDS.find((k) => hit(p[k]));
      if (!field) continue;
      const value = p[field] as string;
      rows.push({
        key: 's:' + p.id,
        icon: 'business',
        title: p.name,
        sub: t('search.supplier') + (field !== 'name' ? DOT + value : ''),
        go: '/category/' + purchasing.id,
      });
    }
  }
  // 8. journal entries and CRM notes of cards in visible lists
  for (const j of s.journal) {
    const f = j.folderId ? cardById.get(j.folderId) : undefined;
    if (!f || !listById.has(f.categoryId) || !hit(j.text)) continue;
    const crm = isDoc(j);
    rows.push({
      key: 'j:' + j.id,
      icon: crm ? 'document-text-outline' : 'book-outline',
      title: String(j.text ?? '').split('\n')[0],
      sub: (crm ? t('x101c.crm') : t('journal.title')) + DOT + cardName(f),
      go: crm ? '/folder/' + f.id + '?crm=1' : '/journal/' + f.id,
    });
  }
  // 9. finance entries of visible lists
  for (const e of s.entries) {
    const l = listById.get(e.listId);
    if (!l) continue;
    const label = typeLabel(e.type, (k) => t(k));
    if (!hit(e.note) && !hit(label)) continue;
    rows.push({ key: 'e:' + e.id, icon: 'cash-outline', title: label + (e.note ? DOT + e.note : ''), sub: listName(l), go: '/category/' + l.id });
  }
  return rows;
}
