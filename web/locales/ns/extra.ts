// Texts of the organizer's places (extra).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['change', 'Rename', 'שינוי שם', 'إعادة تسمية', 'Renombrar', '名前を変更', 'Переименовать', '重新命名'],
]);
