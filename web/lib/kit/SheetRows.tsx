// The rows options sheets are built from.
import { useState, type ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useT } from '../i18n';
import { INK } from '../theme/palette';
import { roundHalf } from '../ui/textSize';
import { useWide } from '../wide';
import { useKitShade } from './appShade';
import { hoverTip } from './hoverTip';
import { useKitDir } from './kitDir';
import { SheetIcon } from './SheetIcon';
import { useSheetStarColor } from './storeMaybe';

export const POP_TEXT_PHONE = 1.2;
type TextStyle = { fontSize?: number; lineHeight?: number; [k: string]: unknown };

/** Sheet texts are 1.2 times larger on narrow windows; unchanged in the wide layout. */
export function usePopText(): <T extends TextStyle>(style: T) => T {
  const wide = useWide();
  return (style) => {
    if (wide) return style;
    const out: TextStyle = { ...style };
    if (typeof out.fontSize === 'number') out.fontSize = roundHalf(out.fontSize * POP_TEXT_PHONE);
    if (typeof out.lineHeight === 'number') out.lineHeight = roundHalf(out.lineHeight * POP_TEXT_PHONE);
    return out as typeof style;
  };
}

export function SectionLabel({ children }: { children?: ReactNode }) {
  const pt = usePopText();
  return <Text accessibilityRole="header" style={pt({ fontSize: 14, fontWeight: '700', marginTop: 10, color: INK.primary })}>{children}</Text>;
}

export interface OptionRowProps {
  icon?: string; label: string; onPress?: () => void; danger?: boolean; disabled?: boolean;
  selected?: boolean; iconNode?: ReactNode; tip?: string; trail?: ReactNode; expanded?: boolean;
}

export function OptionRow({ icon, label, onPress, danger, disabled, selected, iconNode, tip, trail, expanded }: OptionRowProps) {
  const pt = usePopText();
  const dir = useKitDir();
  const shade = useKitShade();
  const star = useSheetStarColor();
  const ink = danger ? INK.danger : INK.primary;
  const name = tip ? label + '. ' + tip : label;
  return (
    <Pressable
      accessibilityRole="button" aria-label={name} accessibilityLabel={name}
      accessibilityState={{ disabled: !!disabled, selected: !!selected, expanded }}
      disabled={!!disabled && !tip} aria-selected={selected ? true : undefined} aria-expanded={expanded}
      onPress={disabled ? undefined : onPress}
      {...hoverTip(tip ?? label)}
      style={({ pressed }: { pressed: boolean }) => ({
        flexDirection: dir.row, alignItems: 'center', gap: 14, paddingVertical: 13, paddingHorizontal: selected ? 10 : 0,
        opacity: disabled ? 0.35 : pressed ? 0.6 : 1,
        ...(selected ? { borderRadius: 10, borderWidth: 1.5, borderColor: star, backgroundColor: shade.soft } : {}),
      })}
    >
      {iconNode ?? (icon ? <SheetIcon name={icon} size={22} color={selected ? star : ink} /> : null)}
      <Text style={pt({ flex: 1, fontSize: 17, color: ink, fontWeight: selected ? '700' : '400', ...dir.text })}>{label}</Text>
      {trail}
      {selected ? <SheetIcon name="checkmark-circle" size={24} color={star} /> : null}
    </Pressable>
  );
}

export function ExpandRow({ icon, label, open, onToggle, free }: { icon?: string; label: string; open?: boolean; onToggle?: (open: boolean) => void; free?: boolean }) {
  const [own, setOwn] = useState(false);
  const isOpen = open ?? own;
  return (
    <View style={free ? undefined : { alignSelf: 'stretch' }}>
      <OptionRow icon={icon} label={label} expanded={isOpen}
        trail={<SheetIcon name={isOpen ? 'chevron-up' : 'chevron-down'} size={22} />}
        onPress={() => { const next = !isOpen; if (open === undefined) setOwn(next); onToggle?.(next); }} />
    </View>
  );
}

/** A rename-style row; when disabled the press does nothing and its tip says why. */
export function HeaderButton({ label, onPress, disabled, tip }: { label: string; onPress?: () => void; disabled?: boolean; tip?: string }) {
  return <OptionRow icon="pencil-outline" label={label} onPress={onPress} disabled={disabled} tip={tip} />;
}

const SHOW_ITEM = {
  list: { icon: 'list-outline', key: 'x127w.showList' },
  reminder: { icon: 'notifications-outline', key: 'x127w.showReminder' },
  procedure: { icon: 'recurring', key: 'x127w.showProcedure' },
} as const;

export function ShowItemButton({ kind, onPress }: { kind: keyof typeof SHOW_ITEM; onPress?: () => void }) {
  const t = useT();
  const k = SHOW_ITEM[kind];
  return <OptionRow icon={k.icon} label={t(k.key)} onPress={onPress} />;
}

export function SheetTotal({ text }: { text: string }) {
  const pt = usePopText();
  const dir = useKitDir();
  return <Text style={pt({ fontSize: 15, fontWeight: '700', color: INK.primary, ...dir.text })}>{text}</Text>;
}
