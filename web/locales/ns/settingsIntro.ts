// The information popup's "do not show again" row.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['never', "Don't show this again", 'לא להציג שוב', 'عدم الإظهار مرة أخرى', 'No volver a mostrar', '今後表示しない', 'Больше не показывать', '不再顯示'],
]);
