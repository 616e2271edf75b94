// Texts of the organizer's places (names).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['sameCategory', 'A list in this folder already has this name.', 'לרשימה בתיקייה הזאת כבר יש את השם הזה.', 'توجد قائمة في هذا المجلد بهذا الاسم.', 'Una lista de esta carpeta ya tiene este nombre.', 'このフォルダーに同じ名前のリストがあります。', 'В этой папке уже есть список с таким названием.', '此資料夾中已有同名清單。'],
  ["placeMove", "Move", "העברה", "نقل", "Mover", "移動", "Переместить", "移動"],
]);
