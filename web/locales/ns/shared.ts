// Shared items.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Shared', 'משותפים', 'المشترك', 'Compartidos', '共有', 'Общие', '共用'],
]);
