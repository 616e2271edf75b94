// The clock and calculator screens' title bar: title, a row of header buttons and close.
import type { ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { hoverTip } from '../../kit/hoverTip';
import { Icon, type IconName } from '../../kit/icons';

export const BAR_INK = '#1C2233';

export function BarButton({ label, icon, onPress, disabled, selected }: { label: string; icon: IconName; onPress: () => void; disabled?: boolean; selected?: boolean }) {
  return (
    <Pressable
      onPress={onPress}
      accessibilityRole="button"
      aria-label={label}
      aria-disabled={disabled || undefined}
      aria-selected={selected}
      {...hoverTip(label)}
      style={({ hovered }: { hovered?: boolean }) => ({
        minWidth: 40,
        height: 40,
        paddingHorizontal: 8,
        borderRadius: 20,
        alignItems: 'center',
        justifyContent: 'center',
        backgroundColor: hovered ? '#EEF1F6' : 'transparent',
      })}
    >
      <View style={{ opacity: disabled ? 0.35 : 1 }}>
        <Icon name={icon} size={24} color={BAR_INK} />
      </View>
    </Pressable>
  );
}

export function ScreenBar({ title, children, onClose, closeLabel }: { title: string; children?: ReactNode; onClose: () => void; closeLabel: string }) {
  return (
    <View style={{ flexDirection: 'row', alignItems: 'center', paddingHorizontal: 12, paddingVertical: 8, gap: 4, borderBottomWidth: 1, borderBottomColor: '#E5E8EE' }}>
      <Text role="heading" style={{ flex: 1, fontSize: 22, fontWeight: '700', color: BAR_INK }}>
        {title}
      </Text>
      {children}
      <BarButton label={closeLabel} icon="close" onPress={onClose} />
    </View>
  );
}
