// Built-in smart cards.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['finance', 'Bookkeeping', 'הנהלת חשבונות', 'المحاسبة', 'Contabilidad', '帳簿', 'Учёт', '記帳'],
  ['marketing', 'Marketing', 'שיווק', 'التسويق', 'Marketing', 'マーケティング', 'Маркетинг', '行銷'],
]);
