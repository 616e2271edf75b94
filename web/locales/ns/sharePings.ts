// News from other members on the shared screen.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['news', 'New from others', 'חדש מאחרים', 'جديد من الآخرين', 'Novedades de otros', '他のメンバーからの新着', 'Новое от других', '他人的新內容'],
]);
