// Texts of the organizer's places (x164a).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['favEmpty', 'No favourites yet', 'עדיין אין מועדפים', 'لا توجد مفضلة بعد', 'Aún no hay favoritos', 'まだお気に入りはありません', 'В избранном пока пусто', '還沒有最愛'],
  ['favEmptyTitle', 'Favourites', 'מועדפים', 'المفضلة', 'Favoritos', 'お気に入り', 'Избранное', '最愛'],
  ['favEmptyInfo', 'Star a list or folder from its menu and it shows here.', 'סימון רשימה או תיקייה בכוכב מהתפריט שלה יציג אותה כאן.', 'ضع نجمة على قائمة أو مجلد من قائمته ليظهر هنا.', 'Marca con estrella una lista o carpeta desde su menú y aparecerá aquí.', 'メニューからリストやフォルダーに星を付けるとここに表示されます。', 'Отметьте список или папку звёздочкой в их меню — они появятся здесь.', '從選單為清單或資料夾加上星號，就會顯示在這裡。'],
]);
