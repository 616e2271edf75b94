// Settings. Until the whole settings screen comes, it shows its account section.
import { AccountSection } from '../lib/account/ui/AccountSection';

export default function SettingsScreen() {
  return <AccountSection />;
}
