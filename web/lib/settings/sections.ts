// Which settings sections are open: the long ready-made areas start closed,
// the rest open; a section named on the way in is opened.
import { createContext } from 'react';

export const SETTINGS_SECTIONS = [
  'personal', 'language', 'colors', 'display', 'reminders', 'calendar',
  'readyCores', 'drawers', 'readyFolders', 'readyLists', 'smartCards',
  'sounds', 'textSize', 'trash', 'more', 'recommend',
] as const;
export type SettingsSection = (typeof SETTINGS_SECTIONS)[number];

export const CLOSED_AT_START: ReadonlySet<SettingsSection> = new Set(['readyCores', 'drawers', 'readyFolders', 'readyLists', 'smartCards']);

/** Time between the screen opening and scrolling to the named section. */
export const OPEN_SCROLL_MS = 300;

export const isSettingsSection = (k: unknown): k is SettingsSection =>
  typeof k === 'string' && (SETTINGS_SECTIONS as readonly string[]).includes(k);

/** The open sections when the screen opens; an unknown name changes nothing. */
export function openAtStart(named?: string): Set<SettingsSection> {
  const out = new Set(SETTINGS_SECTIONS.filter((k) => !CLOSED_AT_START.has(k)));
  if (isSettingsSection(named)) out.add(named);
  return out;
}

export function toggleSection(open: ReadonlySet<SettingsSection>, k: SettingsSection): Set<SettingsSection> {
  const out = new Set(open);
  if (out.has(k)) out.delete(k);
  else out.add(k);
  return out;
}

export const sectionDomId = (k: SettingsSection): string => `settings-section-${k}`;

export type SectionsState = { isOpen: (k: SettingsSection) => boolean; toggle: (k: SettingsSection) => void };
/** Absent outside the settings screen: sections there are plain and always open. */
export const SectionsContext = createContext<SectionsState | null>(null);
