// The calculator: display, basic pad and (optionally) the scientific pad,
// driven by presses and by the hardware keyboard.
import { useCallback, useEffect, useReducer, useRef, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useStore } from '../../store/store';
import { CALC_INITIAL, calcReducer, displayValue, expression, rawValue, showsC, type CalcKey } from '../index';
import { useWindowSize } from '../../kit/popupGeometry';
import { copyText } from './copyText';
import { useCalculatorKeys } from './useCalculatorKeys';
import { BASIC_ROWS, MIN_H, MIN_W, PAD_MAX, SCIENTIFIC_ROWS, resultFontSize, type PadKey } from './keys';

const COPIED_MS = 1400;
const GAP = 8;

const COLORS = {
  card: '#F4F6FA',
  key: '#FFFFFF',
  keyText: '#1C2233',
  op: '#E3EBFA',
  opText: '#2457C5',
  eq: '#2457C5',
  eqText: '#FFFFFF',
  fn: '#EEF0F4',
  clear: '#FCE4E4',
  clearText: '#B42318',
  sub: '#6B7280',
};

function Key({ k, label, glyph, onPress, size, active }: { k: PadKey; label: string; glyph: string; onPress: (key: CalcKey) => void; size: number; active?: boolean }) {
  const bg = k.kind === 'eq' ? COLORS.eq : k.kind === 'op' ? COLORS.op : k.kind === 'clear' ? COLORS.clear : k.kind === 'fn' ? COLORS.fn : COLORS.key;
  const fg = k.kind === 'eq' ? COLORS.eqText : k.kind === 'op' ? COLORS.opText : k.kind === 'clear' ? COLORS.clearText : COLORS.keyText;
  return (
    <Pressable
      onPress={() => onPress(k.key)}
      accessibilityRole="button"
      aria-label={label}
      title={label}
      aria-pressed={active}
      style={({ hovered, pressed }: { hovered?: boolean; pressed: boolean }) => ({
        flex: 1,
        height: size,
        borderRadius: 14,
        backgroundColor: bg,
        alignItems: 'center',
        justifyContent: 'center',
        opacity: pressed ? 0.7 : hovered ? 0.88 : 1,
        borderWidth: active ? 2 : 0,
        borderColor: COLORS.opText,
      })}
    >
      <Text style={{ fontSize: Math.max(14, Math.min(26, size * 0.4)), fontWeight: '600', color: fg }}>{glyph}</Text>
    </Pressable>
  );
}

function Pad({ rows, width, keyH, press, t, cleared }: { rows: PadKey[][]; width: number; keyH: number; press: (k: CalcKey) => void; t: (k: string) => string; cleared: boolean }) {
  return (
    <View style={{ width, gap: GAP }}>
      {rows.map((row, i) => (
        <View key={i} style={{ flexDirection: 'row', gap: GAP }}>
          {row.map((k) => {
            const isClear = k.kind === 'clear';
            const glyph = isClear ? (cleared ? 'AC' : 'C') : k.glyph;
            const label = isClear ? t(cleared ? 'x128calc.keys.allClear' : 'x128calc.keys.clear') : k.label ? t(k.label) : k.glyph;
            return <Key key={k.key} k={isClear ? { ...k, key: cleared ? 'AC' : 'C' } : k} label={label} glyph={glyph} onPress={press} size={keyH} />;
          })}
        </View>
      ))}
    </View>
  );
}

export function CalculatorPanel({ scientific = false }: { scientific?: boolean }) {
  const { t } = useStore();
  const [state, dispatch] = useReducer(calcReducer, CALC_INITIAL);
  const [measured, setBox] = useState<{ w: number; h: number; top: number } | null>(null);
  const outer = useRef<{ getBoundingClientRect?: () => DOMRect } | null>(null);
  const win = useWindowSize();
  // A screen whose parents give it no height measures 0 high: the window's height below the title bar stands in.
  const box = measured && { w: measured.w, h: measured.h >= MIN_H ? measured.h : Math.max(measured.h, win.height - measured.top - 8) };
  const [copied, setCopied] = useState(false);
  const copiedTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const press = useCallback((k: CalcKey) => dispatch(k), []);

  useCalculatorKeys(press, scientific);
  useEffect(() => () => void (copiedTimer.current && clearTimeout(copiedTimer.current)), []);

  const copy = () => {
    const raw = rawValue(state);
    if (!raw) return;
    void copyText(raw).then((ok) => {
      if (!ok) return;
      setCopied(true);
      if (copiedTimer.current) clearTimeout(copiedTimer.current);
      copiedTimer.current = setTimeout(() => setCopied(false), COPIED_MS);
    });
  };

  const onLayout = (e: { nativeEvent: { layout: { width: number; height: number } } }) => {
    const { width, height } = e.nativeEvent.layout;
    const top = outer.current?.getBoundingClientRect?.().top ?? 0;
    setBox((b) => (b && b.w === width && b.h === height && b.top === top ? b : { w: width, h: height, top }));
  };

  const pads = scientific ? 2 : 1;
  const padW = box ? Math.min(PAD_MAX, (box.w - 32 - (pads - 1) * 16) / pads) : 0;
  const cardH = box ? Math.min(box.h - 16, 1.25 * padW + 152) : 0;
  const value = state.error ? t('x128calc.error') : displayValue(state);
  const fontSize = resultFontSize(padW, value);
  // Unit line, expression line, result and the copy note, one above the other.
  const displayH = Math.ceil(fontSize * 1.2) + 26 + 18 + (scientific ? 18 : 0);
  // Card padding 2 x 16 and the 12 between display and pads.
  const keyH = Math.max(28, Math.floor((cardH - displayH - 44 - 4 * GAP) / 5));
  const expr = expression(state);
  const tooSmall = !box || box.w < MIN_W || box.h < MIN_H;

  return (
    <View ref={outer as never} style={{ flex: 1, alignItems: 'center', justifyContent: 'flex-start', paddingTop: 8 }} onLayout={onLayout}>
      {!tooSmall && (
        // Digits, pads and results read left to right in every language.
        <View style={{ backgroundColor: COLORS.card, borderRadius: 20, padding: 16, gap: 12, maxWidth: '100%', direction: 'ltr' } as never}>
          <View style={{ height: displayH, justifyContent: 'flex-end', alignItems: 'flex-end', paddingHorizontal: 8 }}>
            {scientific && (
              <Text style={{ alignSelf: 'flex-start', fontSize: 13, lineHeight: 18, color: COLORS.sub }}>{t(state.deg ? 'x128calc.degrees' : 'x128calc.radians')}</Text>
            )}
            <Text numberOfLines={1} style={{ fontSize: 18, lineHeight: 26, color: COLORS.sub, maxWidth: padW * pads, direction: 'ltr', textAlign: 'right' }}>
              {expr || ' '}
            </Text>
            <Pressable
              onPress={copy}
              accessibilityRole="button"
              aria-label={t('x128calc.result')}
              title={t('x128calc.result')}
              style={{ maxWidth: padW * pads + (pads - 1) * 16 }}
            >
              <Text
                numberOfLines={1}
                testID="calc-result"
                style={{ fontSize, lineHeight: Math.ceil(fontSize * 1.2), fontWeight: '300', color: state.error ? COLORS.clearText : COLORS.keyText, direction: 'ltr' }}
              >
                {value}
              </Text>
            </Pressable>
            <Text role="status" aria-live="polite" style={{ fontSize: 13, lineHeight: 18, color: COLORS.opText, height: 18 }}>
              {copied ? t('x128calc.copied') : ''}
            </Text>
          </View>
          <View style={{ flexDirection: 'row', gap: 16 }}>
            {scientific && (
              <View style={{ gap: GAP }}>
                <Pad rows={SCIENTIFIC_ROWS} width={padW} keyH={keyH} press={press} t={t} cleared={!showsC(state)} />
                <View style={{ flexDirection: 'row', gap: GAP }}>
                  {(['deg', 'rad'] as const).map((u) => {
                    const on = (u === 'deg') === state.deg;
                    const label = t(u === 'deg' ? 'x128calc.degrees' : 'x128calc.radians');
                    return (
                      <Key key={u} k={{ key: 'deg', glyph: label, kind: 'fn' }} label={label} glyph={label} size={keyH} active={on} onPress={() => !on && dispatch('deg')} />
                    );
                  })}
                </View>
              </View>
            )}
            <Pad rows={BASIC_ROWS} width={padW} keyH={keyH} press={press} t={t} cleared={!showsC(state)} />
          </View>
        </View>
      )}
    </View>
  );
}
