// The five tab screens, in order.
import { closeSettingsInTab, nav, tabPath } from '../wide/nav';
import { getWideFlag, getWideState } from '../wide/state';
import { TABS, type Tab } from '../wide/constants';

export interface TabInfo {
  name: Tab;
  titleKey: string;
  icon: string;
  focusedIcon: string;
}

/** Drawn as the drawer glyph by the item glyphs. */
export const CABINET_GLYPH = 'folder';

export const TAB_INFO: readonly TabInfo[] = [
  { name: 'index', titleKey: 'tabs.home', icon: 'home-outline', focusedIcon: 'home' },
  { name: 'cabinets', titleKey: 'tabs.cabinets', icon: 'folder-outline', focusedIcon: CABINET_GLYPH },
  { name: 'groups', titleKey: 'tabs.groups', icon: 'albums-outline', focusedIcon: 'albums' },
  { name: 'categories', titleKey: 'tabs.categories', icon: 'grid-outline', focusedIcon: 'grid' },
  { name: 'tasks', titleKey: 'tabs.tasks', icon: 'checkbox-outline', focusedIcon: 'checkbox' },
];

export const TAB_ICON_WIDE = 31;

/** Reversed when the interface direction differs from the platform's. */
export function tabOrder(flip: boolean): readonly TabInfo[] {
  return flip ? [...TAB_INFO].reverse() : TAB_INFO;
}

/** The tab an address belongs to, or null. */
export function tabOfPath(pathname: string): Tab | null {
  const first = pathname.split('?')[0].split('/').filter(Boolean)[0];
  if (first === undefined) return 'index';
  return (TABS as readonly string[]).includes(first) && first !== 'index' ? (first as Tab) : null;
}

/** A tab whose pane shows the settings draws its icon unfocused. */
export function tabIconFocused(tab: Tab, focused: boolean): boolean {
  if (!focused) return false;
  if (!getWideFlag()) return true;
  return !getWideState().stacks[tab].some((e) => e.route === 'settings');
}

export function tabIcon(info: TabInfo, focused: boolean): string {
  return tabIconFocused(info.name, focused) ? info.focusedIcon : info.icon;
}

/** A press on a tab: in the wide layout it also closes the settings in that tab's pane. */
export function pressTab(tab: Tab): void {
  if (getWideFlag()) closeSettingsInTab(tab);
  nav.navigate(tabPath(tab));
}
