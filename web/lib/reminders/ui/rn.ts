// react-native-web parts the reminder screens use that the shared typings lack.
import type { ComponentType, ReactNode } from 'react';
import * as RN from 'react-native';

type Props = { style?: unknown; children?: ReactNode; [k: string]: unknown };
const parts = RN as unknown as Record<string, ComponentType<Props>>;

export const TextInput = parts.TextInput as ComponentType<Props & { onChangeText?: (s: string) => void; value?: string }>;
export const FlatList = parts.FlatList as ComponentType<Props & { data: readonly unknown[]; renderItem: (i: { item: never; index: number }) => ReactNode; keyExtractor?: (item: never, i: number) => string }>;
