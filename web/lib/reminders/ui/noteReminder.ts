// Reminders of card notes: the reminder editor sets them through the note's temporary task,
// and the note keeps the reminder fields (never a repetition).
import { viaDoc } from '../../organizer/journal';
import { byId } from '../../organizer/common';
import { setDue } from '../../organizer/tasks';
import type { AppState } from '../../store/types';
import type { DueStamp } from '../stamps';
import { openWhen, type WhenSaved } from '../editorRequests';

type Update = (fn: (s: AppState) => AppState) => unknown;

/** Sets or removes a card note's reminder. */
export function setNoteDue(s: AppState, noteId: string, due: DueStamp | null, saved?: Pick<WhenSaved, 'keys' | 'custom'>): AppState {
  return viaDoc(s, noteId, (x) => setDue(x, noteId, due, due && saved ? { keys: saved.keys, custom: saved.custom } : undefined));
}

/** The reminder editor for a card note that exists. */
export function openNoteReminder(state: AppState, update: Update, noteId: string): void {
  const note = byId(state.journal, noteId);
  if (!note) return;
  openWhen({
    title: String(note.text ?? '').split('\n')[0],
    due: note.due as DueStamp | undefined,
    keys: note.alertKeys as string[] | undefined,
    custom: note.alertCustom as DueStamp[] | undefined,
    canRemove: !!note.due,
    allowRoutine: false,
    onSave: (due, saved) => update((s) => setNoteDue(s, noteId, due, saved)),
    onRemove: () => update((s) => setNoteDue(s, noteId, null)),
  });
}

/** The reminder editor for a note still being written: the chosen moment is handed back. */
export function pickNoteDue(title: string, onPick: (due: DueStamp, saved: WhenSaved) => void): void {
  openWhen({ title, allowRoutine: false, onSave: onPick });
}
