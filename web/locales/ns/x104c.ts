// The information row that ends an item's options sheet.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['info', 'Information', 'מידע', 'معلومات', 'Información', '情報', 'Информация', '資訊'],
]);
