// Which screen a pane entry's route draws. The route layer registers the
// screens of the route files; the pickers are registered by their own module.
import type { ComponentType } from 'react';

/** Routes the pane host draws. */
export const PANE_ROUTES: readonly string[] = [
  'category', 'cabinet', 'cores', 'core', 'folder', 'group', 'finance', 'diary', 'journal', 'help',
  'recent', 'wandering', 'recurring', 'reminders', 'archive', 'calendar', 'calculator', 'clock', 'events',
  'shared', 'starred', 'search', 'settings', 'trash', 'guide', 'grouptasks', 'instantfiles', 'toidentify',
  'instantfield', 'scanner', 'fileview', 'acct', 'acctreport', 'pickgroup', 'pickcabinet', 'picklist', 'ready', 'profile',
];

const screens = new Map<string, ComponentType>();

export function registerPaneScreen(route: string, screen: ComponentType): void {
  if (PANE_ROUTES.includes(route)) screens.set(route, screen);
}

export function paneScreenFor(route: string): ComponentType | null {
  return screens.get(route) ?? null;
}
