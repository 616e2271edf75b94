// Writing direction. The page's own direction (the document's dir) follows the
// interface language, so the browser lays rows and text out right to left for
// Hebrew and Arabic; `flip` tells components when the two still differ.
import { useMemo, useSyncExternalStore } from 'react';
import { useStore } from '../store/store';

const listeners = new Set<() => void>();

function docRtl(): boolean {
  return typeof document !== 'undefined' && document.documentElement.getAttribute('dir') === 'rtl';
}

function subscribe(fn: () => void): () => void {
  listeners.add(fn);
  return () => {
    listeners.delete(fn);
  };
}

/** Whether the platform lays the page out right to left. */
export function platformRtl(): boolean {
  return docRtl();
}

/** Sets the document's direction and language; called by the root layout. */
export function applyPageDirection(rtl: boolean, lang?: string): void {
  if (typeof document === 'undefined') return;
  const el = document.documentElement;
  const before = docRtl();
  el.setAttribute('dir', rtl ? 'rtl' : 'ltr');
  if (lang) el.setAttribute('lang', lang);
  if (before !== rtl) for (const fn of [...listeners]) fn();
}

export interface Dir {
  rtl: boolean;
  flip: boolean;
  row: 'row' | 'row-reverse';
  text: { textAlign: 'right' | 'auto'; writingDirection: 'rtl' | 'ltr' };
  input: { textAlign: 'right' | 'left'; writingDirection: 'rtl' | 'ltr' };
  para: { textAlign: 'justify'; writingDirection: 'rtl' | 'ltr' };
}

export function dirFor(rtl: boolean, platform: boolean): Dir {
  const flip = rtl !== platform;
  const wd = rtl ? 'rtl' : 'ltr';
  return {
    rtl,
    flip,
    row: flip ? 'row-reverse' : 'row',
    text: { textAlign: flip ? 'right' : 'auto', writingDirection: wd },
    input: { textAlign: rtl ? 'right' : 'left', writingDirection: wd },
    para: { textAlign: 'justify', writingDirection: wd },
  };
}

export function useDir(): Dir {
  const { rtl } = useStore();
  const platform = useSyncExternalStore(subscribe, docRtl, docRtl);
  return useMemo(() => dirFor(rtl, platform), [rtl, platform]);
}
