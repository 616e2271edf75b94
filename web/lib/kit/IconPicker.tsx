// The icons a list can take, six at first and all on request.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useT } from '../i18n';
import { INK } from '../theme/palette';
import { useKitShade } from './appShade';
import { hoverTip } from './hoverTip';
import { SheetIcon } from './SheetIcon';

export const CATEGORY_ICONS = [
  'list', 'briefcase', 'cart', 'heart', 'school', 'home', 'wallet', 'people', 'car', 'airplane', 'barbell', 'restaurant', 'paw',
  'leaf', 'construct', 'gift', 'document-text', 'laptop', 'desktop', 'book', 'musical-notes', 'medkit', 'bulb', 'shirt', 'star', 'sunny',
] as const;
const FIRST = 6;

export function ListIconPicker({ value, onChange }: { value: string; onChange: (icon: string) => void }) {
  const t = useT();
  const shade = useKitShade();
  const [open, setOpen] = useState(() => CATEGORY_ICONS.indexOf(value as never) >= FIRST);
  const shown = open ? CATEGORY_ICONS : CATEGORY_ICONS.slice(0, FIRST);
  const more = open ? t('common.less') : t('common.moreIcons');
  return (
    <View style={{ flexDirection: 'row', flexWrap: 'wrap', justifyContent: 'center', gap: 8 }}>
      {shown.map((name) => {
        const on = name === value;
        return (
          <Pressable key={name} accessibilityRole="radio" aria-label={t('listIcons.' + name)} accessibilityLabel={t('listIcons.' + name)} aria-checked={on}
            accessibilityState={{ checked: on }} onPress={() => onChange(name)} {...hoverTip(t('listIcons.' + name))}
            style={{ width: 50, height: 50, borderRadius: 14, borderWidth: 1, borderColor: INK.border, backgroundColor: on ? shade.main : '#FBF7EC', alignItems: 'center', justifyContent: 'center' }}>
            <SheetIcon name={name} size={24} color={on ? shade.text : INK.primary} />
          </Pressable>
        );
      })}
      <Pressable accessibilityRole="button" aria-label={more} accessibilityLabel={more} aria-expanded={open} onPress={() => setOpen(!open)} {...hoverTip(more)}
        style={{ width: 74, height: 50, borderRadius: 14, borderWidth: 1, borderColor: INK.border, backgroundColor: '#FBF7EC', alignItems: 'center', justifyContent: 'center' }}>
        <Text style={{ fontSize: 13, fontWeight: '700', color: INK.primary, textAlign: 'center' }}>{more}</Text>
      </Pressable>
    </View>
  );
}
