// react-native-web parts that the shared typings do not declare yet.
import type { ComponentType, ReactNode } from 'react';
import * as RN from 'react-native';

type Props = { style?: unknown; children?: ReactNode; [k: string]: unknown };
const parts = RN as unknown as Record<string, ComponentType<Props>>;
export const TextInput = parts.TextInput;
export const FlatList = parts.FlatList;
