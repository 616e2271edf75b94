// Header label for "today"; re-renders at each date boundary, at sunset when
// the Hebrew calendar is shown.
import { Text } from 'react-native';
import { pressTodayLabel, todayLabelText, useTodayLabelPresses } from './todayLabel';
import { useDayNow } from './useDayNow';

export function TodayLabel({ lang, calendar, style }: { lang: string; calendar?: string | null; style?: Record<string, unknown> }) {
  const now = useDayNow(calendar === 'hebrew');
  const presses = useTodayLabelPresses();
  const text = todayLabelText(now, lang, calendar, presses);
  if (!calendar) return <Text style={style}>{text}</Text>;
  return (
    <Text style={style} role="button" onPress={pressTodayLabel}>
      {text}
    </Text>
  );
}
