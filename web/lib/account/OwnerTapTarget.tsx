// Wraps the version label: seven quick presses mark this device as the
// owner's, and a small grey dot shows while the mark is set.
import { useEffect, useRef, useState, type ComponentType, type ReactNode } from 'react';
import * as RN from 'react-native';
import { View } from 'react-native';
import { OwnerTaps } from './rules';
import { pageAccount, type AccountService } from './service';

// The local type table of react-native lacks Pressable.
const Pressable = (RN as unknown as { Pressable: ComponentType<{ onPress: () => void; children?: ReactNode; [k: string]: unknown }> }).Pressable;

export function OwnerTapTarget({ children, service = pageAccount(), now = Date.now }: { children?: ReactNode; service?: AccountService; now?: () => number }) {
  const taps = useRef(new OwnerTaps());
  const [marked, setMarked] = useState(service.getOwnerFlag());
  useEffect(() => service.onOwnerFlag(setMarked), [service]);
  const press = () => {
    if (taps.current.press(now()) && !service.getOwnerFlag()) void service.setOwnerFlag();
  };
  return (
    <Pressable onPress={press} accessibilityRole="button" testID="owner-tap">
      <View style={{ alignItems: 'center' }}>
        {children}
        {marked ? <View testID="owner-dot" style={{ width: 8, height: 8, borderRadius: 4, backgroundColor: '#9A9A9A', marginTop: 2 }} /> : null}
      </View>
    </Pressable>
  );
}
