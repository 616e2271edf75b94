// The two reminder editors are opened through one-request stores: any screen
// asks, the reminder host draws whichever request is open.
import { useSyncExternalStore } from 'react';
import type { Repetition, RepeatRule } from './repeat';
import type { DueStamp } from './stamps';

export interface RepeatPlan {
  rules: RepeatRule[];
  start?: string;
  max?: number;
}

export interface WhenSaved {
  keys: string[];
  custom: DueStamp[];
  /** Only when the user chose a repetition. */
  repeat?: RepeatPlan;
}

export interface WhenRequest {
  /** The item's first line, shown under the sheet title. */
  title?: string;
  /** Where the picker starts; absent: now. */
  due?: DueStamp;
  keys?: string[];
  custom?: DueStamp[];
  /** Open the key list at once. */
  editKeys?: boolean;
  canRemove?: boolean;
  /** Offer the switch into a repetition unless false. */
  allowRoutine?: boolean;
  onSave: (due: DueStamp, saved: WhenSaved) => void;
  onRemove?: () => void;
}

export interface RepeatRequest {
  title?: string;
  current?: Repetition;
  /** A recurring list's anchor. */
  list?: boolean;
  onSave: (plan: RepeatPlan) => void;
  /** Turn the repeating task back into a one-time reminder. */
  onUnroutine?: () => void;
}

function requestStore<T>() {
  let current: T | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;
  const listeners = new Set<() => void>();
  const set = (v: T | null) => {
    current = v;
    for (const fn of [...listeners]) fn();
  };
  const subscribe = (fn: () => void) => {
    listeners.add(fn);
    return () => void listeners.delete(fn);
  };
  const get = () => current;
  return {
    open(req: T, delayMs = 0) {
      if (timer) clearTimeout(timer);
      timer = null;
      if (delayMs > 0) {
        timer = setTimeout(() => {
          timer = null;
          set(req);
        }, delayMs);
      } else set(req);
    },
    close() {
      if (timer) clearTimeout(timer);
      timer = null;
      if (current !== null) set(null);
    },
    get,
    subscribe,
    use: () => useSyncExternalStore(subscribe, get, get),
  };
}

const whenStore = requestStore<WhenRequest>();
const repeatStore = requestStore<RepeatRequest>();

export const openWhen = (req: WhenRequest, delayMs = 0) => whenStore.open(req, delayMs);
export const closeWhen = () => whenStore.close();
export const currentWhen = () => whenStore.get();
export const useWhenRequest = () => whenStore.use();

export const openRepeat = (req: RepeatRequest, delayMs = 0) => repeatStore.open(req, delayMs);
export const closeRepeat = () => repeatStore.close();
export const currentRepeat = () => repeatStore.get();
export const useRepeatRequest = () => repeatStore.use();
