// Recurring reminders and recurring reminder lists.
import { ReminderRulesScreen } from '../lib/reminders/ui/ReminderRulesScreen';

export default function RecurringScreen() {
  return <ReminderRulesScreen mode="rules" />;
}
