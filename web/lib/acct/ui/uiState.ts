// The bookkeeping interface store: the prompts waiting to be shown and the
// open review or duplicate sheet. The prompt host reads both.
import { useSyncExternalStore } from 'react';

export type AcctPrompt =
  | { kind: 'daily'; n: number; coreIds: string[]; today: number }
  | { kind: 'dup'; fileId: string; existing?: string };

export type ReviewSheet = { kind: 'review'; fileId: string; from?: string } | { kind: 'dup'; fileId: string; showExisting?: boolean };

export const promptKey = (p: AcctPrompt) => (p.kind === 'daily' ? 'daily' : 'dup:' + p.fileId);

let prompts: AcctPrompt[] = [];
let open: ReviewSheet | null = null;
const listeners = new Set<() => void>();
const emit = () => {
  for (const l of [...listeners]) l();
};

export function subscribeAcctUi(l: () => void): () => void {
  listeners.add(l);
  return () => listeners.delete(l);
}
export const acctPrompts = () => prompts;
export const openSheetOf = () => open;

/** Adds a prompt; one per key, the later one replacing the earlier. */
export function addPrompt(p: AcctPrompt): void {
  const k = promptKey(p);
  prompts = [...prompts.filter((x) => promptKey(x) !== k), p];
  emit();
}
export function clearPrompts(): void {
  if (!prompts.length) return;
  prompts = [];
  emit();
}
export function dropPrompt(key: string): void {
  const next = prompts.filter((x) => promptKey(x) !== key);
  if (next.length === prompts.length) return;
  prompts = next;
  emit();
}

export function openReview(fileId: string, from?: string): void {
  open = { kind: 'review', fileId, from };
  emit();
}
export function openDup(fileId: string, showExisting?: boolean): void {
  open = { kind: 'dup', fileId, showExisting };
  emit();
}
export function closeReviewSheet(): void {
  if (!open) return;
  open = null;
  emit();
}

export const useAcctPrompts = () => useSyncExternalStore(subscribeAcctUi, acctPrompts, acctPrompts);
export const useOpenReview = () => useSyncExternalStore(subscribeAcctUi, openSheetOf, openSheetOf);

/** Back to nothing open and nothing waiting (sign-out, tests). */
export function resetAcctUi(): void {
  prompts = [];
  open = null;
  emit();
}
