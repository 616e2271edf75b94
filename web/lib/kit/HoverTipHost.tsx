// Draws the one hover tip above everything; never takes the pointer.
import { useEffect, useState } from 'react';
import { Text, View } from 'react-native';
import { TEXT_SCALE } from '../ui/textSize';
import { hoverTips, tipPlacement, TIP_W, type HoverTips, type Tip } from './hoverTip';
import { useWindowSize } from './popupGeometry';

export function HoverTipHost({ tips = hoverTips }: { tips?: HoverTips }) {
  const [tip, setTip] = useState<Tip | null>(tips.shown);
  const win = useWindowSize();
  useEffect(() => tips.subscribe(setTip), [tips]);
  if (!tip) return null;
  const at = tipPlacement(tip.x, tip.y, win.width, win.height);
  return (
    <View
      pointerEvents="none"
      style={{ position: 'fixed' as 'absolute', left: at.left, top: at.top, width: TIP_W, zIndex: 100000, alignItems: 'center' }}
    >
      <View style={{ backgroundColor: 'rgba(30,30,30,0.92)', borderRadius: 8, paddingHorizontal: 10, paddingVertical: 6, maxWidth: TIP_W }}>
        <Text numberOfLines={4} style={{ color: '#FFFFFF', fontSize: 13 * TEXT_SCALE, fontWeight: '600', textAlign: 'center' }}>
          {tip.text}
        </Text>
      </View>
    </View>
  );
}
