// Texts of the organizer's places (x115c).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Journal', 'יומן', 'اليوميات', 'Diario', '日記', 'Дневник', '日誌'],
]);
