// The folder glyph: the albums icon with a white bar across its body.
import type { ReactNode } from 'react';
import { View } from 'react-native';
import { Icon } from '../icons/Icon';
import type { GlyphProps } from './GlyphSvg';

/** Where the bar sits for a glyph of this size, inset by pad. */
export function groupLineBox(size: number, pad = 0): { top: number; start: number; end: number; height: number } {
  return { top: pad + 0.59375 * size, start: pad + 0.109375 * size, end: pad + 0.109375 * size, height: Math.max(2, 0.0625 * size) };
}

export function GroupLine({ size, pad = 0 }: { size: number; pad?: number }) {
  const b = groupLineBox(size, pad);
  // Drawn glyphs keep their left-to-right layout, so the bar uses left and right.
  return <View pointerEvents="none" style={{ position: 'absolute', top: b.top, left: b.start, right: b.end, height: b.height, backgroundColor: '#FFFFFF' }} />;
}

export function GroupKindIcon({ size = 24, color = '#111111', accessibilityLabel }: GlyphProps) {
  return (
    <View role={accessibilityLabel ? 'img' : undefined} aria-label={accessibilityLabel} aria-hidden={accessibilityLabel ? undefined : true}
      title={accessibilityLabel} style={{ width: size, height: size, direction: 'ltr' }}>
      <Icon name="albums" size={size} color={color} />
      <GroupLine size={size} />
    </View>
  );
}

/** The folder glyph in a box 4 px larger, with children laid over it. */
export function GroupBadgeIcon({ size = 24, color, accessibilityLabel, children }: GlyphProps & { children?: ReactNode }) {
  return (
    <View style={{ width: size + 4, height: size + 4, alignItems: 'center', justifyContent: 'center' }}>
      <GroupKindIcon size={size} color={color} accessibilityLabel={accessibilityLabel} />
      {children}
    </View>
  );
}
