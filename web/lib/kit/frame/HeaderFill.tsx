// The header's fill: the palette gradient of a colour, or its main colour.
import type { ReactNode } from 'react';
import { View } from 'react-native';
import { shadeOf } from '../../theme/palette';
import { PLAIN_RADIUS } from './measures';

export function headerGradient(key: string, reversed: boolean): string | null {
  const s = shadeOf(key);
  if (!s.gradient || s.gradient.length < 2) return null;
  return `linear-gradient(${reversed ? 'to left' : 'to right'}, ${s.gradient.join(', ')})`;
}

export function HeaderFill({ color, square, reversed, children }: { color: string; square?: boolean; reversed?: boolean; children?: ReactNode }) {
  const s = shadeOf(color);
  const grad = headerGradient(color, !!reversed);
  return (
    <View style={[
      { backgroundColor: s.main, zIndex: 2 },
      square ? null : { borderBottomLeftRadius: PLAIN_RADIUS, borderBottomRightRadius: PLAIN_RADIUS, overflow: 'hidden' },
      grad ? ({ backgroundImage: grad } as Record<string, string>) : null,
    ]}>
      {children}
    </View>
  );
}
