// Reminder texts; older calendar keys that said "event" lead here.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['reminders', 'Reminders', 'תזכורות', 'التذكيرات', 'Recordatorios', 'リマインダー', 'Напоминания', '提醒'],
  ['addReminder', 'Add a reminder', 'הוספת תזכורת', 'إضافة تذكير', 'Añadir un recordatorio', 'リマインダーを追加', 'Добавить напоминание', '新增提醒'],
  ["newRecurringList", "New recurring reminder list", "רשימת תזכורות חוזרת חדשה", "قائمة تذكيرات متكررة جديدة", "Nueva lista de recordatorios periódicos", "新しい繰り返しのリマインダーリスト", "Новый список повторяющихся напоминаний", "新的重複提醒清單"],
]);
