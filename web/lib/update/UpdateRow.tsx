// The settings row that offers the update again.
import { useEffect, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { Icon } from '../kit/icons';
import { useStore } from '../store/store';
import { shadeOf } from '../theme/palette';
import { pageUpdates, type UpdateClient, type UpdateKind } from './client';

/** `focusKey` changes each time the settings screen gains focus. */
export function UpdateRow({ client = pageUpdates(), focusKey = 0 }: { client?: UpdateClient; focusKey?: unknown }) {
  const { t, appColor } = useStore();
  const [answer, setAnswer] = useState<{ kind: UpdateKind | null } | null>(null);
  const [failed, setFailed] = useState(false);
  const [installing, setInstalling] = useState(false);
  useEffect(() => {
    let alive = true;
    setFailed(false);
    setAnswer(null);
    void client.checkAvailable().then((kind) => alive && setAnswer({ kind }));
    return () => {
      alive = false;
    };
  }, [client, focusKey]);
  const title = t('x98.updateRow');
  const label = t('appUpdate.update');
  const enabled = !!answer?.kind && !installing;
  return (
    <View style={{ flexDirection: 'row', alignItems: 'center', gap: 12, paddingVertical: 10 }}>
      <Icon name="cloud-download-outline" size={22} color="#1D2430" />
      <View style={{ flex: 1, gap: 2 }}>
        <Text style={{ fontSize: 16, color: '#1D2430' }}>{title}</Text>
        {answer && !answer.kind && !failed && <Text style={{ fontSize: 13, color: '#5D6673' }}>{t('x98.upToDate')}</Text>}
        {failed && <Text style={{ fontSize: 13, color: '#C62828' }}>{t('appUpdate.failed')}</Text>}
      </View>
      {answer && (
        <Pressable
          onPress={
            enabled
              ? () => {
                  setInstalling(true);
                  void client.applyAvailable(answer.kind).then((ok) => {
                    setInstalling(false);
                    if (!ok) setFailed(true);
                  });
                }
              : undefined
          }
          accessibilityRole="button"
          aria-label={label}
          aria-disabled={!enabled || undefined}
          title={label}
          style={{ backgroundColor: enabled ? shadeOf(appColor).main : '#E4E2DC', borderRadius: 8, paddingVertical: 8, paddingHorizontal: 14 }}
        >
          <Text style={{ color: enabled ? '#FFFFFF' : '#8C8C8C', fontSize: 15, fontWeight: '600' }}>{label}</Text>
        </Pressable>
      )}
    </View>
  );
}
