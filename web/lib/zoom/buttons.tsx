// Zoom out and zoom in as a pair of buttons or as drop-down cells.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useT } from '../i18n';
import { pressZoomOut, useZoom, zoomIn, ZOOM_MAX, ZOOM_MIN } from './state';

export const ZOOM_LIMIT_COLOR = '#B5B9BF';

function ZoomButton({ label, glyph, disabled, color, size, onPress }: { label: string; glyph: string; disabled: boolean; color: string; size: number; onPress: () => void }) {
  return (
    <Pressable accessibilityRole="button" accessibilityLabel={label} accessibilityState={{ disabled }} disabled={disabled} onPress={onPress}>
      <Text style={{ fontSize: size, lineHeight: size, color: disabled ? ZOOM_LIMIT_COLOR : color }}>{glyph}</Text>
    </Pressable>
  );
}

export function ZoomCells({ color }: { color: string }) {
  const z = useZoom();
  const t = useT();
  return (
    <View>
      <ZoomButton label={t('x144a.zoomOut')} glyph="−" disabled={z <= ZOOM_MIN} color={color} size={22} onPress={() => pressZoomOut()} />
      <ZoomButton label={t('x144a.zoomIn')} glyph="+" disabled={z >= ZOOM_MAX} color={color} size={22} onPress={zoomIn} />
    </View>
  );
}

export function ZoomPair({ size, box, color }: { size: number; box: number; color: string }) {
  const z = useZoom();
  const t = useT();
  return (
    <View style={{ flexDirection: 'row', gap: Math.max(0, 2 * size - box) }}>
      <ZoomButton label={t('x144a.zoomOut')} glyph="−" disabled={z <= ZOOM_MIN} color={color} size={size} onPress={() => pressZoomOut()} />
      <ZoomButton label={t('x144a.zoomIn')} glyph="+" disabled={z >= ZOOM_MAX} color={color} size={size} onPress={zoomIn} />
    </View>
  );
}

/** A menu cell that opens to show the zoom cells below it. */
export function ZoomMenuRow({ color }: { color: string }) {
  const t = useT();
  const [open, setOpen] = useState(false);
  return (
    <View>
      <Pressable accessibilityRole="button" accessibilityState={{ expanded: open }} onPress={() => setOpen((o) => !o)}>
        <Text style={{ color }}>{t('x147b.zoom')}</Text>
      </Pressable>
      {open ? <ZoomCells color={color} /> : null}
    </View>
  );
}
