// react-native-web parts the organizer's places use that the base typings lack.
import type { ComponentType, ReactNode, Ref } from 'react';

declare module 'react-native' {
  export const TextInput: ComponentType<{
    value?: string;
    onChangeText?: (text: string) => void;
    onSubmitEditing?: () => void;
    onKeyPress?: (e: { nativeEvent: { key: string; shiftKey?: boolean }; preventDefault?: () => void }) => void;
    placeholder?: string;
    style?: unknown;
    ref?: Ref<{ focus(): void; blur(): void } | null>;
    [k: string]: unknown;
  }>;
  export const FlatList: ComponentType<{
    data: readonly unknown[];
    renderItem: (info: { item: never; index: number }) => ReactNode;
    keyExtractor?: (item: never, index: number) => string;
    [k: string]: unknown;
  }>;
}
