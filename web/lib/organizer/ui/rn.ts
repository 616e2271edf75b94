// Typed handles on the react-native-web parts these screens use beyond the shared typings.
import { createElement, forwardRef, type ComponentType, type ReactNode, type Ref } from 'react';
import * as RN from 'react-native';

export type KeyEvent = { nativeEvent: { key: string; shiftKey?: boolean }; preventDefault?: () => void };

const BaseInput = (RN as unknown as Record<string, unknown>).TextInput as ComponentType<Record<string, unknown>>;

/** The text input with the placeholder drawn in the placeholder ink. */
export const TextInput = forwardRef<unknown, Record<string, unknown>>(function TextInput(p, ref) {
  // An empty field takes the page's direction, so its placeholder starts where the page's text does.
  const dir = typeof document !== 'undefined' && document.documentElement.dir === 'rtl' && !p.value ? 'rtl' : 'auto';
  return createElement(BaseInput, { placeholderTextColor: '#6B6B6B', dir, ...p, ref });
}) as unknown as ComponentType<{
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
