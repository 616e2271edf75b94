// react-native-web ships no types of its own; the parts the interface uses.
declare module 'react-native' {
  import type { ComponentType, ReactNode } from 'react';
  type AnyStyle = Record<string, unknown> | false | null | undefined | AnyStyle[];
  export const StyleSheet: {
    create<T extends Record<string, unknown>>(styles: T): T;
    flatten(style: unknown): Record<string, unknown> | undefined;
    compose(a: unknown, b: unknown): unknown;
    hairlineWidth: number;
    absoluteFill: unknown;
    absoluteFillObject: Record<string, unknown>;
  };
  export const View: ComponentType<{ style?: AnyStyle; children?: ReactNode; [k: string]: unknown }>;
  export const Text: ComponentType<{ style?: AnyStyle; children?: ReactNode; [k: string]: unknown }>;
  const rest: Record<string, unknown>;
  export default rest;
}
