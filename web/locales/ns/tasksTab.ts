// Texts of the organizer's places (tasksTab).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Tasks', 'משימות', 'المهام', 'Tareas', 'タスク', 'Задачи', '任務'],
  ['newTask', 'New task', 'משימה חדשה', 'مهمة جديدة', 'Nueva tarea', '新しいタスク', 'Новая задача', '新任務'],
  ['emptyDone', 'No done tasks.', 'אין משימות שבוצעו.', 'لا توجد مهام منجزة.', 'No hay tareas hechas.', '完了したタスクはありません。', 'Нет выполненных задач.', '沒有已完成的任務。'],
  ['all', 'All', 'הכול', 'الكل', 'Todas', 'すべて', 'Все', '全部'],
  ['important', 'Important', 'חשובות', 'مهمة', 'Importantes', '重要', 'Важные', '重要'],
  ['alerts', 'Reminders', 'תזכורות', 'التذكيرات', 'Recordatorios', 'リマインダー', 'Напоминания', '提醒'],
  ['done', 'Done', 'בוצעו', 'منجزة', 'Hechas', '完了', 'Выполненные', '已完成'],
]);
