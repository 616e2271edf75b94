// The reminder popup's title bar.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['reminder', 'Reminder', 'תזכורת', 'تذكير', 'Recordatorio', 'リマインダー', 'Напоминание', '提醒'],
]);
