// What covers the whole program while nobody is signed in: the logo, the
// welcome text and the account sheet. A guest account is the least a user
// needs to get in.
import { ScrollView, View } from 'react-native';
import { ActivityIndicator } from './parts';
import { useStore } from '../../store/store';
import { AccountSheet } from './AccountSheet';
import { ACCOUNT_BLUE, Logo, Para } from './parts';
import { WelcomeIntro } from './WelcomeIntro';

export function GateScreen({ loading }: { loading: boolean }) {
  const { t } = useStore();
  return (
    <View dataSet={{ tlGate: '1' }} style={{ flex: 1, backgroundColor: '#F4F6FA' }}>
      <ScrollView style={{ flex: 1 }} contentContainerStyle={{ flexGrow: 1, alignItems: 'center', justifyContent: 'center', padding: 24 }}>
        <View style={{ width: '100%', maxWidth: 440, gap: 18 }}>
          <Logo />
          <Para center muted>{t('x98.gateBody')}</Para>
          <View style={{ backgroundColor: '#FFFFFF', borderRadius: 16, padding: 22, gap: 12, boxShadow: '0 2px 12px rgba(20,30,50,0.08)' }}>
            {loading ? <ActivityIndicator size="large" color={ACCOUNT_BLUE} /> : <AccountSheet gate />}
          </View>
        </View>
      </ScrollView>
      {!loading && <WelcomeIntro />}
    </View>
  );
}
