// The two quick-bar cells of the home screen that open the reminders screens,
// and the icons of the task-view tabs.
import type { AppState } from '../../store/types';
import { recurringCount } from '../upcomingList';

export const TASK_TAB_ICONS = { all: 'list', important: 'star', alerts: 'notifications', done: 'checkmark-done' } as const;

export interface ReminderCell {
  id: 'recurring' | 'reminders';
  icon: 'repeat' | 'notifications';
  /** Accessible name and tip. */
  label: string;
  /** The pane the cell toggles. */
  path: '/recurring' | '/reminders';
}

export function reminderCells(s: AppState, t: (k: string, p?: Record<string, string | number>) => string): ReminderCell[] {
  return [
    { id: 'recurring', icon: 'repeat', label: t('remScreen.reminderTasks', { count: recurringCount(s) }), path: '/recurring' },
    { id: 'reminders', icon: 'notifications', label: t('remScreen.title'), path: '/reminders' },
  ];
}

/** A long press on either cell says it stays where it is. */
export const CELL_CANNOT_MOVE_KEY = 'remScreen.cannotMove';
