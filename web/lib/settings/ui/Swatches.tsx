// Colour choices drawn as round swatches, each named for the screen reader and the hover tip.
import { Pressable, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { ACCENT } from './rows';

export function Swatches({ label, items, chosen, onPick }: { label: string; items: { key: string; colors: readonly string[]; name: string }[]; chosen: string; onPick: (key: string) => void }) {
  return (
    <View role="group" aria-label={label} style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 10, paddingVertical: 8 }}>
      {items.map((it) => {
        const on = it.key === chosen;
        const bg = it.colors.length > 1 ? { backgroundImage: `linear-gradient(135deg, ${it.colors.join(', ')})` } : { backgroundColor: it.colors[0] };
        return (
          <Pressable key={it.key} role="button" aria-pressed={on} aria-label={it.name} {...hoverTip(it.name)} onPress={() => onPick(it.key)}
            style={{ width: 34, height: 34, borderRadius: 17, borderWidth: on ? 3 : 1, borderColor: on ? ACCENT : '#D5DAE0', padding: 2 }}>
            <View style={[{ flex: 1, borderRadius: 15 }, bg as never]} />
          </Pressable>
        );
      })}
    </View>
  );
}
