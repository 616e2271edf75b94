// Setting or removing an event's reminder through the alert editor. The editor
// belongs to the reminder screens; they hand it in with setAlertEditorOpener.

import { useCallback } from 'react';
import { baseKeys, type AlertSettings } from '../reminders/times';
import type { UpdateOptions } from '../store/core';
import { useStore } from '../store/store';
import type { AppSettings, AppState, DueStamp } from '../store/types';
import { eventDue, removeEventAlert, setEventAlert, type CalendarEvent } from './events';

export const EVENT_NOTICE_MS = 2000;
export const BELL_ICON = 'notifications-outline';
export const BELL_OFF_ICON = 'notifications-off-outline';

/** What the alert editor is asked to show for one event. */
export interface AlertEditorRequest {
  title: string;
  due: DueStamp;
  keys: string[];
  custom: unknown[];
  /** "Remove reminder from task" is offered. */
  canRemove: boolean;
  /** Events have no switch into a repetition. */
  allowRepeat: false;
  onSave(due: DueStamp, keys: readonly string[], custom: readonly unknown[]): void;
  onRemove(): void;
}
export type AlertEditorOpener = (request: AlertEditorRequest) => void;

let opener: AlertEditorOpener | null = null;

/** The reminder screens register the editor; null takes it away. */
export function setAlertEditorOpener(fn: AlertEditorOpener | null): void {
  opener = fn;
}

/** What the action needs of the record store. */
export interface ReminderStore {
  getState(): AppState;
  update(fn: (s: AppState) => AppState, options?: UpdateOptions): boolean;
  updateSettings(patch: Partial<AppSettings>): void;
  notify(text: string, icon?: string, ms?: number): void;
  t(key: string): string;
}

const firstLine = (text: unknown) => (typeof text === 'string' ? text.split('\n')[0] : '');

/** Opens the editor for an event after `delay` ms, switching reminders on first when they are off. */
export function openEventReminder(store: ReminderStore, event: CalendarEvent, delay = 0, open: AlertEditorOpener | null = opener): void {
  if (!open) return;
  if (!store.getState().settings?.taskAlerts) store.updateSettings({ taskAlerts: true });
  const settings = store.getState().settings as AlertSettings;
  const own = event.alertKeys;
  const keys = Array.isArray(own) ? own.map(String) : typeof own === 'string' ? own.split(',').map((k) => k.trim()).filter(Boolean) : baseKeys(settings);
  const request: AlertEditorRequest = {
    title: firstLine(event.text),
    due: eventDue(event),
    keys,
    custom: Array.isArray(event.alertCustom) ? [...(event.alertCustom as unknown[])] : [],
    canRemove: !!event.due,
    allowRepeat: false,
    onSave(due, k, custom) {
      if (store.update((s) => setEventAlert(s, event.id, due, k, custom))) store.notify(store.t('x129b.saved'), BELL_ICON, EVENT_NOTICE_MS);
    },
    onRemove() {
      if (store.update((s) => removeEventAlert(s, event.id))) store.notify(store.t('x129b.removed'), BELL_OFF_ICON, EVENT_NOTICE_MS);
    },
  };
  if (delay > 0) setTimeout(() => open(request), delay);
  else open(request);
}

/** A function (event, delay ms) that opens the alert editor for the event. */
export function useEventReminder(): (event: CalendarEvent, delay?: number) => void {
  const { store } = useStore();
  return useCallback((event: CalendarEvent, delay = 0) => openEventReminder(store, event, delay), [store]);
}
