import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["noTasks", "No open tasks", "אין משימות פתוחות", "لا مهام مفتوحة", "Sin tareas pendientes", "未完了なし", "Нет открытых задач", "沒有未完成任務"],
  ['allTasksEmpty', 'No open tasks.', 'אין משימות פתוחות.', 'لا توجد مهام مفتوحة.', 'No hay tareas abiertas.', '未完了のタスクはありません。', 'Нет открытых задач.', '沒有未完成的任務。'],
  ['title', 'Lists', 'רשימות', 'القوائم', 'Listas', 'リスト', 'Списки', '清單'],
  ['showMore', 'Show more', 'להציג עוד', 'عرض المزيد', 'Mostrar más', 'さらに表示', 'Показать ещё', '顯示更多'],
]);
