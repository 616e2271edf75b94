// The hardware keyboard on the calculator: ignored with Ctrl, Meta or Alt held and while typing in a field.
import { useEffect } from 'react';
import { calcKeyOf, type CalcKey } from '../index';

function typingInField(target: EventTarget | null): boolean {
  const el = target as HTMLElement | null;
  if (!el || !el.tagName) return false;
  const tag = el.tagName.toLowerCase();
  return tag === 'input' || tag === 'textarea' || tag === 'select' || el.isContentEditable;
}

export function useCalculatorKeys(onKey: (k: CalcKey) => void, scientific: boolean): void {
  useEffect(() => {
    const handler = (e: KeyboardEvent) => {
      if (e.defaultPrevented || typingInField(e.target)) return;
      const k = calcKeyOf(e.key, { ctrl: e.ctrlKey, meta: e.metaKey, alt: e.altKey }, scientific);
      if (!k) return;
      e.preventDefault();
      onKey(k);
    };
    window.addEventListener('keydown', handler);
    return () => window.removeEventListener('keydown', handler);
  }, [onKey, scientific]);
}
