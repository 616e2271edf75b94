// Desktop reminder texts of calendar events. The English and Spanish words for
// "event" are renamed to "reminder" by the lookup; the other languages say
// "reminder" directly.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['bodyNow', 'The event is now', 'הגיע הזמן של התזכורת', 'حان وقت التذكير', 'Es la hora del evento', 'リマインダーの時刻です', 'Время напоминания', '提醒時間到了'],
  ['body', 'Event time: {{when}}', 'מועד התזכורת: {{when}}', 'موعد التذكير: {{when}}', 'Hora del evento: {{when}}', 'リマインダーの時刻：{{when}}', 'Время напоминания: {{when}}', '提醒時間：{{when}}'],
  ['saved', 'Event reminder saved', 'התזכורת נשמרה', 'تم حفظ التذكير', 'Recordatorio guardado', 'リマインダーを保存しました', 'Напоминание сохранено', '提醒已儲存'],
  ['removed', 'Reminder removed from the event', 'התזכורת הוסרה', 'تمت إزالة التذكير', 'Recordatorio eliminado', 'リマインダーを削除しました', 'Напоминание удалено', '已移除提醒'],
]);
