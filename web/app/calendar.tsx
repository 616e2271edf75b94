// The calendar.
import { CalendarScreen } from '../lib/calendar/ui/CalendarScreen';

export default function CalendarRoute() {
  return <CalendarScreen />;
}
