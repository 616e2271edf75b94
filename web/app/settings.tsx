// Settings. Until the whole settings screen comes, it shows its account section and the reminder presets.
import { ScrollView, View } from 'react-native';
import { AccountSection } from '../lib/account/ui/AccountSection';
import { LockSettingsCard } from '../lib/lock/ui/LockSettingsCard';
import { RepeatPresetsEditor } from '../lib/reminders/ui/RepeatPresetsEditor';

export default function SettingsScreen() {
  return (
    <View style={{ flex: 1, backgroundColor: '#F4F6FA' }}>
      <AccountSection />
      <ScrollView style={{ maxHeight: '50%' }} contentContainerStyle={{ alignItems: 'center', paddingHorizontal: 24, paddingBottom: 24 }}>
        <View style={{ width: '100%', maxWidth: 520, gap: 16 }}>
          <LockSettingsCard />
          <RepeatPresetsEditor />
        </View>
      </ScrollView>
    </View>
  );
}
