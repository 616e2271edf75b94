// The search screen: row labels and the overflow line.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Search', 'חיפוש', 'بحث', 'Buscar', '検索', 'Поиск', '搜尋'],
  ['placeholder', 'Search lists, cards, tasks…', 'חיפוש רשימות, כרטיסים, משימות…', 'ابحث في القوائم والبطاقات والمهام…', 'Buscar listas, tarjetas, tareas…', 'リスト・カード・タスクを検索…', 'Поиск списков, карточек, задач…', '搜尋清單、卡片、任務…'],
  ['clear', 'Clear', 'ניקוי', 'مسح', 'Borrar', 'クリア', 'Очистить', '清除'],
  ['none', 'Nothing found', 'לא נמצא דבר', 'لم يُعثر على شيء', 'No se encontró nada', '見つかりませんでした', 'Ничего не найдено', '找不到任何結果'],
  ['list', 'List', 'רשימה', 'قائمة', 'Lista', 'リスト', 'Список', '清單'],
  ['category', 'Folder', 'תיקייה', 'مجلد', 'Carpeta', 'フォルダー', 'Папка', '資料夾'],
  ['folderIn', 'Card in {{name}}', 'כרטיס ב־{{name}}', 'بطاقة في {{name}}', 'Tarjeta en {{name}}', '{{name}}のカード', 'Карточка в «{{name}}»', '{{name}} 中的卡片'],
  ['supplier', 'Supplier', 'ספק', 'مورّد', 'Proveedor', '仕入先', 'Поставщик', '供應商'],
  [
    'more',
    { one: '{{count}} more result not shown', other: '{{count}} more results not shown' },
    { one: 'תוצאה נוספת אחת לא מוצגת', other: '{{count}} תוצאות נוספות לא מוצגות' },
    { one: 'نتيجة أخرى واحدة غير معروضة', other: 'نتائج أخرى غير معروضة: {{count}}' },
    { one: '{{count}} resultado más sin mostrar', other: '{{count}} resultados más sin mostrar' },
    { other: 'ほかに{{count}}件の結果があります' },
    { one: 'Ещё {{count}} результат не показан', other: 'Не показано результатов: {{count}}' },
    { other: '另有 {{count}} 筆結果未顯示' },
  ],
]);
