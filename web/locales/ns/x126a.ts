// The back arrow with no history.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['noBack', 'Nothing to go back to', 'אין לאן לחזור', 'لا يوجد ما يمكن الرجوع إليه', 'No hay nada a lo que volver', '戻る先がありません', 'Некуда вернуться', '沒有可返回的畫面'],
]);
