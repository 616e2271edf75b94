import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["noFolderNote", "Without a folder the list stays in the Instant Folder.", "בלי תיקייה הרשימה תישאר בתיקייה המיידית.", "بدون مجلد تبقى القائمة في المجلد الفوري.", "Sin carpeta, la lista se queda en la carpeta instantánea.", "フォルダーなしの場合、リストはインスタントフォルダーに残ります。", "Без папки список останется в мгновенной папке.", "沒有資料夾時，清單會留在即時資料夾。"],
]);
