import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["noTasks", "No open tasks", "אין משימות פתוחות", "لا مهام مفتوحة", "Sin tareas pendientes", "未完了なし", "Нет открытых задач", "沒有未完成任務"],
]);
