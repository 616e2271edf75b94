// Rows that show the item a sheet is about.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['showList', 'Show the list', 'הצגת הרשימה', 'عرض القائمة', 'Mostrar la lista', 'リストを表示', 'Показать список', '顯示清單'],
  ['showReminder', 'Show the reminder', 'הצגת התזכורת', 'عرض التذكير', 'Mostrar el recordatorio', 'リマインダーを表示', 'Показать напоминание', '顯示提醒'],
  ['showProcedure', 'Show the recurring reminder list', 'הצגת רשימת התזכורות החוזרות', 'عرض قائمة التذكيرات المتكررة', 'Mostrar la lista de recordatorios periódicos', '繰り返しリマインダーリストを表示', 'Показать список повторяющихся напоминаний', '顯示週期提醒清單'],
]);
