// The button that chooses the favourite-star colour.
import { useState } from 'react';
import { Pressable, View } from 'react-native';
import { useStore } from '../store/store';
import { DEFAULT_STAR_COLOR, INK, STAR_COLORS } from './palette';
import { RainbowStar } from './stars';

/** The text key naming a star colour (cherry's lives with the later colour texts). */
export function starColorLabelKey(key: string): string {
  return key === 'cherry' ? 'x148c.c_cherry' : 'x110b.c_' + key;
}

function Check({ colour }: { colour: string }) {
  return (
    <svg width={14} height={14} viewBox="0 0 24 24" aria-hidden="true" style={{ position: 'absolute' }}>
      <path d="M4 12.5l5 5L20 6.5" stroke={colour} strokeWidth={3.2} fill="none" strokeLinecap="round" strokeLinejoin="round" />
    </svg>
  );
}

function Cell({ keyName, hex, chosen, label, onPress }: { keyName: string; hex: string; chosen: boolean; label: string; onPress: () => void }) {
  return (
    <Pressable onPress={onPress} aria-label={label} title={label} accessibilityRole="button" style={{ width: 42, height: 42, alignItems: 'center', justifyContent: 'center' }}>
      <View style={{ width: 32, height: 32, alignItems: 'center', justifyContent: 'center' }}>
        <svg width={32} height={32} viewBox="0 0 24 24" aria-hidden="true" style={{ position: 'absolute' }}>
          <path d="M12 2.5l2.9 6.1 6.6.8-4.9 4.6 1.3 6.6L12 17.3l-5.9 3.3 1.3-6.6-4.9-4.6 6.6-.8z" fill="#FFFFFF" />
        </svg>
        <svg width={26} height={26} viewBox="0 0 24 24" aria-hidden="true" style={{ position: 'absolute' }}>
          <path d="M12 2.5l2.9 6.1 6.6.8-4.9 4.6 1.3 6.6L12 17.3l-5.9 3.3 1.3-6.6-4.9-4.6 6.6-.8z" fill={hex} />
        </svg>
        {chosen && <Check colour={keyName === 'cherry' ? '#FFFFFF' : INK.primary} />}
      </View>
    </Pressable>
  );
}

export function StarColorPicker({ size = 24 }: { size?: number }) {
  const { t, fullState, updateSettings } = useStore();
  const [open, setOpen] = useState(false);
  const chosen = fullState.settings?.favStarColor ?? DEFAULT_STAR_COLOR;
  const label = t('x110b.starColor');
  return (
    <View>
      <Pressable onPress={() => setOpen((o) => !o)} aria-label={label} title={label} accessibilityRole="button">
        <RainbowStar size={size} />
      </Pressable>
      {open && (
        <View
          role="menu"
          style={{ position: 'absolute', top: size + 4, zIndex: 10, flexDirection: 'row', flexWrap: 'wrap', width: 42 * 4 + 8, padding: 4, backgroundColor: INK.card, borderRadius: 10, borderWidth: 1, borderColor: INK.border }}
        >
          {STAR_COLORS.map((c) => (
            <Cell
              key={c.key}
              keyName={c.key}
              hex={c.hex}
              chosen={c.key === chosen}
              label={t(starColorLabelKey(c.key))}
              onPress={() => {
                updateSettings({ favStarColor: c.key } as never);
                setOpen(false);
              }}
            />
          ))}
        </View>
      )}
    </View>
  );
}
