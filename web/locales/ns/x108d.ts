// The favourites filter chooser.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['pick', 'Show favourites', 'הצגת מועדפים', 'عرض المفضلة', 'Mostrar favoritos', 'お気に入りの表示', 'Показать избранное', '顯示最愛'],
  ['tasks', 'Tasks', 'משימות', 'المهام', 'Tareas', 'タスク', 'Задачи', '任務'],
  ['lists', 'Lists', 'רשימות', 'القوائم', 'Listas', 'リスト', 'Списки', '清單'],
  ['groups', 'Folders', 'תיקיות', 'المجلدات', 'Carpetas', 'フォルダー', 'Папки', '資料夾'],
  ['cabinets', 'Drawers', 'מגירות', 'الأدراج', 'Cajones', '引き出し', 'Ящики', '抽屜'],
  ['all', 'All', 'הכול', 'الكل', 'Todo', 'すべて', 'Все', '全部'],
]);
