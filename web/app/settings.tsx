// Settings. Until the whole settings screen comes, its frame holds the account section and the reminder presets.
import { View } from 'react-native';
import { ScreenFrame } from '../lib/kit';
import { useT } from '../lib/i18n';
import { AccountSection } from '../lib/account/ui/AccountSection';
import { RepeatPresetsEditor } from '../lib/reminders/ui/RepeatPresetsEditor';

export default function SettingsScreen() {
  return (
    <ScreenFrame title={useT()('tabs.settings')}>
      <AccountSection />
      <View style={{ width: '100%', maxWidth: 520, alignSelf: 'center' }}>
        <RepeatPresetsEditor />
      </View>
    </ScreenFrame>
  );
}
