// Texts of the organizer's places (calendar).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Calendar', 'לוח שנה', 'التقويم', 'Calendario', 'カレンダー', 'Календарь', '日曆'],
]);
