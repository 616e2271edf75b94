import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["lastUsed", "Last opened {{date}}", "נפתחה לאחרונה ב־{{date}}", "آخر فتح في {{date}}", "Abierta por última vez el {{date}}", "前回開いた日: {{date}}", "Последний раз открыт {{date}}", "上次開啟：{{date}}"],
  ['allLists', 'All lists', 'כל הרשימות', 'كل القوائم', 'Todas las listas', 'すべてのリスト', 'Все списки', '所有清單'],
  ['showByRecent', 'By recent use', 'לפי שימוש אחרון', 'حسب آخر استخدام', 'Por uso reciente', '最近使った順', 'По недавнему использованию', '依最近使用'],
  ['showByField', 'By folder', 'לפי תיקייה', 'حسب المجلد', 'Por carpeta', 'フォルダー別', 'По папкам', '依資料夾'],
]);
