import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["change", "Rename", "שינוי שם", "إعادة التسمية", "Cambiar nombre", "名前を変更", "Переименовать", "重新命名"],
]);
