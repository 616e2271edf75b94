// One way to navigate for every screen: in the wide layout a path opens in
// the current tab's pane when the pane takes it, otherwise the router opens it.
import { WIDE_ENABLED, type Tab } from './constants';
import { linkHref, nextEntryKey, parsePath, sameEntry, topOf, type PaneEntry, type PaneStack, type Params } from './paths';
import {
  getCurrentTab,
  getTouchInPane,
  getWideFlag,
  getWideState,
  markTouch,
  resetWideView,
  setFocus,
  setOpenNodes,
  setPaneHistory,
  setStacks,
  withoutHistory,
} from './state';

/** What the facade needs of the router. */
export interface RouterPort {
  push(path: string): void;
  navigate(path: string): void;
  replace(path: string): void;
  back(): void;
  canGoBack(): boolean;
  setParams(params: Record<string, string | undefined>): void;
  /** Closes modal routes; may throw when there are none. */
  dismissAll?(): void;
}

let router: RouterPort | null = null;
export function setNavRouter(r: RouterPort | null): void {
  router = r;
}

// ---- menu-node lookup

export interface CardsGroup {
  group: string;
  list: string;
}
export type CardsGroupLookup = (id: string) => CardsGroup | null | undefined;
let cardsGroupHook: CardsGroupLookup | null = null;
/** The lookup from a list or card id to its folder; without it no node opens. */
export function setCardsGroupHook(lookup: CardsGroupLookup | null): void {
  cardsGroupHook = lookup;
}

// ---- node keys

export type NodeKind = 'group' | 'cabinet' | 'list';
const PICKER: Record<NodeKind, string> = { group: 'pickgroup', cabinet: 'pickcabinet', list: 'picklist' };
const OWN_ROUTE: Record<NodeKind, string> = { group: 'group', cabinet: 'cabinet', list: 'category' };

export function nodeKey(kind: NodeKind, id: string): string {
  return kind + ':' + id;
}

export function splitNodeKey(key: string): { kind: NodeKind; id: string } | null {
  const i = key.indexOf(':');
  if (i < 0) return null;
  const kind = key.slice(0, i);
  if (kind !== 'group' && kind !== 'cabinet' && kind !== 'list') return null;
  return { kind, id: key.slice(i + 1) };
}

function pickerEntry(key: string): PaneEntry | null {
  const n = splitNodeKey(key);
  return n ? { key: nextEntryKey(), route: PICKER[n.kind], params: { id: n.id } } : null;
}

function isPickerOf(e: PaneEntry | undefined, key: string): boolean {
  const n = splitNodeKey(key);
  return !!n && !!e && e.route === PICKER[n.kind] && e.params.id === n.id;
}

function showsNode(e: PaneEntry | undefined, key: string): boolean {
  const n = splitNodeKey(key);
  return !!n && !!e && (e.route === PICKER[n.kind] || e.route === OWN_ROUTE[n.kind]) && e.params.id === n.id;
}

function addOpen(tab: Tab, ...keys: string[]): void {
  const cur = getWideState().open[tab];
  if (keys.every((k) => cur.has(k))) return;
  const next = new Set(cur);
  for (const k of keys) next.add(k);
  setOpenNodes(tab, next);
}

function removeOpen(tab: Tab, key: string): void {
  const cur = getWideState().open[tab];
  if (!cur.has(key)) return;
  const next = new Set(cur);
  next.delete(key);
  setOpenNodes(tab, next);
}

/** Makes entry the tab's only entry, unless it already is. */
function single(tab: Tab, entry: PaneEntry): void {
  const stack = getWideState().stacks[tab];
  if (stack.length === 1 && sameEntry(stack[0], entry)) return;
  setStacks({ [tab]: [entry] });
}

function showPicker(tab: Tab, key: string): void {
  const stack = getWideState().stacks[tab];
  if (isPickerOf(stack[0], key)) return;
  const e = pickerEntry(key);
  if (e) setStacks({ [tab]: [e] });
}

function resetStackTo(tab: Tab, back?: string | null): void {
  const e = back ? pickerEntry(back) : null;
  setStacks({ [tab]: e ? [e] : [] });
}

// ---- pane navigation

type Mode = 'push' | 'navigate' | 'replace';

/** Whether the pane took the path. */
export function paneGo(path: unknown, mode: Mode): boolean {
  if (!WIDE_ENABLED || !getWideFlag() || typeof path !== 'string') return false;
  const entry = parsePath(path);
  if (!entry) return false;
  const tab = getCurrentTab();
  const id = entry.params.id;
  if ((entry.route === 'group' || entry.route === 'cabinet') && id !== undefined) {
    const key = nodeKey(entry.route, id);
    addOpen(tab, key);
    setFocus(tab, key);
    showPicker(tab, key);
    return true;
  }
  const inside = getTouchInPane();
  if (id !== undefined && (entry.route === 'category' || (entry.route === 'folder' && inside))) {
    const found = cardsGroupHook?.(id);
    if (found) {
      const gk = nodeKey('group', found.group);
      addOpen(tab, gk, nodeKey('list', found.list));
      if (!(getWideState().cardsInTree[tab][found.list] > 0)) setFocus(tab, gk);
    }
  }
  const stack = getWideState().stacks[tab];
  if (mode === 'replace' && stack.length > 0) {
    setStacks({ [tab]: [...stack.slice(0, -1), entry] });
  } else if (inside && stack.length > 0) {
    if (!sameEntry(topOf(stack), entry)) setStacks({ [tab]: [...stack, entry] });
  } else {
    single(tab, entry);
  }
  return true;
}

function wideStack(): PaneStack | null {
  return WIDE_ENABLED && getWideFlag() ? getWideState().stacks[getCurrentTab()] : null;
}

export const nav = {
  push(path: string): void {
    if (!paneGo(path, 'push')) router?.push(path);
  },
  navigate(path: string): void {
    if (!paneGo(path, 'navigate')) router?.navigate(path);
  },
  replace(path: string): void {
    if (paneGo(path, 'replace')) return;
    if (path === '/') resetWideView();
    router?.replace(path);
  },
  canGoBack(): boolean {
    const s = wideStack();
    return (!!s && s.length > 0) || !!router?.canGoBack();
  },
  back(): void {
    const s = wideStack();
    if (s && s.length > 0) {
      setStacks({ [getCurrentTab()]: s.slice(0, -1) });
      return;
    }
    if (router?.canGoBack()) router.back();
    else router?.replace('/');
  },
  setParams(params: Record<string, string | undefined>): void {
    const s = wideStack();
    if (s && s.length > 0) {
      const top = s[s.length - 1];
      const merged: Params = { ...top.params };
      for (const [k, v] of Object.entries(params)) {
        if (v === undefined) delete merged[k];
        else merged[k] = String(v);
      }
      setStacks({ [getCurrentTab()]: [...s.slice(0, -1), { key: top.key, route: top.route, params: merged }] }, false);
      return;
    }
    router?.setParams(params);
  },
  home(): void {
    try {
      router?.dismissAll?.();
    } catch {
      // Nothing to dismiss.
    }
    router?.navigate('/');
  },
  homeEmpty(): void {
    if (getWideFlag()) clearPane('index');
    router?.navigate('/');
  },
};

// ---- stacks and history

export function paneTop(): { route: string; id: string | undefined } | null {
  const s = wideStack();
  const top = s ? topOf(s) : undefined;
  return top ? { route: top.route, id: top.params.id } : null;
}

export function openInTab(tab: Tab, path: string): void {
  const e = parsePath(path);
  if (e) single(tab, e);
}

export function clearPane(tab: Tab): void {
  if (getWideState().stacks[tab].length > 0) setStacks({ [tab]: [] });
}

/** Drops the first settings entry and everything above it. */
export function closeSettingsInTab(tab: Tab): void {
  const s = getWideState().stacks[tab];
  const i = s.findIndex((e) => e.route === 'settings');
  if (i >= 0) setStacks({ [tab]: s.slice(0, i) });
}

export function paneHistoryBack(): void {
  const tab = getCurrentTab();
  const h = getWideState().history[tab];
  if (h.length === 0) return;
  const stack = h[h.length - 1];
  setPaneHistory(tab, h.slice(0, -1));
  withoutHistory(() => setStacks({ [tab]: stack }));
}

export interface WideLocation {
  tab: Tab;
  stack: PaneStack;
  [key: string]: unknown;
}

export function wideLocation(): WideLocation | null {
  if (!WIDE_ENABLED || !getWideFlag()) return null;
  const tab = getCurrentTab();
  return { tab, stack: getWideState().stacks[tab] };
}

export function tabPath(tab: Tab): string {
  return tab === 'index' ? '/' : '/' + tab;
}

export function restoreWideLocation(loc: WideLocation): void {
  if (!WIDE_ENABLED || !getWideFlag() || !loc) return;
  if (getCurrentTab() !== loc.tab) router?.navigate(tabPath(loc.tab));
  const cur = getWideState().stacks[loc.tab];
  if (topOf(cur)?.key !== topOf(loc.stack)?.key) setStacks({ [loc.tab]: loc.stack });
}

export function restorePaneStack(tab: Tab, stack: PaneStack): void {
  const cur = getWideState().stacks[tab];
  if (cur === stack) return;
  withoutHistory(() => setStacks({ [tab]: stack }));
}

// ---- menu nodes

export function focusGroup(tab: Tab, listNode: string, folderId: string): void {
  const gk = nodeKey('group', folderId);
  addOpen(tab, gk, listNode);
  setFocus(tab, gk);
  const e = pickerEntry(listNode);
  if (e) single(tab, e);
}

export function toggleNode(tab: Tab, key: string, back?: string | null): void {
  if (getWideState().open[tab].has(key)) {
    removeOpen(tab, key);
    if (getWideState().focus[tab] === key) setFocus(tab, null);
    resetStackTo(tab, back);
  } else {
    addOpen(tab, key);
    showPicker(tab, key);
  }
}

export function showNode(tab: Tab, key: string, back?: string | null): void {
  const st = getWideState();
  if (st.open[tab].has(key) && !showsNode(st.stacks[tab][0], key)) {
    const e = pickerEntry(key);
    if (e) setStacks({ [tab]: [e] });
    return;
  }
  toggleNode(tab, key, back);
}

export function closeNodeTo(tab: Tab, back?: string | null): void {
  resetStackTo(tab, back);
}

export function showInPane(kind: NodeKind, id: string): void {
  if (!getWideFlag()) return;
  const tab = getCurrentTab();
  const key = nodeKey(kind, id);
  addOpen(tab, key);
  showPicker(tab, key);
}

export function clearMenuFocus(tab: Tab): void {
  setFocus(tab, null);
}

// ---- links

export function openFromLink(path: string): void {
  markTouch(true);
  nav.push(linkHref(path));
}

export function linkBack(): void {
  nav.back();
}

export { resetWideView };
