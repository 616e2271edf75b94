// Calendar events live on the calendar itself.
import { CalendarScreen } from '../lib/calendar/ui/CalendarScreen';

export default function EventsRoute() {
  return <CalendarScreen />;
}
