// react-native-web parts the popup kit uses that the base typings lack.
import type { ComponentType, ReactNode } from 'react';

declare module 'react-native' {
  export const Modal: ComponentType<{ visible?: boolean; transparent?: boolean; animationType?: string; onRequestClose?: () => void; children?: ReactNode; [k: string]: unknown }>;
  export const Image: ComponentType<{ source?: unknown; style?: unknown; [k: string]: unknown }>;
}

declare module 'react-native' {
  export const TextInput: ComponentType<{ style?: unknown; value?: string; onChangeText?: (t: string) => void; [k: string]: unknown }>;
}
