// Typed handles on the react-native-web parts these screens use beyond the shared typings.
import type { ComponentType, ReactNode, Ref } from 'react';
import * as RN from 'react-native';

export type KeyEvent = { nativeEvent: { key: string; shiftKey?: boolean }; preventDefault?: () => void };

export const TextInput = (RN as unknown as Record<string, unknown>).TextInput as ComponentType<{
  value?: string;
  onChangeText?: (text: string) => void;
  onSubmitEditing?: () => void;
  onKeyPress?: (e: KeyEvent) => void;
  onBlur?: () => void;
  placeholder?: string;
  style?: unknown;
  ref?: Ref<{ focus(): void; blur(): void } | null>;
  [k: string]: unknown;
}>;

export const FlatList = (RN as unknown as Record<string, unknown>).FlatList as ComponentType<{
  data: readonly unknown[];
  renderItem: (info: { item: never; index: number }) => ReactNode;
  keyExtractor?: (item: never, index: number) => string;
  [k: string]: unknown;
}>;
