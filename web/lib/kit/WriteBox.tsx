// The multi-line write box, the page-wide writing state and the small helpers around typing.
import { useCallback, useEffect, useRef, useState, useSyncExternalStore, type ReactNode } from 'react';
import { TextInput, View, Text } from 'react-native';
import { useKeepAboveKeyboard } from '../history/useKeepAboveKeyboard';
import { INK, pageBackground, WRITE_BOX_HEIGHT, WRITE_BOX_MAX } from '../theme/palette';
import { useStoreMaybe } from './storeMaybe';
import { CARET, WB_GAP } from './TextEntry';

export const WRITE_TEXT = { fontSize: 14.3 };
export const WRITING_END_MS = 200;

// ---- writing state: whether a write box has focus, the header peek, and the header parts that fold

export interface WriteFold { writing: boolean; peek: boolean; heads: number }
let fold: WriteFold = { writing: false, peek: false, heads: 0 };
let endTimer: ReturnType<typeof setTimeout> | null = null;
const foldSubs = new Set<() => void>();
const setFold = (next: Partial<WriteFold>) => { fold = { ...fold, ...next }; for (const fn of [...foldSubs]) fn(); };

export function setWriting(flag: boolean): void {
  if (endTimer) { clearTimeout(endTimer); endTimer = null; }
  if (flag) { setFold({ writing: true, peek: false }); return; }
  endTimer = setTimeout(() => { endTimer = null; setFold({ writing: false, peek: false }); }, WRITING_END_MS);
}
export function togglePeek(): void { setFold({ peek: !fold.peek }); }
/** Counts a header part that folds while writing; returns its remover. */
export function registerFoldHead(): () => void {
  setFold({ heads: fold.heads + 1 });
  let gone = false;
  return () => { if (!gone) { gone = true; setFold({ heads: fold.heads - 1 }); } };
}
export const writeFold = (): WriteFold => fold;
export function useWriteFold(): WriteFold {
  return useSyncExternalStore((fn) => { foldSubs.add(fn); return () => { foldSubs.delete(fn); }; }, writeFold, writeFold);
}
export function resetWriteFold(): void {
  if (endTimer) clearTimeout(endTimer);
  endTimer = null;
  fold = { writing: false, peek: false, heads: 0 };
}

// ---- Shift+Enter

type KeyEvent = { nativeEvent?: { key?: string; shiftKey?: boolean }; key?: string; shiftKey?: boolean; preventDefault?: () => void };

/** Shift+Enter runs fn and is kept from the input. */
export function useShiftEnter(fn?: () => void) {
  const focused = useRef(false);
  const latest = useRef(fn);
  latest.current = fn;
  const keyPress = useCallback((e: KeyEvent) => {
    const key = e.nativeEvent?.key ?? e.key;
    const shift = e.nativeEvent?.shiftKey ?? e.shiftKey;
    if (key === 'Enter' && shift && latest.current) { e.preventDefault?.(); latest.current(); }
  }, []);
  return { keyPress, focus: () => { focused.current = true; }, blur: () => { focused.current = false; }, focused };
}

// ---- the write box

export interface WriteBoxProps {
  style?: Record<string, unknown>;
  value: string;
  onFocus?: () => void;
  onBlur?: () => void;
  autoFocus?: boolean;
  keepArea?: { current: unknown } | null;
  onShiftEnter?: () => void;
  [prop: string]: unknown;
}

export function WriteBox({ style, value, onFocus, onBlur, autoFocus, keepArea, onShiftEnter, ...rest }: WriteBoxProps) {
  const [h, setH] = useState<number | null>(null);
  const [gen, setGen] = useState(0);
  const inputRef = useRef<{ focus?: () => void } | null>(null);
  const own = useRef<unknown>(null);
  const keep = useKeepAboveKeyboard(keepArea ?? own, setH);
  const shift = useShiftEnter(onShiftEnter);
  const had = useRef(value);
  const refocus = useRef(false);
  // After a send empties the box the input is made anew, keeping the caret in it.
  useEffect(() => {
    if (had.current && !value) { refocus.current = shift.focused.current; setGen((g) => g + 1); }
    had.current = value;
  }, [value, shift.focused]);
  useEffect(() => {
    if (gen && refocus.current) { refocus.current = false; inputRef.current?.focus?.(); }
  }, [gen]);
  useEffect(() => () => { if (shift.focused.current) setWriting(false); }, [shift.focused]);
  const max = h === null ? WRITE_BOX_MAX : Math.min(WRITE_BOX_MAX, h);
  const min = h === null ? WRITE_BOX_HEIGHT : Math.min(WRITE_BOX_HEIGHT, h);
  return (
    <View ref={keepArea ? undefined : (own as never)}>
      <TextInput key={gen} ref={inputRef as never} multiline value={value} autoFocus={autoFocus || (gen > 0 && refocus.current)} {...CARET}
        onKeyPress={shift.keyPress}
        onFocus={() => { shift.focus(); setWriting(true); keep.onFocus(); onFocus?.(); }}
        onBlur={() => { shift.blur(); setH(null); setWriting(false); keep.onBlur(); onBlur?.(); }}
        onContentSizeChange={keep.onGrow}
        style={[{ ...WRITE_TEXT, color: INK.primary, textAlignVertical: 'top', minHeight: min, maxHeight: max, padding: 12 }, style ?? null]}
        {...rest} />
    </View>
  );
}

/** A single-line input with the caret props that keeps itself in view while focused. */
export function KeepAboveInput({ style, onFocus, onBlur, ...rest }: { style?: Record<string, unknown>; onFocus?: () => void; onBlur?: () => void; [k: string]: unknown }) {
  const ref = useRef<unknown>(null);
  const keep = useKeepAboveKeyboard(ref);
  return (
    <TextInput ref={ref as never} {...CARET} {...rest} style={style}
      onFocus={() => { keep.onFocus(); onFocus?.(); }} onBlur={() => { keep.onBlur(); onBlur?.(); }} onContentSizeChange={keep.onGrow} />
  );
}

/** There is no on-screen keyboard here; the view only takes the place the phone form gives it. */
export function KeyboardDismissView({ style, children }: { style?: Record<string, unknown>; children?: ReactNode }) {
  return <View style={style}>{children}</View>;
}

// ---- tap outside

function insideModal(el: Element | null): boolean {
  for (let e = el; e; e = e.parentElement) {
    if (e.getAttribute?.('aria-modal') === 'true' || e.getAttribute?.('role') === 'dialog') return true;
  }
  return false;
}

/** While active, a press outside the element (and outside any dialog) runs onOutside. */
export function useTapOutside(active: boolean, ref: { current: unknown }, onOutside: () => void): void {
  const latest = useRef(onOutside);
  latest.current = onOutside;
  useEffect(() => {
    if (!active || typeof document === 'undefined') return undefined;
    const on = (e: Event) => {
      const target = e.target as Element | null;
      const el = ref.current as Element | null;
      if (el && target && el.contains?.(target)) return;
      if (insideModal(target)) return;
      latest.current();
    };
    document.addEventListener('pointerdown', on, true);
    return () => document.removeEventListener('pointerdown', on, true);
  }, [active, ref]);
}

/** Told by the root on every tap; the web view needs no watchers of its own. */
export function notifyAppTap(): void {}

// ---- write bar area and the title mark

export function usePageBgSolid(): string {
  const s = useStoreMaybe();
  return pageBackground(s?.fullState.settings?.pageBg)[0];
}

export function WriteBarArea({ style, onLayout, children }: { style?: Record<string, unknown>; onLayout?: (e: unknown) => void; children?: ReactNode }) {
  const bg = usePageBgSolid();
  return <View onLayout={onLayout} style={[{ backgroundColor: bg, paddingBottom: WB_GAP, zIndex: 2 }, style ?? null]}>{children}</View>;
}

/** A drawn "T" with a bar under it. */
export function TitleIcon({ size = 21, color = INK.primary }: { size?: number; color?: string }) {
  return (
    <View aria-hidden style={{ width: size, height: size, alignItems: 'center', justifyContent: 'center' }}>
      <Text style={{ fontSize: size * 0.72, lineHeight: size * 0.8, fontWeight: '800', color }}>T</Text>
      <View style={{ width: size * 0.7, height: Math.max(2, size / 10), backgroundColor: color, borderRadius: 1 }} />
    </View>
  );
}
