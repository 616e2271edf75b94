// A round text button under a clock face (Start, Pause, Lap, Reset) and the small options button.
import { Pressable, Text } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { Icon } from '../../kit/icons';

export function ClockButton({ label, onPress, primary }: { label: string; onPress: () => void; primary?: boolean }) {
  return (
    <Pressable
      onPress={onPress}
      accessibilityRole="button"
      aria-label={label}
      {...hoverTip(label)}
      style={({ hovered, pressed }: { hovered?: boolean; pressed: boolean }) => ({
        minWidth: 92,
        height: 40,
        paddingHorizontal: 16,
        borderRadius: 20,
        alignItems: 'center',
        justifyContent: 'center',
        backgroundColor: primary ? '#2457C5' : hovered ? '#E3E8F1' : '#EEF1F6',
        opacity: pressed ? 0.75 : 1,
      })}
    >
      <Text style={{ fontSize: 15, fontWeight: '600', color: primary ? '#FFFFFF' : '#1C2233' }}>{label}</Text>
    </Pressable>
  );
}

export function OptionsButton({ label, onPress }: { label: string; onPress: () => void }) {
  return (
    <Pressable
      onPress={onPress}
      accessibilityRole="button"
      aria-label={label}
      {...hoverTip(label)}
      style={({ hovered }: { hovered?: boolean }) => ({ width: 36, height: 36, borderRadius: 18, alignItems: 'center', justifyContent: 'center', backgroundColor: hovered ? '#EEF1F6' : 'transparent' })}
    >
      <Icon name="ellipsis-horizontal" size={22} />
    </Pressable>
  );
}
