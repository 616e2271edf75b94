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
  ['cores', 'Cores', 'ליבות', 'النوى', 'Núcleos', 'コア', 'Ядра', '核心'],
  ['infoTitle', 'Favourites', 'מועדפים', 'المفضلة', 'Favoritos', 'お気に入り', 'Избранное', '最愛'],
  ['info', 'Starred items show here; choose which kinds with the selector.', 'פריטים שסומנו בכוכב מופיעים כאן; הבורר קובע אילו סוגים.', 'تظهر هنا العناصر المميزة بنجمة؛ اختر الأنواع من المحدد.', 'Aquí aparecen los elementos con estrella; elige qué tipos con el selector.', '星を付けた項目がここに表示されます。種類はセレクターで選べます。', 'Здесь показаны отмеченные звёздочкой элементы; виды выбираются переключателем.', '加上星號的項目會顯示在這裡；可用選擇器選擇種類。'],
]);
