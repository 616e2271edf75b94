// The icon chooser of a list: its type's icon, the icons the program uses and more;
// choosing the type's icon clears the list's own.
import { useState } from 'react';
import { Pressable, View } from 'react-native';
import { hoverTip } from '../../../kit/hoverTip';
import { OptionsSheet } from '../../../kit/OptionsSheet';
import { SectionLabel } from '../../../kit/SheetRows';
import { SaveButton } from '../../../kit/TextEntry';
import { TypeIcon } from '../../../kit/glyphs/typeIcon';
import { useStore } from '../../../store/store';
import type { Category } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { byId } from '../../common';
import { EXTRA_LIST_ICONS, existingListIcons, listIconName, setListCustomIcon } from '../../lists';
import { shadeMain } from '../shade';

export const ICON_CELL = 66;

/** The icon the list shows without an icon of its own. */
export function typeIconOf(list: Category): string {
  return listIconName({ ...list, customIcon: undefined });
}

export function ListIconChooser({ category, onClose }: { category: Category; onClose: () => void }) {
  const { t, state, update, categoryColor } = useStore();
  const list = byId(state.categories, category.id) ?? category;
  const own = typeIconOf(list);
  const stored = listIconName(list);
  const [chosen, setChosen] = useState(stored);
  const changed = chosen !== stored;
  const save = () => {
    update((s) => setListCustomIcon(s, list.id, chosen === own ? null : chosen));
    onClose();
  };
  const colour = shadeMain(categoryColor(list));
  let n = 0;
  const cell = (name: string, key: string) => {
    n += 1;
    const on = name === chosen;
    const label = t('x167a.iconCell', { n });
    return (
      <Pressable key={key} accessibilityRole="radio" aria-label={label} aria-checked={on} accessibilityState={{ checked: on }}
        onPress={() => setChosen(name)} {...hoverTip(label)}
        style={{ width: ICON_CELL, height: ICON_CELL, borderRadius: 14, borderWidth: on ? 3 : 1, borderColor: on ? colour : INK.border,
          backgroundColor: on ? '#FBF7EC' : INK.card, alignItems: 'center', justifyContent: 'center' }}>
        <TypeIcon name={name} size={30} color={INK.primary} />
      </Pressable>
    );
  };
  const grid = (names: readonly string[], prefix: string) => (
    // At least three cells side by side; as many as the sheet's width takes.
    <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 8, minWidth: 3 * ICON_CELL + 16, paddingHorizontal: 8 }}>
      {names.map((name) => cell(name, prefix + name))}
    </View>
  );
  const existing = existingListIcons().filter((x) => x !== own);
  const more = EXTRA_LIST_ICONS.filter((x) => x !== own && !existing.includes(x));
  return (
    <OptionsSheet visible title={t('x167a.iconTitle')} onClose={onClose} guard={{ dirty: changed, onSave: save }}>
      <View style={{ paddingHorizontal: 8 }}>
        <SaveButton onPress={save} disabled={!changed} style={{ marginTop: 0 }} />
      </View>
      <SectionLabel>{t('x167a.iconDefault')}</SectionLabel>
      {grid([own], 'd')}
      <SectionLabel>{t('x167a.iconExisting')}</SectionLabel>
      {grid(existing, 'e')}
      <SectionLabel>{t('x167a.iconMore')}</SectionLabel>
      {grid(more, 'm')}
    </OptionsSheet>
  );
}
