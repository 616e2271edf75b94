// Places in the settings screen where other modules put their own rows
// (the app lock card, the reset section, the cloud-folder card, ...).
import type { ComponentType } from 'react';

export type SettingsSlot = 'personal' | 'calendar' | 'files' | 'lock' | 'reset' | 'end';

const rows = new Map<SettingsSlot, Map<string, ComponentType>>();

/** Registers a row under an id; registering the same id again replaces it. */
export function registerSettingsRow(slot: SettingsSlot, id: string, row: ComponentType): void {
  if (!rows.has(slot)) rows.set(slot, new Map());
  rows.get(slot)!.set(id, row);
}

export function settingsRows(slot: SettingsSlot): ComponentType[] {
  return [...(rows.get(slot)?.values() ?? [])];
}
