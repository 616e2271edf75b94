// Going back from a screen.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['back', 'Back', 'חזרה', 'رجوع', 'Atrás', '戻る', 'Назад', '返回'],
  ['add', 'Add', 'הוספה', 'إضافة', 'Añadir', '追加', 'Добавить', '新增'],
  ['addPlaceholder', 'Write a task', 'כתיבת משימה', 'اكتب مهمة', 'Escribe una tarea', 'タスクを入力', 'Напишите задачу', '輸入任務'],
  ['more', 'Show more', 'להציג עוד', 'عرض المزيد', 'Mostrar más', 'さらに表示', 'Показать ещё', '顯示更多'],
  ['notFound', 'Not found', 'לא נמצא', 'غير موجود', 'No encontrado', '見つかりません', 'Не найдено', '找不到'],
]);
