// Reminders still ahead.
import { ReminderRulesScreen } from '../lib/reminders/ui/ReminderRulesScreen';

export default function RemindersScreen() {
  return <ReminderRulesScreen mode="reminders" />;
}
