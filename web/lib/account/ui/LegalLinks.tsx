// The privacy and terms links of the web site.
import { View } from 'react-native';
import { useStore } from '../../store/store';
import { legalUrl } from '../messages';
import { openSite, TextLink } from './parts';

export function LegalLinks({ center }: { center?: boolean }) {
  const { t, lang } = useStore();
  return (
    <View style={{ flexDirection: 'row', gap: 16, justifyContent: center ? 'center' : 'flex-start', flexWrap: 'wrap' }}>
      <TextLink label={t('legal.privacy')} onPress={() => openSite(legalUrl('privacy', lang))} />
      <TextLink label={t('legal.terms')} onPress={() => openSite(legalUrl('terms', lang))} />
    </View>
  );
}
