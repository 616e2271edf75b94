// Header label for "today"; re-renders at each date boundary, at sunset when
// the Hebrew calendar is shown.
import { Pressable, Text, type TextStyle } from 'react-native';
import { pressTodayLabel, todayLabelText, useTodayLabelPresses } from './todayLabel';
import { useDayNow } from './useDayNow';

export function TodayLabel({ lang, calendar, style }: { lang: string; calendar?: string | null; style?: TextStyle }) {
  const now = useDayNow(calendar === 'hebrew');
  const presses = useTodayLabelPresses();
  const text = <Text style={style}>{todayLabelText(now, lang, calendar, presses)}</Text>;
  if (!calendar) return text;
  return (
    <Pressable accessibilityRole="button" onPress={pressTodayLabel}>
      {text}
    </Pressable>
  );
}
