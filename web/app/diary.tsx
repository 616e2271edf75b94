// The personal diary.
import { DiaryScreen } from '../lib/journal/ui/DiaryScreen';

export default function DiaryRoute() {
  return <DiaryScreen />;
}
