// Small drawing pieces the account screens share: the logo, buttons and
// text links, each with its accessible name and hover tip.
import type { ComponentType, ReactNode } from 'react';
import * as RN from 'react-native';
import { Pressable, Text, View } from 'react-native';
import { LOGO_BG, LOGO_CORNER } from '../../kit/frame/measures';

// Typed here by what these screens use, so no shared declaration is needed.
const rn = RN as unknown as {
  TextInput: ComponentType<{ value?: string; onChangeText?: (text: string) => void; style?: unknown; [k: string]: unknown }>;
  ActivityIndicator: ComponentType<{ size?: 'small' | 'large'; color?: string; [k: string]: unknown }>;
};
export const TextInput = rn.TextInput;
export const ActivityIndicator = rn.ActivityIndicator;

export const ACCOUNT_BLUE = '#2F6FE4';
export const INK = '#1D2430';
export const MUTED = '#5D6673';
export const DANGER = '#C62828';

/** The program's mark as the header draws it, without its press. */
export function Logo({ size = 72 }: { size?: number }) {
  return (
    <View
      aria-hidden
      style={{ width: size, height: size, borderRadius: size * LOGO_CORNER, backgroundColor: LOGO_BG, alignItems: 'center', justifyContent: 'center', alignSelf: 'center' }}
    >
      <Text style={{ color: '#EBCF7E', fontSize: size * 0.58, fontWeight: '800', lineHeight: size * 0.7 }}>T</Text>
    </View>
  );
}

export function AcctButton({
  label,
  onPress,
  kind = 'primary',
  busy = false,
  disabled = false,
}: {
  label: string;
  onPress: () => void;
  kind?: 'primary' | 'plain' | 'danger';
  busy?: boolean;
  disabled?: boolean;
}) {
  const off = disabled || busy;
  const bg = kind === 'primary' ? (off ? '#9DB8EE' : ACCOUNT_BLUE) : kind === 'danger' ? '#FDECEC' : '#EEF1F5';
  const fg = kind === 'primary' ? '#FFFFFF' : kind === 'danger' ? DANGER : INK;
  return (
    <Pressable
      onPress={off ? undefined : onPress}
      accessibilityRole="button"
      aria-label={label}
      aria-disabled={off || undefined}
      title={label}
      style={{ backgroundColor: bg, borderRadius: 10, paddingVertical: 12, paddingHorizontal: 18, alignItems: 'center', justifyContent: 'center', flexDirection: 'row', gap: 8, minHeight: 46 }}
    >
      {busy && <ActivityIndicator size="small" color={fg} />}
      <Text style={{ color: fg, fontSize: 16, fontWeight: '600', textAlign: 'center' }}>{label}</Text>
    </Pressable>
  );
}

export function TextLink({ label, onPress }: { label: string; onPress: () => void }) {
  return (
    <Pressable onPress={onPress} accessibilityRole="link" aria-label={label} title={label} style={{ paddingVertical: 4 }}>
      <Text style={{ color: ACCOUNT_BLUE, fontSize: 14, textDecorationLine: 'underline' }}>{label}</Text>
    </Pressable>
  );
}

export function Para({ children, muted, center, size = 15 }: { children: ReactNode; muted?: boolean; center?: boolean; size?: number }) {
  return <Text style={{ color: muted ? MUTED : INK, fontSize: size, lineHeight: Math.round(size * 1.4), textAlign: center ? 'center' : 'auto' }}>{children}</Text>;
}

/** Opens a page of the web site outside the program. */
export function openSite(url: string): void {
  if (typeof window !== 'undefined') window.open(url, '_blank', 'noopener');
}
