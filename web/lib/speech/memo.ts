// What the voice memo does with a recording's text: one task in the inbox, at most once per recording.
import { INBOX_ID, MAX_WORDS } from '../store/initial';
import type { AppState } from '../store/types';
import { countWords, createTask } from '../organizer/tasks';

export type MemoState = 'rec' | 'paused' | 'done';

export interface MemoRun {
  state: MemoState;
  text: string;
  saved: boolean;
}

export const freshRun = (): MemoRun => ({ state: 'rec', text: '', saved: false });

/** Heard text beyond the task word limit is not taken over. */
export function acceptHeard(run: MemoRun, heard: string): MemoRun {
  if (run.state === 'done' || countWords(heard) > MAX_WORDS) return run;
  return { ...run, text: heard };
}

/** The text to save when a recording ends, or null when there is nothing (more) to save. */
export function textToSave(run: MemoRun): string | null {
  if (run.saved || run.state === 'done') return null;
  const t = run.text.trim();
  return t ? t : null;
}

export function saveMemo(state: AppState, text: string): AppState {
  if (!state.categories.some((l) => l.id === INBOX_ID)) return state;
  return createTask(state, INBOX_ID, text, null, null, '').state;
}
