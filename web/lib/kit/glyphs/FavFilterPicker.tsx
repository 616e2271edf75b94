// The chooser of the favourites filter: a button with the current filter's glyph and a drop-down of all of them.
import { View, Pressable } from 'react-native';
import { FAV_FILTERS, type FavFilter } from '../../favourites';
import { useI18n } from '../../i18n';
import { useKitShade } from '../appShade';
import { DropCell, DropMenu, ICON_DROP_ICON, useDropAnchor } from '../DropMenu';
import { hoverTip } from '../hoverTip';
import { FavTypeIcon } from './typeIcon';

/** The text key naming a filter. */
export const favFilterLabelKey = (f: FavFilter): string => (f === 'cores' ? 'x149a.title' : 'x108d.' + f);

export function FavFilterPicker({ value, onChange, size = 22 }: { value: FavFilter; onChange: (f: FavFilter) => void; size?: number }) {
  const { t } = useI18n();
  const shade = useKitShade();
  const d = useDropAnchor();
  const label = t('x108d.pick') + ': ' + t(favFilterLabelKey(value));
  return (
    <View ref={d.ref as never}>
      <Pressable accessibilityRole="button" aria-label={label} onPress={d.toggle} {...hoverTip(label)}
        style={{ minWidth: 34, minHeight: 34, alignItems: 'center', justifyContent: 'center' }}>
        <FavTypeIcon type={value} size={size} color={shade.text} />
      </Pressable>
      <DropMenu anchor={d.anchor} onClose={d.close}>
        {FAV_FILTERS.map((f) => (
          <DropCell key={f} label={t(favFilterLabelKey(f))} selected={f === value} onPress={() => {
            onChange(f);
            d.close();
          }}>
            <FavTypeIcon type={f} size={ICON_DROP_ICON} color={shade.text} selected={f === value} />
          </DropCell>
        ))}
      </DropMenu>
    </View>
  );
}
