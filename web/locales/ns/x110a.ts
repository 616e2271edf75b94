// Texts of the organizer's places (x110a).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['favTip', 'Show or hide the favourites', 'הצגה או הסתרה של המועדפים', 'إظهار المفضلة أو إخفاؤها', 'Mostrar u ocultar favoritos', 'お気に入りの表示・非表示', 'Показать или скрыть избранное', '顯示或隱藏最愛'],
]);
