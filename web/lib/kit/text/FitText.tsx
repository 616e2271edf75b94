// Names fitted to the width they are given.
import { useState, type ReactNode } from 'react';
import { Text, View } from 'react-native';
import { fitFont } from '../../ui/textSize';
import { fitLine, headSplit, pickShort, shortNames, shrinkWords } from './fit';
import { fontOf, measureText } from './measure';

type Style = Record<string, unknown> | null | undefined | false;

interface LayoutEvent { nativeEvent: { layout: { width: number } } }

/**
 * The width a text may take: the wrapper keeps the whole text's width as its own
 * (an invisible copy), so cutting what is shown never changes what is measured.
 */
function Fitted({ text, style, children, onWidth }: { text: string; style: Style[]; children: ReactNode; onWidth: (w: number) => void }) {
  return (
    <View style={{ flexShrink: 1, minWidth: 0, maxWidth: '100%' }} onLayout={(e: LayoutEvent) => onWidth(e.nativeEvent.layout.width)}>
      <Text aria-hidden numberOfLines={1} style={[...style, { height: 0, opacity: 0, overflow: 'hidden' }]}>{text}</Text>
      {children}
    </View>
  );
}

export interface FitTextProps {
  text: string;
  style?: Style;
  color?: string;
  /** Wrap and shrink the words too wide for the box (callers ask for it on Windows). */
  shrink?: boolean;
}

export function FitText({ text, style, color, shrink = false }: FitTextProps) {
  const [width, setWidth] = useState<number | null>(null);
  const styles: Style[] = [style, color ? { color } : null];
  const font = fontOf(style);
  if (shrink) {
    const parts = width == null ? null : shrinkWords(text, width, font, measureText);
    return (
      <View style={{ flexShrink: 1, minWidth: 0, alignSelf: 'stretch' }} onLayout={(e: LayoutEvent) => setWidth(e.nativeEvent.layout.width)}>
        <Text aria-label={text} style={styles}>
          {parts
            ? parts.map((p, i) => <Text key={i} style={{ fontSize: p.size }}>{(i ? ' ' : '') + p.word}</Text>)
            : text}
        </Text>
      </View>
    );
  }
  const shown = width == null ? text : fitLine(text, width, (s) => measureText(s, font));
  return (
    <Fitted text={text} style={styles} onWidth={setWidth}>
      <Text aria-label={text} numberOfLines={1} style={styles}>{shown}</Text>
    </Fitted>
  );
}

export interface ShortTextProps {
  text: string;
  style?: Style;
  color?: string;
}

/** The longest of the name's short forms that fits. */
export function ShortText({ text, style, color }: ShortTextProps) {
  const [width, setWidth] = useState<number | null>(null);
  const styles: Style[] = [style, color ? { color } : null];
  const font = fontOf(style);
  const shown = width == null ? text : pickShort(shortNames(text), width, (s) => measureText(s, font));
  return (
    <Fitted text={text} style={styles} onWidth={setWidth}>
      <Text aria-label={text} numberOfLines={1} style={styles}>{shown}</Text>
    </Fitted>
  );
}

export interface HeadTextProps {
  text: string;
  head?: string;
  style?: Style;
  /** The big style; its font size is fitted to the text-size limits. */
  big?: Record<string, unknown>;
  /** Style of the line holding both parts. */
  row?: Style;
}

/** A title drawn big when it fits, otherwise only its head big. */
export function HeadText({ text, head, style, big, row }: HeadTextProps) {
  const [width, setWidth] = useState<number | null>(null);
  const bigFont = fontOf([style, big]);
  const bigSize = fitFont(bigFont.fontSize ?? fontOf(style).fontSize ?? 16);
  const bigStyle = [style, big, { fontSize: bigSize }];
  const { big: lead, rest } = headSplit(text, head, width, (s) => measureText(s, { ...bigFont, fontSize: bigSize }));
  return (
    <View style={[{ alignSelf: 'stretch', minWidth: 0 }, row]} onLayout={(e: LayoutEvent) => setWidth(e.nativeEvent.layout.width)}>
      <Text aria-label={text} style={style}>
        <Text style={bigStyle}>{lead}</Text>
        {rest ? <Text>{rest}</Text> : null}
      </Text>
    </View>
  );
}
