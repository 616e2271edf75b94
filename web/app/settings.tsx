// Settings. Until the whole settings screen comes, its frame holds the account section.
import { ScreenFrame } from '../lib/kit';
import { useT } from '../lib/i18n';
import { AccountSection } from '../lib/account/ui/AccountSection';

export default function SettingsScreen() {
  return (
    <ScreenFrame title={useT()('tabs.settings')}>
      <AccountSection />
    </ScreenFrame>
  );
}
