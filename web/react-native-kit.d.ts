// More of react-native-web's parts, as the frame uses them.
import type { ComponentType, ReactNode } from 'react';

declare module 'react-native' {
  export const Pressable: ComponentType<{ style?: unknown; children?: ReactNode; onPress?: () => void; [k: string]: unknown }>;
  export const ScrollView: ComponentType<{ style?: unknown; contentContainerStyle?: unknown; children?: ReactNode; [k: string]: unknown }>;
}
