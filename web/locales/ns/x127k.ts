// The full name of a shortened title.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['fullName', 'Full name', 'השם המלא', 'الاسم الكامل', 'Nombre completo', '正式名称', 'Полное название', '完整名稱'],
]);
