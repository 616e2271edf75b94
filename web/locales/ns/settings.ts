// Texts of the organizer's places (settings).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['moreInfo', 'More information', 'מידע נוסף', 'مزيد من المعلومات', 'Más información', '詳しい情報', 'Подробнее', '更多資訊'],
]);
