// Leaving an editor with unsaved changes asks whether to leave or to save.
import { createContext, useCallback, useContext, useEffect, useRef } from 'react';
import { useT } from '../i18n';
import { showAlert } from '../alerts/queue';

type Translate = (key: string) => string;

let unsaved = 0;
/** True while any editor on the page holds unsaved changes. */
export const anyUnsaved = (): boolean => unsaved > 0;

/** Counts the calling editor as unsaved while dirty. */
export function useDirtyFlag(dirty: boolean): void {
  useEffect(() => {
    if (!dirty) return undefined;
    unsaved++;
    return () => { unsaved--; };
  }, [dirty]);
}

let asking = false;
/** True while the leave question is up (one at a time). */
export const leaveQuestionOpen = (): boolean => asking;

/**
 * The leave question. Enter picks the last button (save); Escape, the cross
 * and the backdrop leave it unanswered, so the editor stays open.
 */
export function askLeaveUnsaved(translate: Translate, close: () => void, save: () => void, cancel?: () => void): void {
  if (asking) return;
  asking = true;
  const done = (fn?: () => void) => () => { asking = false; fn?.(); };
  showAlert(
    translate('x168b.leaveTitle'),
    null,
    [
      { text: translate('x168b.leave'), onPress: done(close) },
      { text: translate('settings.save'), onPress: done(save) },
    ],
    { cancelable: true, x: true, onClosed: done(cancel) },
  );
}

/** A close that goes at once when clean and asks otherwise; counts the editor while dirty. */
export function useLeaveGuard(dirty: boolean, close: () => void, save: () => void): () => void {
  const t = useT();
  useDirtyFlag(dirty);
  const latest = useRef({ dirty, close, save });
  latest.current = { dirty, close, save };
  return useCallback(() => {
    const l = latest.current;
    if (!l.dirty) l.close();
    else askLeaveUnsaved(t, () => latest.current.close(), () => latest.current.save());
  }, [t]);
}

export interface SheetEditor { dirty: boolean; save: () => void }

/** An options sheet's register of the editors it holds. */
export class SheetEditors {
  private items = new Map<number, SheetEditor>();
  private next = 1;
  set(id: number, e: SheetEditor | null): void { if (e) this.items.set(id, e); else this.items.delete(id); }
  id(): number { return this.next++; }
  dirty(): SheetEditor[] { return [...this.items.values()].filter((e) => e.dirty); }
}

export const SheetGuardContext = createContext<SheetEditors | null>(null);

/** Registers an editor with the enclosing options sheet, which asks before it closes. */
export function useSheetGuard(dirty: boolean, save: () => void): void {
  const reg = useContext(SheetGuardContext);
  const id = useRef(0);
  if (reg && !id.current) id.current = reg.id();
  const saveRef = useRef(save);
  saveRef.current = save;
  useEffect(() => {
    if (!reg) return undefined;
    reg.set(id.current, { dirty, save: () => saveRef.current() });
    return () => reg.set(id.current, null);
  }, [reg, dirty]);
}

/** Resets the page-wide counters (tests). */
export function resetUnsaved(): void { unsaved = 0; asking = false; }
