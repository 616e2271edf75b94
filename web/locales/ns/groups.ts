import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["inGroup", "In folder “{{name}}”", "בתיקייה „{{name}}”", "في المجلد «{{name}}»", "En la carpeta «{{name}}»", "フォルダー「{{name}}」内", "В папке «{{name}}»", "位於資料夾「{{name}}」"],
  ["inNone", "In no folder", "לא בתיקייה", "ليست في مجلد", "En ninguna carpeta", "フォルダーなし", "Вне папок", "不在任何資料夾"],
  ["moveTo", "Move to a folder", "העברה לתיקייה", "نقل إلى مجلد", "Mover a una carpeta", "フォルダーへ移動", "Переместить в папку", "移到資料夾"],
  ["new", "New folder", "תיקייה חדשה", "مجلد جديد", "Nueva carpeta", "新しいフォルダー", "Новая папка", "新資料夾"],
]);
