// A settings line while the devices of the account use different clouds.
import { Pressable, Text } from 'react-native';
import { useI18n } from '../../i18n/react';
import { hoverTip } from '../../kit/hoverTip';
import { useKitDir } from '../../kit/kitDir';
import { SheetIcon } from '../../kit/SheetIcon';
import { useCloudStatus } from '../controller';
import { openCloudChooser } from './chooserOpen';

export function MixedCloudsLine() {
  const { t } = useI18n();
  const dir = useKitDir();
  const st = useCloudStatus();
  if (!st.mixed || st.state === 'guest') return null;
  const label = t('x17cloud.mixLine');
  return (
    <Pressable accessibilityRole="button" aria-label={label} {...hoverTip(label)} onPress={openCloudChooser}
      style={{ flexDirection: dir.row, alignItems: 'center', gap: 10, minHeight: 48 }}>
      <SheetIcon name="warning-outline" size={22} color="#B26A00" />
      <Text style={{ flex: 1, fontSize: 15, fontWeight: '600', color: '#8A4B00', ...dir.text }}>{label}</Text>
      <SheetIcon name={dir.rtl ? 'chevron-back' : 'chevron-forward'} size={20} />
    </Pressable>
  );
}
