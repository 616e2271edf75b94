// The settings card of the cloud folder: its status and what can be done.
import { Pressable, Text, View } from 'react-native';
import { FILES_ENABLED } from '../../bridge';
import { InfoButton } from '../../alerts/InfoButton';
import { useI18n } from '../../i18n/react';
import { hoverTip } from '../../kit/hoverTip';
import { useKitDir } from '../../kit/kitDir';
import { SheetIcon } from '../../kit/SheetIcon';
import { nav } from '../../wide/nav';
import { pickCloudFolder, useCloudStatus } from '../controller';
import { openCloudChooser } from './chooserOpen';
import { statusLine } from './statusLine';

function CardButton({ label, icon, onPress }: { label: string; icon: string; onPress: () => void }) {
  const dir = useKitDir();
  return (
    <Pressable accessibilityRole="button" aria-label={label} {...hoverTip(label)} onPress={onPress}
      style={{ flexDirection: dir.row, alignItems: 'center', gap: 8, paddingHorizontal: 14, minHeight: 40, borderRadius: 10, backgroundColor: '#EEF1F5' }}>
      <SheetIcon name={icon} size={18} />
      <Text style={{ fontSize: 15, fontWeight: '700', color: '#1D2430' }}>{label}</Text>
    </Pressable>
  );
}

export function CloudFolderSettings({ desktop = FILES_ENABLED }: { desktop?: boolean }) {
  const { t } = useI18n();
  const dir = useKitDir();
  const st = useCloudStatus();
  if (!desktop) return null;
  const title = t('x17cloud.title');
  const line = statusLine(st, t);
  const guest = st.state === 'guest';
  const canChoose = !guest && st.state !== 'unavailable' && st.state !== 'off' && st.state !== 'prev';
  const hasRoute = !!st.via && !!st.where;
  return (
    <View aria-label={title} role="group" style={{ paddingVertical: 10, gap: 8, borderBottomWidth: 1, borderBottomColor: '#EEF1F5' }}>
      <View style={{ flexDirection: dir.row, alignItems: 'center', gap: 10, minHeight: 36 }}>
        <SheetIcon name="cloud-outline" size={22} />
        <Text role="heading" style={{ flex: 1, fontSize: 16, fontWeight: '600', color: '#1D2430', ...dir.text }}>{title}</Text>
        <InfoButton title={title} body={t('x17cloud.info')} />
      </View>
      <Text aria-live="polite" style={{ fontSize: 14, color: st.state === 'error' ? '#C62828' : '#5D6673', ...dir.text }}>{line}</Text>
      <View style={{ flexDirection: dir.row, flexWrap: 'wrap', gap: 8 }}>
        {guest ? <CardButton label={t('x17cloud.signUp')} icon="person-add" onPress={() => nav.navigate('/settings?signup=1')} /> : null}
        {st.state === 'ready' && st.canPick ? <CardButton label={t('x17cloud.pickFolder')} icon="folder-outline" onPress={() => void pickCloudFolder()} /> : null}
        {canChoose ? <CardButton label={t(hasRoute ? 'x17cloud.change' : 'x17cloud.choose')} icon="cloud-outline" onPress={openCloudChooser} /> : null}
      </View>
    </View>
  );
}
