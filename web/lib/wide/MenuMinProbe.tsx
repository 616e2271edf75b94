// Measures how wide the side menu must be so the first word of a name fits.
import { useEffect, useId, useRef } from 'react';
import { Text, View } from 'react-native';
import { useInMenu } from './menu';
import { getWideState, setProbeNeed } from './state';

type Box = { offsetWidth?: number; getBoundingClientRect?: () => { width: number } };

function widthOf(node: unknown): number {
  const n = node as Box | null;
  if (!n) return 0;
  if (typeof n.getBoundingClientRect === 'function') return n.getBoundingClientRect().width;
  return n.offsetWidth ?? 0;
}

/** Need = shown menu width - line width + word width + extra + 8. */
export function probeNeed(shownMenu: number, lineWidth: number, wordWidth: number, extra = 0): number {
  return Math.ceil(shownMenu - lineWidth + wordWidth + extra + 8);
}

export function MenuMinProbe({ text, style, extra = 0 }: { text: string; style?: unknown; extra?: number }) {
  const inMenu = useInMenu();
  const id = useId();
  const line = useRef<unknown>(null);
  const word = useRef<unknown>(null);
  const active = inMenu && !!text && text.trim() !== '';
  const words = active ? text.trim().split(/\s+/) : [];
  const shownWord = words.length > 1 ? words[0] + '…' : words[0] ?? '';

  const measure = () => {
    if (!active) return;
    const lineW = widthOf(line.current);
    // A line not laid out yet would ask for the whole menu width and more, every time.
    if (lineW <= 0) return;
    setProbeNeed(id, probeNeed(getWideState().shownMenu, lineW, widthOf(word.current), extra));
  };
  useEffect(() => {
    measure();
    return () => setProbeNeed(id, null);
  });

  if (!active) return null;
  return (
    <View ref={line} onLayout={measure} style={{ position: 'absolute', left: 0, right: 0, height: 0, overflow: 'hidden', opacity: 0 }} pointerEvents="none" aria-hidden>
      <Text ref={word} numberOfLines={1} style={[style as Record<string, unknown>, { position: 'absolute', whiteSpace: 'nowrap' }]}>
        {shownWord}
      </Text>
    </View>
  );
}
