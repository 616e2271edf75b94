// Reminder times: the days of a due, the alert key labels and the desktop reminder bodies.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['today', 'Today', 'היום', 'اليوم', 'Hoy', '今日', 'Сегодня', '今天'],
  ['tomorrow', 'Tomorrow', 'מחר', 'غدًا', 'Mañana', '明日', 'Завтра', '明天'],
  ['k.month', 'A month before', 'חודש לפני', 'قبل شهر', 'Un mes antes', '1か月前', 'За месяц', '一個月前'],
  ['k.twoWeeks', 'Two weeks before', 'שבועיים לפני', 'قبل أسبوعين', 'Dos semanas antes', '2週間前', 'За две недели', '兩週前'],
  ['k.week', 'A week before', 'שבוע לפני', 'قبل أسبوع', 'Una semana antes', '1週間前', 'За неделю', '一週前'],
  ['k.threeDays', 'Three days before', 'שלושה ימים לפני', 'قبل ثلاثة أيام', 'Tres días antes', '3日前', 'За три дня', '三天前'],
  ['k.day', 'A day before', 'יום לפני', 'قبل يوم', 'Un día antes', '1日前', 'За день', '一天前'],
  ['k.morning', 'Morning of the task day (08:00)', 'בבוקר יום המשימה (08:00)', 'صباح يوم المهمة (08:00)', 'La mañana del día de la tarea (08:00)', 'タスク当日の朝（08:00）', 'Утром в день задачи (08:00)', '任務當天早上（08:00）'],
  ['k.hour', 'An hour before', 'שעה לפני', 'قبل ساعة', 'Una hora antes', '1時間前', 'За час', '一小時前'],
  ['k.at', 'At the task time', 'בזמן המשימה', 'في وقت المهمة', 'A la hora de la tarea', 'タスクの時刻に', 'В момент начала задачи', '在任務時間'],
  ['k.dailyNow', 'Every day from now', 'כל יום מעכשיו', 'كل يوم من الآن', 'Cada día desde ahora', '今から毎日', 'Каждый день, начиная с сегодня', '從現在起每天'],
  ['k.dailyTwoWeeks', 'Two weeks before – every day', 'שבועיים לפני – כל יום', 'قبل أسبوعين – كل يوم', 'Dos semanas antes – cada día', '2週間前から毎日', 'За две недели — каждый день', '兩週前起每天'],
  ['k.dailyWeek', 'A week before – every day', 'שבוע לפני – כל יום', 'قبل أسبوع – كل يوم', 'Una semana antes – cada día', '1週間前から毎日', 'За неделю — каждый день', '一週前起每天'],
  ['bodyNow', "It's time for this task", 'הגיע הזמן למשימה הזו', 'حان وقت هذه المهمة', 'Es la hora de esta tarea', 'このタスクの時間です', 'Пора выполнить эту задачу', '該做這項任務了'],
  ['body', 'Due: {{when}}', 'מועד: {{when}}', 'الموعد: {{when}}', 'Vence: {{when}}', '期限：{{when}}', 'Срок: {{when}}', '到期：{{when}}'],
  ['whenTitle', 'When?', 'מתי?', 'متى؟', '¿Cuándo?', 'いつ？', 'Когда?', '什麼時候？'],
  ["addMenu", "Add a reminder", "הוספת תזכורת", "إضافة تذكير", "Añadir recordatorio", "リマインダーを追加", "Добавить напоминание", "新增提醒"],
  ['empty', 'No tasks with reminders.', 'אין משימות עם תזכורות.', 'لا توجد مهام بتذكيرات.', 'No hay tareas con recordatorios.', 'リマインダー付きのタスクはありません。', 'Нет задач с напоминаниями.', '沒有設定提醒的任務。'],
  ["bell", "Save with a reminder", "שמירה עם תזכורת", "حفظ مع تذكير", "Guardar con recordatorio", "リマインダー付きで保存", "Сохранить с напоминанием", "儲存並設定提醒"],
  ["settingsSwitch", "Task reminders", "תזכורות למשימות", "تذكيرات المهام", "Recordatorios de tareas", "タスクのリマインダー", "Напоминания о задачах", "任務提醒"],
  ["hoursLabel", "Daily reminder times", "שעות התזכורת היומיות", "أوقات التذكير اليومية", "Horas diarias de recordatorio", "毎日のリマインダー時刻", "Время ежедневных напоминаний", "每日提醒時間"],
  ["am", "Morning", "בוקר", "الصباح", "Mañana", "朝", "Утро", "上午"],
  ["pm", "Evening", "ערב", "المساء", "Tarde", "夜", "Вечер", "晚上"],
  ["whenLabel", "Default reminders for a new task", "תזכורות ברירת המחדל למשימה חדשה", "التذكيرات الافتراضية لمهمة جديدة", "Recordatorios predeterminados de una tarea nueva", "新しいタスクの既定のリマインダー", "Напоминания по умолчанию для новой задачи", "新任務的預設提醒"],
]);
