// Zoom out and zoom in as a pair of buttons, as drop-down cells, as a menu
// row that opens to show them, and as a magnifier with its own drop-down.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useT } from '../i18n';
import { hoverTip } from '../kit/hoverTip';
import { FrameIcon } from '../kit/FrameIcon';
import { DropCell, DropMenu, ICON_DROP_ICON, useDropAnchor } from '../kit/DropMenu';
import { useKitShade } from '../kit/appShade';
import { pressZoomOut, useZoom, zoomIn, ZOOM_MAX, ZOOM_MIN } from './state';

export const ZOOM_LIMIT_COLOR = '#B5B9BF';

function ZoomButton({ label, icon, disabled, color, size, box, onPress }: { label: string; icon: string; disabled: boolean; color: string; size: number; box?: number; onPress: () => void }) {
  return (
    <Pressable accessibilityRole="button" aria-label={label} accessibilityLabel={label} accessibilityState={{ disabled }} disabled={disabled}
      onPress={disabled ? undefined : onPress} {...hoverTip(label)}
      style={{ width: box ?? size, height: box ?? size, alignItems: 'center', justifyContent: 'center' }}>
      <FrameIcon name={icon} size={size} color={disabled ? ZOOM_LIMIT_COLOR : color} />
    </Pressable>
  );
}

export function ZoomCells({ color }: { color: string }) {
  const z = useZoom();
  const t = useT();
  const cell = (icon: string, key: string, off: boolean, go: () => void) => (
    <DropCell label={t(key)} disabled={off} onPress={go}>
      <FrameIcon name={icon} size={ICON_DROP_ICON} color={off ? ZOOM_LIMIT_COLOR : color} />
    </DropCell>
  );
  return (
    <View>
      {cell('remove', 'x144a.zoomOut', z <= ZOOM_MIN, () => pressZoomOut())}
      {cell('add', 'x144a.zoomIn', z >= ZOOM_MAX, zoomIn)}
    </View>
  );
}

export function ZoomPair({ size, box, color }: { size: number; box: number; color: string }) {
  const z = useZoom();
  const t = useT();
  return (
    <View style={{ flexDirection: 'row', gap: Math.max(0, 2 * size - box) }}>
      <ZoomButton label={t('x144a.zoomOut')} icon="remove" disabled={z <= ZOOM_MIN} color={color} size={size} onPress={() => pressZoomOut()} />
      <ZoomButton label={t('x144a.zoomIn')} icon="add" disabled={z >= ZOOM_MAX} color={color} size={size} onPress={zoomIn} />
    </View>
  );
}

/** A menu cell that opens to show the zoom cells below it. */
export function ZoomMenuRow({ color }: { color: string }) {
  const t = useT();
  const [open, setOpen] = useState(false);
  const label = t('x147b.zoom');
  return (
    <View>
      <DropCell label={label} expanded={open} onPress={() => setOpen((o) => !o)}>
        <FrameIcon name="magnify" size={ICON_DROP_ICON} color={color} />
        <Text numberOfLines={1} style={{ fontSize: 10, color, marginTop: 2 }}>{label}</Text>
      </DropCell>
      {open ? <ZoomCells color={color} /> : null}
    </View>
  );
}

/** A magnifier that opens a drop-down of the two zoom cells. */
export function ZoomDropButton({ size, box, color }: { size: number; box: number; color: string }) {
  const t = useT();
  const d = useDropAnchor();
  const shade = useKitShade();
  const label = t('x147b.zoom');
  return (
    <View ref={d.ref as never} collapsable={false}>
      <ZoomButton label={label} icon="magnify" disabled={false} color={color} size={size} box={box} onPress={d.open} />
      <DropMenu anchor={d.anchor} onClose={d.close}>
        <ZoomCells color={shade.text} />
      </DropMenu>
    </View>
  );
}
