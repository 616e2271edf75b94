// A task's text in the app language when a translation exists, with a switch back to the original.
import { useEffect, useReducer, useState } from 'react';
import { useStore } from '../store/store';
import type { Task } from '../store/types';
import { pickTranslation, type TrView } from './cache';
import { onCacheChange, requestTr, withRunCache } from './queue';

export interface TaskTr {
  view: TrView | null;
  original: boolean;
  toggle: () => void;
}

export function useTaskTr(task: Task | null | undefined, show: boolean, write: boolean): TaskTr {
  const { lang, update } = useStore();
  const [original, setOriginal] = useState(false);
  const [, bump] = useReducer((n: number) => n + 1, 0);
  useEffect(() => onCacheChange(bump), []);
  useEffect(() => {
    if (!task || !show) return;
    requestTr(task, lang, write, {
      save: (next, w) => {
        if (w) update((s) => ({ ...s, tasks: s.tasks.map((x) => (x.id === next.id ? { ...x, tr17: next.tr17, ...(next.lang ? { lang: next.lang } : {}) } : x)) }), { system: true, undo: false });
      },
    });
  }, [task, show, write, lang, update]);
  const view = task && show ? pickTranslation(task, lang) ?? pickTranslation(withRunCache(task, lang), lang) : null;
  return { view: original ? null : view, original: !!view && original, toggle: () => setOriginal((o) => !o) };
}
