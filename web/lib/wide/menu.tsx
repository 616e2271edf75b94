// Contexts and hooks of the side menu's tree and of screens drawn in panes.
import { createContext, useCallback, useContext, useEffect, useMemo } from 'react';
import { Navigate, useLocation, useParams as useRouterParams, useSearchParams } from 'react-router';
import { CARD_ICON, CARD_ICON_NARROW, type Tab } from './constants';
import { useWide, useWideSelect } from './hooks';
import { FROM_LINK_PARAM, PARAM_KEYS, parseRoute, type PaneEntry, type Params } from './paths';
import {
  clearPane,
  closeNodeTo,
  focusGroup as focusGroupIn,
  nav,
  nodeKey,
  showNode,
  splitNodeKey,
  toggleNode,
} from './nav';
import { changeCardsInTree, getCurrentTab } from './state';
import { capFont, roundHalf, TEXT_SCALE } from '../ui/textSize';

/** The tab whose side menu is being drawn. */
export const TabContext = createContext<Tab | null>(null);
/** The pane entry being drawn; none outside panes. */
export const PaneContext = createContext<PaneEntry | null>(null);
/** Nesting depth in the menu tree, 0 at the top. */
export const MenuLevelContext = createContext<number>(0);

/** Selected cards carry no style of their own. */
export const SELECTED_CARD = Object.freeze({});

export function useInPane(): boolean {
  return useContext(PaneContext) !== null;
}

export function useInMenu(): boolean {
  const wide = useWide();
  const tab = useContext(TabContext);
  const inPane = useInPane();
  return wide && tab !== null && !inPane;
}

export function useMenuLevel(): number {
  return Math.min(2, Math.max(0, useContext(MenuLevelContext)));
}

export function useMarkSize(): number {
  return useWide() ? CARD_ICON : CARD_ICON_NARROW;
}

export interface MenuLevelStyle {
  /** Absent at level 0: the card keeps its own name style. */
  nameSize?: number;
  padV?: number;
  iconBox?: number;
}

export function menuLevelStyle(level: number): MenuLevelStyle {
  const size = (s: number) => capFont(roundHalf(s * TEXT_SCALE));
  if (level <= 0) return {};
  if (level === 1) return { nameSize: size(15.5), padV: 8, iconBox: 32 };
  return { nameSize: size(15), padV: 6, iconBox: 28 };
}

function useMenuTab(): Tab {
  const tab = useContext(TabContext);
  const current = useWideSelect(useCallback((s) => s.tab, []));
  return tab ?? current;
}

export interface MenuNode {
  inMenu: boolean;
  open: boolean;
  focusGroup(folderId: string): void;
  toggle(back?: string | null): void;
  show(back?: string | null): void;
  closeTo(back?: string | null): void;
}

export function useMenuNode(key: string): MenuNode {
  const tab = useMenuTab();
  const inMenu = useInMenu();
  const open = useWideSelect(useCallback((s) => s.open[tab].has(key), [tab, key]));
  return useMemo(
    () => ({
      inMenu,
      open,
      focusGroup: (folderId: string) => focusGroupIn(tab, key, folderId),
      toggle: (back?: string | null) => toggleNode(tab, key, back),
      show: (back?: string | null) => showNode(tab, key, back),
      closeTo: (back?: string | null) => closeNodeTo(tab, back),
    }),
    [inMenu, open, tab, key],
  );
}

/** Inside a side menu, the entry it shows: the last list above the first entry, else the first. */
export function useMenuShown(): PaneEntry | null {
  const tab = useContext(TabContext);
  const inPane = useInPane();
  const stack = useWideSelect(useCallback((s) => (tab ? s.stacks[tab] : null), [tab]));
  if (!tab || inPane || !stack || stack.length === 0) return null;
  for (let i = stack.length - 1; i >= 1; i--) if (stack[i].route === 'category') return stack[i];
  return stack[0];
}

export function entryNames(entry: PaneEntry | null, path: string): boolean {
  if (!entry) return false;
  const r = parseRoute(path);
  if (!r || r.route !== entry.route) return false;
  const pk = PARAM_KEYS[r.route];
  return !pk || r.params[pk] === entry.params[pk];
}

export function useMenuSelected(...paths: string[]): boolean {
  const inMenu = useInMenu();
  const shown = useMenuShown();
  return inMenu && paths.some((p) => entryNames(shown, p));
}

export function usePaneToggle(path: string): { selected: boolean; press: () => void } {
  const wide = useWide();
  const tab = useMenuTab();
  const inMenuSel = useMenuSelected(path);
  const { pathname } = useLocation();
  const base = path.split('?')[0].replace(/\/+$/, '');
  const selected = inMenuSel || (!wide && base !== '' && (pathname === base || pathname.startsWith(base + '/')));
  const press = useCallback(() => {
    if (selected && wide) clearPane(tab);
    else nav.push(path);
  }, [selected, wide, tab, path]);
  return { selected, press };
}

// ---- cards shown in the tree

export function TreeCardsMark({ listId }: { listId: string }): null {
  const tab = useMenuTab();
  useEffect(() => {
    changeCardsInTree(tab, listId, 1);
    return () => changeCardsInTree(tab, listId, -1);
  }, [tab, listId]);
  return null;
}

export function useCardsInTree(listId: string): boolean {
  const inPane = useInPane();
  const n = useWideSelect(useCallback((s) => s.cardsInTree[s.tab][listId] ?? 0, [listId]));
  return inPane && n !== 0;
}

// ---- parameters and redirects

/** The pane entry's params inside a pane, else the address's query and path parameters. */
export function useParams(): Params {
  const entry = useContext(PaneContext);
  const routeParams = useRouterParams();
  const [search] = useSearchParams();
  return useMemo(() => {
    if (entry) return entry.params;
    const out: Params = {};
    search.forEach((v, k) => {
      out[k] = v;
    });
    for (const [k, v] of Object.entries(routeParams)) if (typeof v === 'string') out[k] = v;
    return out;
  }, [entry, routeParams, search]);
}

export function PaneRedirect({ href }: { href: string }) {
  const entry = useContext(PaneContext);
  useEffect(() => {
    if (entry) nav.replace(href);
  }, [entry, href]);
  return entry ? null : <Navigate to={href} replace />;
}

export function useFromLink(): boolean {
  return useParams()[FROM_LINK_PARAM] === '1';
}

export { FROM_LINK_PARAM, nodeKey, splitNodeKey, getCurrentTab };
