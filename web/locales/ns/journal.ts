// Card journals.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Journal', 'יומן', 'اليوميات', 'Diario', '日誌', 'Журнал', '日誌'],
]);
