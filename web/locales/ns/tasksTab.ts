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
  [
    'newTaskHint',
    'Write the task and save it. Unless you choose a list it goes to Instant Memo; the bell saves it with a reminder.',
    'כותבים את המשימה ושומרים. אם לא נבחרה רשימה היא נשמרת ב־Instant Memo; הפעמון שומר אותה עם תזכורת.',
    'اكتب المهمة واحفظها. ما لم تختر قائمة تُحفظ في Instant Memo؛ والجرس يحفظها مع تذكير.',
    'Escribe la tarea y guárdala. Si no eliges una lista, va a Instant Memo; la campana la guarda con un recordatorio.',
    'タスクを書いて保存します。リストを選ばなければ Instant Memo に入ります。ベルを押すとリマインダー付きで保存します。',
    'Напишите задачу и сохраните её. Если список не выбран, она попадёт в Instant Memo; колокольчик сохранит её с напоминанием.',
    '寫下任務並儲存。若未選擇清單，它會存入 Instant Memo；按鈴鐺則連同提醒一起儲存。',
  ],
]);
