// The faint logo behind empty panes and zoomed pages.
import { Text, View } from 'react-native';
import { LOGO_BG, LOGO_CORNER } from './measures';

export function Watermark({ side = 140 }: { side?: number }) {
  return (
    <View pointerEvents="none" aria-hidden dataSet={{ watermark: '1' }} style={{ position: 'absolute', left: 0, right: 0, top: 0, bottom: 0, alignItems: 'center', justifyContent: 'center' }}>
      <View style={{ width: side, height: side, borderRadius: side * LOGO_CORNER, backgroundColor: LOGO_BG, opacity: 0.06, alignItems: 'center', justifyContent: 'center' }}>
        <Text style={{ color: '#FFFFFF', fontSize: side * 0.58, fontWeight: '800' }}>T</Text>
      </View>
    </View>
  );
}
