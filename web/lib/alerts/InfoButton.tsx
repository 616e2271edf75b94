// The "more information" button and its row: opens the information popup, holding the drop-down it sits in.
import React, { useState } from 'react';
import { Pressable, View } from 'react-native';
import { useT } from '../i18n';
import { useKitShade } from '../kit/appShade';
import { useHoldDrop } from '../kit/DropMenu';
import { hoverTip } from '../kit/hoverTip';
import { SheetIcon } from '../kit/SheetIcon';
import { IntroSheet } from './IntroSheet';

export function InfoButton({ title, body, size = 20, color, style }: { title: string; body: string; size?: number; color?: string; style?: Record<string, unknown> }) {
  const t = useT();
  const shade = useKitShade();
  const [open, setOpen] = useState(false);
  useHoldDrop(open);
  const label = t('settings.moreInfo');
  return (
    <>
      <Pressable accessibilityRole="button" aria-label={label} accessibilityLabel={label} hitSlop={10} onPress={() => setOpen(true)} {...hoverTip(label)}
        style={[{ alignItems: 'center', justifyContent: 'center' }, style ?? null]}>
        <SheetIcon name="information-circle-outline" size={size} color={color ?? shade.ink} />
      </Pressable>
      <IntroSheet visible={open} title={title} body={body} onClose={() => setOpen(false)} />
    </>
  );
}

export function InfoLine({ title, body }: { title: string; body: string }) {
  return (
    <View style={{ flexDirection: 'row', marginVertical: 4 }}>
      <InfoButton title={title} body={body} />
    </View>
  );
}
