// Texts of the organizer's places (important).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['empty', 'No important tasks.', 'אין משימות חשובות.', 'لا توجد مهام مهمة.', 'No hay tareas importantes.', '重要なタスクはありません。', 'Нет важных задач.', '沒有重要任務。'],
]);
