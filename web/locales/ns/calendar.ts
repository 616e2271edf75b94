// The calendar's title.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Calendar', 'לוח שנה', 'التقويم', 'Calendario', 'カレンダー', 'Календарь', '行事曆'],
]);
