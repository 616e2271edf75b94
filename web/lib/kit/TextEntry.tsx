// The framed text box, the save button and the measures every text entry shares.
import type { ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useT } from '../i18n';
import { INK } from '../theme/palette';
import { minFont } from '../ui/textSize';
import { useKitShade } from './appShade';
import { hoverTip } from './hoverTip';
import { useKitDir } from './kitDir';
import { SheetIcon } from './SheetIcon';

type Style = Record<string, unknown>;

/** Caret and selection in the primary ink, caret shown. */
export const CARET = { selectionColor: INK.primary, cursorColor: INK.primary, caretHidden: false } as const;
export const CARET_STYLE_ID = 'tl-caret';

/** Forces the caret colour of every input and text area (added once at start). */
export function installCaretStyle(doc: Document | undefined = typeof document !== 'undefined' ? document : undefined): void {
  if (!doc || doc.getElementById(CARET_STYLE_ID)) return;
  const el = doc.createElement('style');
  el.id = CARET_STYLE_ID;
  el.textContent = `input, textarea { caret-color: ${INK.primary}; }`;
  doc.head.appendChild(el);
}

export const FRAME_INPUT: Style = { borderWidth: 0, borderRadius: 0, backgroundColor: 'transparent', outlineStyle: 'none', outlineWidth: 0 };

export const WB_BTN = 38;
export const WB_RADIUS = 11;
export const WB_ICON = 21;
export const WB_GAP = 12;
export const wbBtn: Style = { width: WB_BTN, height: WB_BTN, borderRadius: WB_RADIUS, alignItems: 'center', justifyContent: 'center', flexShrink: 0 };
export const wbTitleInput: Style = {
  height: 38, backgroundColor: INK.card, borderWidth: 1, borderColor: INK.border, borderRadius: WB_RADIUS,
  paddingHorizontal: 12, fontSize: minFont(15), fontWeight: '600',
};

export function WriteFrame({ children, buttons, style, rowStyle }: { children?: ReactNode; buttons?: ReactNode; style?: Style; rowStyle?: Style }) {
  const dir = useKitDir();
  return (
    <View style={[{ backgroundColor: INK.card, borderWidth: 1, borderColor: INK.border, borderRadius: 14, overflow: 'hidden' }, style ?? null]}>
      <View style={{ alignSelf: 'stretch' }}>{children}</View>
      {buttons ? (
        <View style={[{ flexDirection: dir.row, alignItems: 'center', gap: 8, margin: 8, marginTop: 2, minHeight: 38 }, rowStyle ?? null]}>{buttons}</View>
      ) : null}
    </View>
  );
}

export function SaveButton({ onPress, disabled, style }: { onPress: () => void; disabled?: boolean; style?: Style }) {
  const t = useT();
  const shade = useKitShade();
  const dir = useKitDir();
  const label = t('settings.save');
  return (
    <Pressable accessibilityRole="button" aria-label={label} accessibilityLabel={label} disabled={!!disabled}
      accessibilityState={{ disabled: !!disabled }} onPress={disabled ? undefined : onPress} {...hoverTip(label)}
      style={({ pressed }: { pressed: boolean }) => [{
        minHeight: 44, borderRadius: 12, borderWidth: 1.5, borderColor: shade.ink, backgroundColor: shade.main, marginTop: 10,
        paddingHorizontal: 16, flexDirection: dir.row, alignItems: 'center', justifyContent: 'center', gap: 8,
        opacity: disabled ? 0.4 : pressed ? 0.8 : 1,
      }, style ?? null]}>
      <SheetIcon name="save-outline" size={20} color={shade.text} />
      <Text style={{ fontSize: 16, fontWeight: '800', color: shade.text }}>{label}</Text>
    </Pressable>
  );
}
