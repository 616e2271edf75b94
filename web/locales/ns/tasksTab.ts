import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["today", "Today", "היום", "اليوم", "Hoy", "今日", "Сегодня", "今天"],
  ["yesterday", "Yesterday", "אתמול", "أمس", "Ayer", "昨日", "Вчера", "昨天"],
  ["newTask", "New task", "משימה חדשה", "مهمة جديدة", "Nueva tarea", "新しいタスク", "Новая задача", "新任務"],
  ["addedToInbox", "Saved in Instant Memo", "נשמרה ב־Instant Memo", "حُفظت في Instant Memo", "Guardada en Instant Memo", "Instant Memo に保存しました", "Сохранено в Instant Memo", "已存入 Instant Memo"],
  ["doneAt", "Done {{when}}", "בוצעה {{when}}", "أُنجزت {{when}}", "Hecha {{when}}", "{{when}} 完了", "Выполнена {{when}}", "{{when}} 完成"],
  ['title', 'Tasks', 'משימות', 'المهام', 'Tareas', 'タスク', 'Задачи', '任務'],
  ['emptyDone', 'No done tasks.', 'אין משימות שבוצעו.', 'لا توجد مهام منجزة.', 'No hay tareas hechas.', '完了したタスクはありません。', 'Нет выполненных задач.', '沒有已完成的任務。'],
  ['all', 'All', 'הכול', 'الكل', 'Todas', 'すべて', 'Все', '全部'],
  ['important', 'Important', 'חשובות', 'مهمة', 'Importantes', '重要', 'Важные', '重要'],
  ['alerts', 'Reminders', 'תזכורות', 'التذكيرات', 'Recordatorios', 'リマインダー', 'Напоминания', '提醒'],
  ['done', 'Done', 'בוצעו', 'منجزة', 'Hechas', '完了', 'Выполненные', '已完成'],
]);
