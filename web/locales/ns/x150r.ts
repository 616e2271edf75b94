// A second reset while the first can still be taken back.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['resetBlocked', 'The last reset can still be taken back for {{time}}. A new reset is possible after that.', 'אפשר עדיין לבטל את האיפוס האחרון במשך {{time}}. איפוס חדש יתאפשר אחרי זה.', 'لا يزال بالإمكان التراجع عن آخر إعادة ضبط لمدة {{time}}. يمكن إعادة الضبط من جديد بعد ذلك.', 'El último restablecimiento aún se puede deshacer durante {{time}}. Después podrás hacer otro.', '前回のリセットはあと {{time}} 取り消せます。その後に新しいリセットができます。', 'Последний сброс ещё можно отменить в течение {{time}}. Новый сброс будет возможен после этого.', '上次的重設還可以在 {{time}} 內復原，之後才能再次重設。'],
]);
