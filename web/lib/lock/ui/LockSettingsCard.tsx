// The settings rows of the app lock: the switch and, while on, changing the code.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { InfoButton } from '../../alerts/InfoButton';
import { useI18n } from '../../i18n/react';
import { hoverTip } from '../../kit/hoverTip';
import { useKitDir } from '../../kit/kitDir';
import { SheetIcon } from '../../kit/SheetIcon';
import { useStoreMaybe } from '../../kit/storeMaybe';
import { useLockEnabled } from '../hooks';
import { LockCodeDialog, type LockMode } from './LockCodeDialog';

const DONE: Record<LockMode, [string, string]> = {
  on: ['lock.setDone', 'lock-closed-outline'],
  off: ['lock.offDone', 'lock-open-outline'],
  change: ['lock.changed', 'lock-closed-outline'],
};

export function LockSettingsCard({ accent = '#2F6FE4' }: { accent?: string }) {
  const { t } = useI18n();
  const dir = useKitDir();
  const store = useStoreMaybe() as { notify?: (text: string, icon?: string, ms?: number) => void } | null;
  const enabled = !!useLockEnabled();
  const [mode, setMode] = useState<LockMode | null>(null);
  const label = t('lock.switch');
  const change = t('lock.change');
  return (
    <View style={{ backgroundColor: '#FFFFFF', borderRadius: 16, paddingHorizontal: 20, paddingVertical: 6 }}>
      <View style={{ flexDirection: dir.row, alignItems: 'center', gap: 10, minHeight: 52 }}>
        <SheetIcon name="lock-closed-outline" size={22} />
        <Text style={{ flex: 1, fontSize: 16, fontWeight: '600', color: '#1D2430', ...dir.text }}>{label}</Text>
        <InfoButton title={label} body={t('lock.switchHint')} />
        <Pressable accessibilityRole="switch" aria-checked={enabled} aria-label={label} {...hoverTip(label)} onPress={() => setMode(enabled ? 'off' : 'on')}
          style={{ width: 50, height: 30, borderRadius: 15, padding: 3, backgroundColor: enabled ? '#9BE3B0' : accent, alignItems: enabled ? 'flex-end' : 'flex-start' }}>
          <View style={{ width: 24, height: 24, borderRadius: 12, backgroundColor: '#FFFFFF' }} />
        </Pressable>
      </View>
      {enabled ? (
        <Pressable accessibilityRole="button" aria-label={change} {...hoverTip(change)} onPress={() => setMode('change')}
          style={{ flexDirection: dir.row, alignItems: 'center', gap: 10, minHeight: 52, borderTopWidth: 1, borderTopColor: '#EEF1F5' }}>
          <SheetIcon name="keypad-outline" size={22} />
          <Text style={{ flex: 1, fontSize: 16, fontWeight: '600', color: '#1D2430', ...dir.text }}>{change}</Text>
          <SheetIcon name={dir.rtl ? 'chevron-back' : 'chevron-forward'} size={20} />
        </Pressable>
      ) : null}
      <LockCodeDialog mode={mode} onClose={() => setMode(null)} onDone={(m) => {
        setMode(null);
        const [key, icon] = DONE[m];
        store?.notify?.(t(key), icon, 2500);
      }} />
    </View>
  );
}
