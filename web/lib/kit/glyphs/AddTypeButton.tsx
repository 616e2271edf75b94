// A type glyph with an "add" badge on its top trailing corner: adds an item of that type.
import { Pressable, View } from 'react-native';
import { hoverTip } from '../hoverTip';
import { Icon } from '../icons/Icon';
import { TypeIcon } from './typeIcon';

/** The size of the glyph in a page header. */
export const ADD_TYPE_ICON = 24;

export function addBadgeBox(icon: number): { size: number; above: number; beyond: number } {
  const size = Math.max(10, icon / 2);
  return { size, above: 0.35 * size, beyond: 0.45 * size };
}

export function AddTypeButton({ icon, label, color = '#111111', onPress }: { icon: string; label: string; color?: string; onPress: () => void }) {
  const b = addBadgeBox(ADD_TYPE_ICON);
  return (
    <Pressable accessibilityRole="button" aria-label={label} onPress={onPress} {...hoverTip(label)}
      style={{ minWidth: 34, minHeight: 34, alignItems: 'center', justifyContent: 'center' }}>
      <View style={{ width: ADD_TYPE_ICON, height: ADD_TYPE_ICON }}>
        <TypeIcon name={icon} size={ADD_TYPE_ICON} color={color} />
        <View pointerEvents="none" style={{
          position: 'absolute', top: -b.above, end: -b.beyond, width: b.size, height: b.size, borderRadius: b.size / 2,
          backgroundColor: color, borderWidth: 1, borderColor: '#FFFFFF', alignItems: 'center', justifyContent: 'center',
        }}>
          <Icon name="add" size={b.size - 2} color="#FFFFFF" />
        </View>
      </View>
    </Pressable>
  );
}
