// The draft of a text edited in place, with a short history for undo.
export const DRAFT_PAUSE_MS = 800;
export const DRAFT_KEPT = 3;

export interface Draft {
  text: string;
  /** Earlier versions, oldest first. */
  past: string[];
  /** When the last keystroke came (ms). */
  at: number;
}

export const startDraft = (text: string): Draft => ({ text, past: [], at: 0 });

/** A pause in typing makes the text before it a version that undo can return to. */
export function changeDraft(d: Draft, text: string, now: number): Draft {
  if (text === d.text) return d;
  const pause = d.at === 0 || now - d.at >= DRAFT_PAUSE_MS;
  const past = pause ? [...d.past, d.text].slice(-DRAFT_KEPT) : d.past;
  return { text, past, at: now };
}

export function undoDraft(d: Draft): Draft {
  if (!d.past.length) return d;
  return { text: d.past[d.past.length - 1], past: d.past.slice(0, -1), at: 0 };
}

/** The text to store, or null when nothing should be stored. */
export function draftToSave(original: string, edited: string): string | null {
  const e = edited.trim();
  if (!e || e === original.trim()) return null;
  return edited;
}
